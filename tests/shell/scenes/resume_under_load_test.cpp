// A saved level resumed from a cold start (the loading screen, then the scene "Game") on a clock whose
// frames come in uneven lengths, as on a busy phone: the level must come up whole every time, and the
// rate dialog that a review level opens as it comes into play must take its stars and leave the
// level whole. Long frames put the board's settle (a routine) and the game screen's timed show in
// either order.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/scene_manager.hpp"
#include "platform/engine/time.hpp"
#include "platform/storage/private_folder.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_query.hpp"
#include "puzzle/game/control_game.hpp"
#include "puzzle/save/level_save.hpp"
#include "puzzle/slots/canvas_game_text.hpp"
#include "shell/scenes/scenes.hpp"
#include "shell/screens/canvas_rate.hpp"
#include "tests/shell/screens/dialog_world.hpp"

namespace tessalo::shell::scenes {
namespace {

// Level 2 of the world's list ("CA_T;DO_G;SU_N---Pets") with CAT and DOG found: SUN is left.
constexpr const char* kSunLeft =
    R"({"gameLevel":1,"wordDatas":[{"content":"CAT","index":0,"splitData":["CA","T"]},)"
    R"({"content":"DOG","index":1,"splitData":["DO","G"]},{"content":"SUN","index":2,"splitData":["SU","N"]}],)"
    R"("wordExists":[{"content":"SUN","index":2,"splitData":["SU","N"]}],)"
    R"("bubbleDatas":[{"content":"SU","index":2,"pos":0,"contentPos":0},{"content":"N","index":2,"pos":1,"contentPos":2}],)"
    R"("hintDatas":[]})";

// Level 3 ("RE_D;BL_UE---Colours") with RED found: BLUE is left.
constexpr const char* kBlueLeft =
    R"({"gameLevel":2,"wordDatas":[{"content":"RED","index":0,"splitData":["RE","D"]},)"
    R"({"content":"BLUE","index":1,"splitData":["BL","UE"]}],)"
    R"("wordExists":[{"content":"BLUE","index":1,"splitData":["BL","UE"]}],)"
    R"("bubbleDatas":[{"content":"BL","index":1,"pos":0,"contentPos":0},{"content":"UE","index":1,"pos":1,"contentPos":2}],)"
    R"("hintDatas":[]})";

// Frame lengths of a busy phone: mostly a sixtieth, with stalls of up to half a second (the engine
// caps a frame at a third) and bursts of short frames after them.
class LoadedClock {
 public:
  explicit LoadedClock(unsigned seed) : random_(seed) {}
  double next() {
    const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(random_);
    if (roll < 0.55) return 1.0 / 60.0;
    if (roll < 0.75) return std::uniform_real_distribution<double>(0.001, 1.0 / 60.0)(random_);
    if (roll < 0.92) return std::uniform_real_distribution<double>(1.0 / 30.0, 0.12)(random_);
    return std::uniform_real_distribution<double>(0.2, 0.5)(random_);
  }

 private:
  std::mt19937 random_;
};

std::string unseen(const std::string& text) {
  const auto search = ui::searchShownText(text);
  return search.found ? std::string() : text + ": " + search.why;
}

class ResumeUnderLoadTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(ResumeUnderLoadTest, TheResumedLevelComesUpWhole) {
  testing::DialogWorld world;
  world.physics.emplace(world.world.engine);
  engine::SceneManager::registerScene(kLoadingScene, buildLoadingScene);
  storage::PreferenceStore::current().setInt("level", 1);
  storage::PreferenceStore::current().setInt("daily", world.world.engine.manualClock()->localNow().dayOfYear);
  ASSERT_TRUE(storage::PreferenceStore::current().flush());
  ASSERT_TRUE(storage::PrivateFolder::current().writeText(puzzle::kGameDataFile, kSunLeft, storage::ByteOrderMark::With));
  world.world.restartStore();

  engine::SceneManager::loadScene(kLoadingScene);
  LoadedClock clock(GetParam());
  while (engine::Time::time() < 25.0) world.world.engine.step(clock.next());
  // The last frames even, so that a fade still under way at the end of a stall has arrived.
  world.run(1.0);

