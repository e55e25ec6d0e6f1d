// A saved level resumed from a cold start (the loading screen, then the scene "Game") on a clock whose
// frames come in uneven lengths, as on a busy phone: the level must come up whole every time.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/engine/scene_manager.hpp"
#include "platform/engine/time.hpp"
#include "platform/storage/private_folder.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_query.hpp"
#include "puzzle/game/control_game.hpp"
#include "puzzle/save/level_save.hpp"
#include "puzzle/slots/canvas_game_text.hpp"
#include "shell/scenes/scenes.hpp"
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

INSTANTIATE_TEST_SUITE_P(Seeds, ResumeUnderLoadTest, ::testing::Range(1u, 9u));

}  // namespace
}  // namespace tessalo::shell::scenes
