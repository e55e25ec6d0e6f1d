// Scenes: loading by name and index, objects kept across loads, background loads held at 0.9, and
// lookups by name and tag.
#include "platform/engine/scene_manager.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"

namespace tessalo::engine {
namespace {

// Drives scene loading through the static SceneManager and GameObject calls, which act on the
// engine that the fixture owns. Two small scenes are registered before each test in the fixture,
// so "Loading" has index 0 and "Game" index 1. A load is requested first and its result is read
// after engine.step, which is where the switch happens. A static counter of onDestroy calls tells
// objects that went away with a scene from objects that were kept. The last test makes its own
// engines to show that registrations belong to one engine.
class Marker final : public Component {
 public:
  static inline int destroyed = 0;

 protected:
  void onDestroy() override { ++destroyed; }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter is static and outlives each fixture, so a count left by an earlier test would
    // spoil the next one.
    Marker::destroyed = 0;
    SceneManager::registerScene("Loading", [] {
      GameObject::create("LoadingBackground")->addComponent<Marker>();
      // Both objects carry a Marker, so a scene change that wrongly destroyed the kept one would
      // show up as a second count.
      auto* keep = GameObject::create("ControlLoading");
      keep->addComponent<Marker>();
      GameObject::dontDestroyOnLoad(keep);
    });
    SceneManager::registerScene("Game", [] {
      auto* canvas = GameObject::create("Canvas");
      auto* button = GameObject::create("Button", canvas);
      button->setTag("Skeleton");
      auto* hidden = GameObject::create("Hidden", canvas);
      // Shares its tag with Button but is switched off below, so tag lookups have one object to
      // return and one to pass over.
      hidden->setTag("Skeleton");
      hidden->setActive(false);
    });
  }
  // Built before SetUp runs, so the registrations made there already have an engine to go to.
  Engine engine;
};

TEST_F(SceneTest, LoadingReplacesTheSceneButKeepsObjectsMarkedToStay) {
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
  EXPECT_FALSE(SceneManager::activeScene().valid());
  SceneManager::loadScene(0);
  engine.step(0.01);
  EXPECT_EQ(SceneManager::activeScene().name, "Loading");
  EXPECT_NE(GameObject::find("LoadingBackground"), nullptr);
  SceneManager::loadScene("Game");
  engine.step(0.01);
  EXPECT_EQ(SceneManager::activeScene().buildIndex, 1);
  EXPECT_EQ(GameObject::find("LoadingBackground"), nullptr);
  ASSERT_NE(GameObject::find("ControlLoading"), nullptr);
  EXPECT_TRUE(GameObject::find("ControlLoading")->keptAcrossScenes());
  // Just the Marker on LoadingBackground has gone; the one on ControlLoading is still alive.
  EXPECT_EQ(Marker::destroyed, 1);
  SceneManager::loadScene("Game");  // reloading builds a fresh copy
  engine.step(0.01);
  // Canvas, Button and Hidden from the fresh copy plus the kept ControlLoading make 4. Leftovers
  // of the first copy would give 7.
  EXPECT_EQ(engine.objectCount(), 4u);

  // An unknown name must leave the current scene in place and put the name in the log.
  core::LogCapture capture;
  SceneManager::loadScene("Nowhere");
  engine.step(0.01);
  EXPECT_EQ(SceneManager::activeScene().name, "Game");
  EXPECT_TRUE(capture.contains("Nowhere"));
}

TEST_F(SceneTest, ABackgroundLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  SceneManager::loadScene("Loading");
  engine.step(0.01);
  auto load = SceneManager::loadSceneAsync("Game");
  ASSERT_NE(load, nullptr);
  // Held back before the first step, so the load has no frame in which it could activate early.
  load->setAllowSceneActivation(false);
  int completions = 0;
  load->completed.subscribe([&] { ++completions; });
  EXPECT_FLOAT_EQ(load->progress(), 0.0f);
  // Thirty steps of 0.1 s are 3 s of game time: progress reaches 0.9 on the first one and stays
  // there however long the wait is.
  for (int i = 0; i < 30; ++i) {
    engine.step(0.1);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
  }
  EXPECT_EQ(SceneManager::activeScene().name, "Loading");
  EXPECT_EQ(GameObject::find("Canvas"), nullptr);
  load->setAllowSceneActivation(true);
  // Allowing activation does not switch scenes by itself; the next step does, and it also raises
  // the completed event.
  EXPECT_FALSE(load->isDone());
  engine.step(0.1);
  EXPECT_TRUE(load->isDone());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(SceneManager::activeScene().name, "Game");
  EXPECT_NE(GameObject::find("Canvas"), nullptr);
  EXPECT_NE(GameObject::find("ControlLoading"), nullptr);
  // With an unknown name there is no operation to wait on, so callers have to check the result for
  // null.
  EXPECT_EQ(SceneManager::loadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneTest, FindSeesActiveObjectsByNamePathAndTag) {
  SceneManager::loadScene("Game");
  engine.step(0.01);
  EXPECT_NE(GameObject::find("Button"), nullptr);
  EXPECT_EQ(GameObject::find("Hidden"), nullptr);
  // A path names the parent first and must lead to the same object as the bare name.
  EXPECT_EQ(GameObject::find("Canvas/Button"), GameObject::find("Button"));
  EXPECT_EQ(GameObject::find("Canvas/Hidden"), nullptr);
  EXPECT_NE(GameObject::find("Canvas")->findChild("Hidden"), nullptr) << "child lookups see inactive ones";
  EXPECT_EQ(GameObject::findGameObjectsWithTag("Skeleton").size(), 1u);
  EXPECT_EQ(GameObject::findWithTag("Skeleton"), GameObject::find("Button"));
  EXPECT_EQ(GameObject::findWithTag("None"), nullptr);
}

TEST_F(SceneTest, ASecondRegistrationUnderAKnownNameIsRefusedAndTheFirstStays) {
  core::LogCapture log;
  bool secondBuilt = false;
  // A refused name returns -1 instead of an index, and the count below stays at 2.
  EXPECT_EQ(SceneManager::registerScene("Game", [&secondBuilt] { secondBuilt = true; }), -1);
  EXPECT_TRUE(log.contains(core::LogLevel::Error, "\"Game\" is registered already"));
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
  SceneManager::loadScene("Game");
  engine.step(0.01);
  EXPECT_FALSE(secondBuilt);
  EXPECT_NE(GameObject::find("Canvas/Button"), nullptr) << "the first builder still builds the scene";

  int firstMade = 0, secondMade = 0;
  // The builders hold references to locals of this body, so they may run only while it is
  // executing.
  EXPECT_TRUE(Templates::add("Prefabs/Pre_Item", [&firstMade](GameObject* parent) {
    ++firstMade;
    return GameObject::create("Item", parent);
  }));
  EXPECT_FALSE(Templates::add("Prefabs/Pre_Item", [&secondMade](GameObject* parent) {
    ++secondMade;
    return GameObject::create("Other", parent);
  }));
  EXPECT_TRUE(log.contains(core::LogLevel::Error, "\"Prefabs/Pre_Item\" is registered already"));
  ASSERT_NE(Templates::instantiate("Prefabs/Pre_Item"), nullptr);
  EXPECT_EQ(firstMade, 1);
  EXPECT_EQ(secondMade, 0);

  // Nameless or empty entries would only fail later, at a load or a copy.
  Registry& registry = engine.registry();
  // The registry answers with a bool, where SceneManager::registerScene answers with an index.
  EXPECT_FALSE(registry.addScene("", [] {}));
  EXPECT_FALSE(registry.addScene("Empty", nullptr));
  EXPECT_FALSE(registry.addTemplate("", [](GameObject*) { return nullptr; }));
  EXPECT_FALSE(registry.addTemplate("Prefabs/Empty", nullptr));
  EXPECT_EQ(registry.sceneCount(), 2);
  EXPECT_FALSE(registry.hasTemplate("Prefabs/Empty"));
}

TEST(SceneRegistry, EachEngineHasItsOwnSoTwoProgramsMayBothHaveAGameScene) {
  {
    // The inner block ends this engine before the second one is made, so the static calls further
    // down reach the second.
    Engine first;
    EXPECT_FALSE(first.registry().firstScene().has_value());
    EXPECT_TRUE(first.registry().addScene("MainMenu", [] { GameObject::create("WordMenu"); }));
    EXPECT_TRUE(first.registry().addScene("Game", [] {}));
    // Sorted by name, "Game" would come before "MainMenu", so the order of registration is what
    // decides here.
    EXPECT_EQ(first.registry().firstScene(), "MainMenu") << "the first registered, not the first by name";
  }
  Engine second;
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 0);
  EXPECT_FALSE(Templates::has("Prefabs/Pre_Item"));
  // Index 0 shows that numbering starts afresh and that the same name in the earlier engine does
  // not count as a duplicate.
  EXPECT_EQ(SceneManager::registerScene("Game", [] { GameObject::create("Table"); }), 0);
  SceneManager::loadScene("Game");
  second.step(0.01);
  EXPECT_NE(GameObject::find("Table"), nullptr);
  EXPECT_EQ(GameObject::find("WordMenu"), nullptr);
}

}  // namespace
}  // namespace tessalo::engine