  auto* game = puzzle::ControlGame::Instance;
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->game(), nullptr);
  EXPECT_TRUE(game->isStart) << "the level never came into play";
  ASSERT_EQ(game->game()->wordExists.size(), 1u) << "the save was not resumed";
  std::vector<std::string> missing;
  for (const char* text : {"Level 2", "Pets", "SU", "N"}) {
    if (std::string why = unseen(text); !why.empty()) missing.push_back(why);
  }
  auto* slots = puzzle::CanvasGameText::Instance;
  ASSERT_NE(slots, nullptr);
  EXPECT_EQ(slots->images.size(), 3u) << "answer slots of the three words";
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
  if (!missing.empty()) world.picture("resume_under_load_" + std::to_string(GetParam()) + ".png");
}

// Level 3 is a review level: its rate dialog opens once the bubbles rest. Five stars and "Rate" on a
// phone: the flag is saved, the dialog closes, and the caption, tip, slots and pieces are back.
TEST_P(ResumeUnderLoadTest, TheRateDialogOfAReviewLevelTakesFiveStarsAndLeavesTheLevelWhole) {
  testing::DialogWorld world;
  world.physics.emplace(world.world.engine);
  engine::SceneManager::registerScene(kLoadingScene, buildLoadingScene);
  {
    std::ifstream in(world.world.resourceDir() / "Config.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string config = text.str();
    const std::string none = "\"review_level\": []";
    ASSERT_NE(config.find(none), std::string::npos);
    config.replace(config.find(none), none.size(), "\"review_level\": [3]");
    std::ofstream(world.world.resourceDir() / "Config.json", std::ios::trunc) << config;
  }
  storage::PreferenceStore::current().setInt("level", 2);
  storage::PreferenceStore::current().setInt("daily", world.world.engine.manualClock()->localNow().dayOfYear);
  ASSERT_TRUE(storage::PreferenceStore::current().flush());
  ASSERT_TRUE(storage::PrivateFolder::current().writeText(puzzle::kGameDataFile, kBlueLeft, storage::ByteOrderMark::With));
  world.world.restartStore();

  engine::SceneManager::loadScene(kLoadingScene);
  LoadedClock clock(GetParam());
  auto runLoaded = [&](double until) {
    while (engine::Time::time() < until) world.world.engine.step(clock.next());
  };
  runLoaded(25.0);
  ControlMain* main = ControlMain::Instance;
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->messageBox, main->canvasRate) << "the review level's rate dialog did not open: level " << main->level << ", review levels " << ::testing::PrintToString(services::GameConfig::review_level) << ", rted " << storage::PreferenceStore::current().getInt("rted") << ", firstlevel2 " << storage::PreferenceStore::current().hasKey("firstlevel2");
  auto* rate = main->canvasRate->getComponent<CanvasRate>();
  ASSERT_NE(rate, nullptr);
  rate->button5->getComponent<ui::Button>()->press();
  runLoaded(engine::Time::time() + 0.5);
  rate->buttonRate->getComponent<ui::Button>()->press();
  runLoaded(engine::Time::time() + 3.0);
  world.run(1.0);

  EXPECT_EQ(storage::PreferenceStore::current().getInt("rted"), 1);
  storage::PreferenceStore reread(storage::PreferenceStore::current().file());
  EXPECT_EQ(reread.getInt("rted"), 1) << "the rating was not saved";
  EXPECT_EQ(main->messageBox, nullptr) << "the rate dialog is still open";
  std::vector<std::string> missing;
  for (const char* text : {"Level 3", "Colours", "BL", "UE"}) {
    if (std::string why = unseen(text); !why.empty()) missing.push_back(why);
  }
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
  if (!missing.empty()) world.picture("rate_under_load_" + std::to_string(GetParam()) + ".png");
}

INSTANTIATE_TEST_SUITE_P(Seeds, ResumeUnderLoadTest, ::testing::Range(1u, 9u));

}  // namespace
}  // namespace tessalo::shell::scenes
