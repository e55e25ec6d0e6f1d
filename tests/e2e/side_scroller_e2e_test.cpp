// The side-scroller run as a process: played from the title through the four levels and the boss to the
// ending by running and jumping, its two ending buttons, a fall in the lake retried from the game-over
// screen, and the Y key's skip on its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_tessalo.hpp"

namespace tessalo::e2e {
namespace {

namespace fs = std::filesystem;

std::string script(const std::string& name) {
  return readFile(fs::path(TESSALO_SOURCE_DIR) / "tests/e2e/scripts" / name);
}

// The scenes the run built, in order, from its log.
std::vector<std::string> scenes(const Outcome& run) {
  std::vector<std::string> out;
  const std::string mark = "[SideScroller]scene ";
  for (std::size_t at = run.err.find(mark); at != std::string::npos; at = run.err.find(mark, at + 1)) {
    const std::size_t from = at + mark.size();
    out.push_back(run.err.substr(from, run.err.find('\n', from) - from));
  }
  return out;
}

class SideScrollerE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("side_scroller_e2e_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  Outcome run(const std::string& text, const std::string& name) {
    std::ofstream(dir_ / (name + ".txt")) << text;
    fs::create_directories(dir_ / name);
    return runBuiltProgram("tessalo-arcade",
                           {"side-scroller", "--headless", "--script", (dir_ / (name + ".txt")).string(), "--data-dir",
                            (dir_ / "data").string()},
                           dir_ / name);
  }
  fs::path dir_;
};

TEST_F(SideScrollerE2E, PlayedFromTheTitleThroughEveryLevelAndTheBossToTheEndingAndBack) {
  const std::string play = script("side_scroller_play.txt");
  ASSERT_EQ(play.find("press y"), std::string::npos) << "the run must not skip";
  const Outcome menu = run(play, "menu");
  ASSERT_EQ(menu.status, 0) << menu.err;
  const std::vector<std::string> expected = {"MainMenu",    "PalloScene1", "PalloScene2",          "PalloScene3",
                                             "PalloScene4", "BossScene",   "CongratulationsScene", "MainMenu"};
  EXPECT_EQ(scenes(menu), expected);
  EXPECT_EQ(menu.err.find("ERROR"), std::string::npos) << menu.err;

  // The same run pressing the ending's other button leaves the program in the frame of the release: the
  // runner reports the script's last step as cut short by the game's quit, and nothing else.
  const std::string ending = play.substr(0, play.rfind("tap 960 648"));
  const Outcome exit = run(ending + "tap 960 810\n", "exit");
  EXPECT_EQ(exit.status, 1);
  EXPECT_NE(exit.err.find(": the game quit before the script's end"), std::string::npos) << exit.err;
  EXPECT_EQ(exit.err.find("ERROR"), std::string::npos) << exit.err;
  const std::vector<std::string> ran = scenes(exit);
  ASSERT_FALSE(ran.empty());
  EXPECT_EQ(ran.back(), "CongratulationsScene");
}

TEST_F(SideScrollerE2E, AFallInTheLakeEndsTheGameAndTheRetryStartsTheLevelAgain) {
  const Outcome water = run(script("side_scroller_water.txt"), "water");
  ASSERT_EQ(water.status, 0) << water.err;
  const std::vector<std::string> expected = {"MainMenu", "PalloScene1", "PalloScene2", "GameOverMenu", "PalloScene2"};
  EXPECT_EQ(scenes(water), expected);
}

TEST_F(SideScrollerE2E, TheYKeySkipsFromLevelToLevelAndNoFurtherThanTheBoss) {
  std::string skip = "tap-text Play\nwait 0.5\n";
  for (const char* title : {"Level 2 - Lakeside", "Level 3 - Rocky Hills", "Level 4 - Boulder Pass", "The Boss", "The Boss"}) {
    skip += "press y\nrelease y\nwait 0.3\nexpect-text " + std::string(title) + "\n";
  }
  const Outcome run1 = run(skip, "skip");
  ASSERT_EQ(run1.status, 0) << run1.err;
  const std::vector<std::string> expected = {"MainMenu", "PalloScene1", "PalloScene2", "PalloScene3", "PalloScene4",
                                             "BossScene"};
  EXPECT_EQ(scenes(run1), expected);
}

}  // namespace
}  // namespace tessalo::e2e
