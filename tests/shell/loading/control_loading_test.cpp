// The loading screen: the gate's rule, the real loading scene on a hand clock (the hand-over to
// "Game", failed steps, a configuration server that never answers), the screen geometry, the
// country code and the bar.
#include "shell/loading/control_loading.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/random.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "shell/loading/loading_gate.hpp"
#include "shell/loading/loading_progress.hpp"
#include "shell/scenes/scenes.hpp"
#include "tests/platform/net/loopback_server.hpp"
#include "tests/shell/loading/shell_world.hpp"

namespace tessalo::shell {
namespace {

using testing::ShellWorld;

// Checks the loading screen from its parts up to the whole scene. The gate's rule is a plain table
// of states; the scene tests load the real loading scene and step a ShellWorld until the gate
// opens or the time runs out. They watch static counters on ControlLoading: finished steps,
// configuration parses and ticks. Those counters outlast a test, so each test relies on a new
// ShellWorld to reset them. The last tests cover screen shapes, the stored country code and the
// bar by itself.
TEST(LoadingGateTest, OpensOnlyWhenEveryConditionHolds) {
  struct Case {
    const char* what;
    LoadingGateState state;
    bool open;
  };
  // The state holds, in order, finished steps, configuration parses, scene load progress, ticks so
  // far and ticks needed. Each closed row breaks one condition and keeps the others met: {3, 1,
  // 0.9, 59, 60} stays closed because 59 is below 60.
  const Case cases[] = {
      {"everything ready at the 60th tick", {3, 1, 0.9f, 60, 60}, true},
      {"later ticks and more parses", {3, 2, 1.0f, 200, 60}, true},
      {"the level list, dictionary or configuration step missing", {2, 1, 0.9f, 60, 60}, false},
      {"no step finished", {0, 1, 0.9f, 60, 60}, false},
      {"the configuration never parsed", {3, 0, 0.9f, 60, 60}, false},
      {"the scene load below its held 0.9", {3, 1, 0.89f, 60, 60}, false},
      {"the scene load not started", {3, 1, 0.0f, 200, 60}, false},
      {"one tick short", {3, 1, 0.9f, 59, 60}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadingGate::IsOpen(c.state), c.open) << c.what;
}

// The loading scene is the real one, while the game scene is replaced by a single marker object,
// so the hand-over can be seen without building the game. Subclasses pass flags to leave out the
// level list or the dictionary.
class LoadingSceneTest : public ::testing::Test {
 protected:
  explicit LoadingSceneTest(bool withLevels = true, bool withDictionary = true) : world(withLevels, withDictionary) {
    scenes::registerTemplates();
    engine::SceneManager::registerScene(scenes::kLoadingScene, scenes::buildLoadingScene);
    engine::SceneManager::registerScene(scenes::kGameScene,
                                        [] { engine::GameObject::create("GameSceneMarker"); });
  }

  // Settings, preferences and resource files must be in place before this call, because loading
  // begins here. It returns void because ASSERT_NE needs that in a helper.
  void start() {
    engine::SceneManager::loadScene(scenes::kLoadingScene);
    world.engine.step(1.0 / 60.0);
    controller = ControlLoading::Instance;
    ASSERT_NE(controller, nullptr);
  }

  // Frames until the gate opens or `seconds` have passed; the time it took.
  double runUntilGate(double seconds) {
    // Counts simulated time. If the gate stays shut the result is about `seconds`, so callers
    // check gateOpened() as well.
    double t = 0.0;
    while (t < seconds && !controller->gateOpened()) {
      world.engine.step(1.0 / 60.0);
      t += 1.0 / 60.0;
    }
    return t;
  }

  bool inGame() const { return engine::SceneManager::activeScene().name == scenes::kGameScene; }

  ShellWorld world;
  // Not owned here; start() sets it again for each loading scene.
  ControlLoading* controller = nullptr;
};

TEST_F(LoadingSceneTest, EverythingReadyOpensAtTheSixtiethTickAndHandsOverOnce) {
  start();
  // The level list and the dictionary are read at creation; the configuration a moment later.
  EXPECT_EQ(ControlLoading::completeflag, 2);
  world.run(0.5);
  EXPECT_EQ(ControlLoading::completeflag, 3);
  EXPECT_EQ(ControlLoading::initflag, 1);
  // The three lines of the packed level list arrive as three levels, and the tip is the text after
  // "---" on the first line.
  EXPECT_EQ(ControlMain::listStrings.size(), 3u);
  EXPECT_EQ(ControlMain::listStrings.tip(0), "Start");
  ASSERT_TRUE(ControlMain::bonusDictionary.has_value());
  EXPECT_TRUE(ControlMain::bonusDictionary->ContainsKey("thorn"));

  // The clock has already run 0.5 s, hence the sum below. Sixty ticks in about 6 s make one tick
  // every 0.1 s.
  const double t = runUntilGate(20.0);
  EXPECT_TRUE(controller->gateOpened());
  EXPECT_EQ(ControlLoading::tik, 60);
  EXPECT_NEAR(0.5 + t, 6.0, 0.05);
  EXPECT_FALSE(inGame());

  world.run(0.2);  // the bar fills over 0.25 s
  EXPECT_FALSE(inGame());
  // This brings the time since the gate to 0.3 s, past the 0.25 s that the bar needs, so the scene
  // changes between the two checks.
  world.run(0.1);
  EXPECT_TRUE(inGame());
  EXPECT_NE(engine::GameObject::find("GameSceneMarker"), nullptr);
  // The controller and the first background outlive the scene; no tick follows the gate.
  EXPECT_EQ(ControlLoading::Instance, controller);
  EXPECT_NE(engine::GameObject::find(LoadingBackground::kObjectName), nullptr);
  // At one tick every 0.1 s, 2 s would add about 20 ticks if counting went on.
  world.run(2.0);
  EXPECT_EQ(ControlLoading::tik, 60);
}

TEST_F(LoadingSceneTest, AConfigurationServerThatNeverAnswersStillOpensTheGateOnTime) {
  net::testing::LoopbackServer server;
  server.routes().Get("/tessalo.json", [&server](const httplib::Request&, httplib::Response& res) {
    server.pause(30000);
    res.set_content("{}", "application/json");
  });
  server.start();
  // Set after the world is built, since its constructor removes this key, and before start(),
  // which begins the download.
  app::Settings::global().setString(services::GameConfig::kServerSetting, server.url(""));
  start();
  EXPECT_EQ(ControlLoading::initflag, 0);  // still downloading
  runUntilGate(20.0);
  EXPECT_TRUE(controller->gateOpened());
  // The tick count is the same as with a quick configuration. The step and the parse are both
  // counted by then, although the route has not replied, so a slow server does not hold the player
  // back.
  EXPECT_EQ(ControlLoading::tik, 60);
  EXPECT_EQ(ControlLoading::completeflag, 3);
  EXPECT_EQ(ControlLoading::initflag, 1);
  // The setting is global and would otherwise outlive this server.
  app::Settings::global().remove(services::GameConfig::kServerSetting);
  server.stop();
}

// A language without resources of its own plays the English ones, and the game remembers that its
// words are English (their casing and the tutorial word follow from it).
TEST_F(LoadingSceneTest, TheLanguagesOfTheResourcesReadAreKept) {
  struct Case {
    const char* language;
    bool ownDictionary;
    const char* levels;
    const char* dictionary;
  };
  // The order matters: the file written for the last row stays in the resource folder, so the row
  // for "tr" without its own dictionary has to come first.
  const Case cases[] = {
      {"us", false, "us", "us"},
      {"tr", false, "us", "us"},
      {"tr", true, "us", "tr"},
  };
  for (const Case& c : cases) {
    if (c.ownDictionary) world.write("dtr", SafetyUtils::Pack("ıslak\n"));
    // "none" matches no expected value, so a pass proves that loading wrote the language itself.
    ControlMain::levelsLanguage = "none";
    ControlMain::bonusDictionaryLanguage = "none";
    LanguageCode::setOverride(std::string(c.language));
    start();
    EXPECT_EQ(ControlMain::levelsLanguage, c.levels) << c.language;
    EXPECT_EQ(ControlMain::bonusDictionaryLanguage, c.dictionary) << c.language;
    // The controller outlives its scene, so each round destroys it and steps a frame before the
    // next start().
    engine::GameObject::destroy(controller->gameObject());
    world.engine.step(1.0 / 60.0);
  }
  LanguageCode::setOverride("us");
}

// The world has a level list but no "dus" file.
class LoadingWithoutDictionaryTest : public LoadingSceneTest {
 protected:
  LoadingWithoutDictionaryTest() : LoadingSceneTest(true, false) {}
};

// The dictionary stays empty, yet the step count still reaches 3. The gate needs that count, so a
// missing dictionary costs the bonus words and not the game.
TEST_F(LoadingWithoutDictionaryTest, AMissingDictionaryCountsItsStepAndPlayGoesOn) {
  start();
  EXPECT_FALSE(ControlMain::bonusDictionary.has_value());
  world.run(0.5);
  EXPECT_EQ(ControlLoading::completeflag, 3);
  runUntilGate(20.0);
  EXPECT_TRUE(controller->gateOpened());
  world.run(0.5);
  EXPECT_TRUE(inGame());
}

// The world has a dictionary but no "lus" file.
class LoadingWithoutLevelsTest : public LoadingSceneTest {
 protected:
  LoadingWithoutLevelsTest() : LoadingSceneTest(false, true) {}
};

TEST_F(LoadingWithoutLevelsTest, NoPlayableLevelShowsTheErrorScreenAndStopsTicking) {
  start();
  EXPECT_FALSE(controller->fatalError().empty());
  world.run(0.5);
  EXPECT_EQ(ControlLoading::completeflag, 3);  // the failed step is counted too
  // Far more than the 6 s in which the gate opens in a normal run, so a shut gate here comes from
  // the error and not from too little time.
  world.run(10.0);
  EXPECT_FALSE(controller->gateOpened());
  EXPECT_FALSE(inGame());
  EXPECT_NE(engine::GameObject::find("CanvasError"), nullptr);
  // A running counter would gain about ten ticks in the next second.
  const int ticks = ControlLoading::tik;
  world.run(1.0);
  EXPECT_EQ(ControlLoading::tik, ticks);  // nothing waits any more
}

TEST(LoadingGeometryTest, CameraAndBackgroundFollowTheScreenShape) {
  struct Case {
    int width, height;
    float camera;
    core::Vector2 background;
  };
  // For 1080 x 2400 the ratio is 2.222, so the camera size is 540 * 2.222 / 192 = 6.25. For 1536 x
  // 2048 the camera stays at 5 and the background keeps the height of 1920 with a width of 1920 *
  // 0.75 = 1440. At exactly 16:9 the first formula would also give 540 * 1.778 / 192 = 5, so the
  // two branches meet without a jump.
  const Case cases[] = {
      {1080, 2400, 540.0f * (2400.0f / 1080.0f) / 192.0f, {1080.0f, 2400.0f}},
      {1536, 2048, 5.0f, {1440.0f, 1920.0f}},
      {1080, 1920, 5.0f, {1080.0f, 1920.0f}},  // exactly 16:9 takes the second branch
  };
  for (const Case& c : cases) {
    ShellWorld world;
    // Must follow the world's constructor, which sets 1080 x 1920, and come before the scene is
    // loaded.
    engine::Screen::setSize(c.width, c.height);
    scenes::registerTemplates();
    engine::SceneManager::registerScene(scenes::kLoadingScene, scenes::buildLoadingScene);
    engine::SceneManager::registerScene(scenes::kGameScene, [] {});
    engine::SceneManager::loadScene(scenes::kLoadingScene);
    world.engine.step(1.0 / 60.0);
    auto* camera = render::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->orthographicSize, c.camera, 1e-4) << c.width << "x" << c.height;
    auto* background = engine::GameObject::find(LoadingBackground::kObjectName);
    ASSERT_NE(background, nullptr);
    const core::Vector2 size = ui::RectTransform::of(background)->rect().size();
    EXPECT_NEAR(size.x, c.background.x, 0.5f) << c.width << "x" << c.height;
    EXPECT_NEAR(size.y, c.background.y, 0.5f) << c.width << "x" << c.height;
  }
}

TEST(LoadingCountryCodeTest, StoredOnceAndOnlyWhenTwoLetters) {
  struct Case {
    const char* network;
    const char* before;  // nullptr: no key yet
    const char* after;   // nullptr: still no key
  };
  // "usa" and the empty text are refused for their length. In the last row "fr" is already stored,
  // so the network's "de" does not replace it.
  const Case cases[] = {
      {"us", nullptr, "us"},
      {"", nullptr, nullptr},
      {"usa", nullptr, nullptr},
      {"de", "fr", "fr"},
  };
  // The source is a static function shared by the whole test program, so it is put back after the
  // loop.
  const auto savedSource = services::GameConfig::networkCountrySource;
  for (const Case& c : cases) {
    ShellWorld world;
    services::GameConfig::networkCountrySource = [n = std::string(c.network)] { return n; };
    auto& prefs = storage::PreferenceStore::current();
    if (c.before) prefs.setString("countryCode", c.before);
    scenes::registerTemplates();
    engine::SceneManager::registerScene(scenes::kLoadingScene, scenes::buildLoadingScene);
    engine::SceneManager::registerScene(scenes::kGameScene, [] {});
    engine::SceneManager::loadScene(scenes::kLoadingScene);
    world.engine.step(1.0 / 60.0);
    // A refused code must leave no key at all, which is different from storing an empty text.
    if (c.after) {
      EXPECT_EQ(prefs.getString("countryCode"), c.after) << c.network;
    } else {
      EXPECT_FALSE(prefs.hasKey("countryCode")) << c.network;
    }
  }
  services::GameConfig::networkCountrySource = savedSource;
}

// Covers both durations: a bar below 0.9 takes 1.25 s and one at 0.9 or above takes 0.25 s. The
// callback count shows that completion is reported once.
TEST(LoadingProgressTest, RandomProgressEasesToTheCapThenCompletesOnce) {
  for (const float current : {0.2f, 0.95f}) {
    ShellWorld world;
    auto* object = engine::GameObject::create<ui::RectTransform>("Bar");
    auto* image = object->addComponent<ui::Image>();
    image->setFillAmount(current);
    auto* bar = object->addComponent<LoadingProgress>();
    bar->progress = image;
    int completed = 0;
    bar->onComplete.subscribe([&completed] { ++completed; });
    // A fixed seed makes the random progress the same on each run.
    core::Random::shared().seed(7);
    world.engine.step(1.0 / 60.0);
    bar->SetRandomProgress(current);
    // The checks fall 0.1 s before and 0.1 s after the expected end: at 1.15 s and 1.35 s for 0.2,
    // and at 0.15 s and 0.35 s for 0.95.
    const double full = current >= 0.9f ? 0.25 : 1.25;
    world.run(full - 0.1);
    EXPECT_EQ(completed, 0) << current;
    if (current < 0.9f) {
      EXPECT_GE(image->fillAmount(), current);
      EXPECT_LE(image->fillAmount(), 1.0f);
    }
    world.run(0.2);
    EXPECT_EQ(completed, 1) << current;
    EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f) << current;
  }
}

}  // namespace
}  // namespace tessalo::shell
