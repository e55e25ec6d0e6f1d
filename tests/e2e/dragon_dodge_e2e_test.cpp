// Dragon dodge run as a process: started from its title, played by scripted swipes until the dragon's
// road kills the player, the game-over menu shown, and the best score read back by a second start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "run_tessalo.hpp"

namespace tessalo::e2e {
namespace {

namespace fs = std::filesystem;

class DragonDodgeE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dragon_e2e_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    std::ofstream(dir_ / "settings.json") << R"({"dragon_seed": 3})";
  }
  void TearDown() override { fs::remove_all(dir_); }
  Outcome run(const std::string& script, const std::string& name) {
    std::ofstream(dir_ / (name + ".txt")) << script;
    fs::create_directories(dir_ / name);
    return runBuiltProgram("tessalo-arcade",
                           {"dragon-dodge", "--headless", "--script", (dir_ / (name + ".txt")).string(), "--data-dir",
                            (dir_ / "data").string(), "--settings", (dir_ / "settings.json").string()},
                           dir_ / name);
  }
  fs::path dir_;
};

TEST_F(DragonDodgeE2E, PlayedUntilTheRoadKillsThenTheBestScoreIsShownOnTheNextStart) {
  const Outcome first = run(
      "expect-text DRAGON DODGE\n"
      "tap-text Start\n"
      "wait 0.5\n"
      "drag 480 300 480 200 0.2\n"
      "wait 1\n"
      "drag 400 300 560 300 0.2\n"
      "wait 60\n"
      "expect-text Game over\n"
      "expect-text Play again\n",
      "first");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err.find("ERROR"), std::string::npos) << first.err;
  const std::string prefs = readFile(dir_ / "data" / "prefs.json");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(prefs, m, std::regex(R"("HighScore"\s*:\s*(\d+))"))) << prefs;
  const std::string best = m[1];
  EXPECT_GT(std::stoi(best), 0);

  const Outcome second = run("tap-text High score\nexpect-text " + best + "\n", "second");
  EXPECT_EQ(second.status, 0) << second.err;
}

}  // namespace
}  // namespace tessalo::e2e
