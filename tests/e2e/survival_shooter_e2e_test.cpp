// The survival shooter run as a process: aimed north and firing, it kills the enemies that come that
// way, dies to those from the sides, sees "Game Over!" and starts the yard again with no score.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "run_tessalo.hpp"

namespace tessalo::e2e {
namespace {

namespace fs = std::filesystem;

TEST(SurvivalShooterE2E, KillsByAimAndFireThenDiesAndTheYardStartsAgain) {
  const fs::path dir = fs::temp_directory_path() / ("shooter_e2e_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  std::ofstream(dir / "settings.json") << R"({"shooter_seed": 5})";
  std::ofstream(dir / "script.txt") << "wait 0.5\n"
                                       "expect-text Score: 0\n"
                                       "pointer-move 480 140\n"
                                       "pointer-down 480 140\n"
                                       "wait 11\n"
                                       "expect-text Game Over!\n"
                                       "pointer-up 480 140\n"
                                       "wait 4\n"
                                       "expect-text Score: 0\n";
  const Outcome run = runBuiltProgram("tessalo-arcade",
                                      {"survival-shooter", "--headless", "--script", (dir / "script.txt").string(),
                                       "--data-dir", (dir / "data").string(), "--settings",
                                       (dir / "settings.json").string()},
                                      dir);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << run.err;
  const std::string all = run.out + run.err;
  EXPECT_NE(all.find("died; the score is 10"), std::string::npos) << all;
  EXPECT_NE(all.find("died; the score is 20"), std::string::npos) << "more than one kill: " << all;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(all, m, std::regex(R"(the player died after \d+ s with the score (\d+))"))) << all;
  EXPECT_GE(std::stoi(m[1]), 20);
  EXPECT_NE(all.find("restart"), std::string::npos);
  fs::remove_all(dir);
}

// `--scene NAME` is the arcade's: a game opens at another of its scenes, and a name it has not is a
// one-line error naming those it has.
TEST(ArcadeSceneOption, OpensTheNamedSceneAndRefusesAnUnknownOne) {
  const fs::path dir = fs::temp_directory_path() / ("arcade_scene_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "script.txt") << "wait 0.2\nexpect-text II\n";
  const Outcome game = runBuiltProgram(
      "tessalo-arcade", {"dragon-dodge", "--scene", "NewGamePage", "--headless", "--script", (dir / "script.txt").string()},
      dir);
  EXPECT_EQ(game.status, 0) << game.err;
  const Outcome unknown = runBuiltProgram("tessalo-arcade", {"dragon-dodge", "--scene", "Level9", "--headless"}, dir);
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err,
            "tessalo-arcade: dragon-dodge has no scene 'Level9' (its scenes: \"NewTitlePage\" \"NewGamePage\")\n");
  const Outcome bare = runBuiltProgram("tessalo-arcade", {"dragon-dodge", "--scene"}, dir);
  EXPECT_EQ(bare.status, 2);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tessalo::e2e
