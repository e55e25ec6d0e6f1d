// Dragon dodge run as a process: started from its title, played by scripted swipes for over thirty
// seconds until the slam kills the player on the right-hand column, the game-over menu shown, and the
// best score read back by a second start.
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

// With the seed 3 every draw of the run is known (the player's moves draw nothing), so the swipes
// are timed to it: left at 1 s (the centre lane's trucks pass at 2, 6, 10 and 15 s), back to the
// centre at 22.5 s (a truck down the left lane at 23 s), down at 26 s (fireballs on the centre cell at
// 26.6 and 28 s), up at 33 s and right at 34 s (fireballs on cells 2 and 3 at 35 s), where the slam
// that starts at 34 s strikes at 36.9 s.
TEST_F(DragonDodgeE2E, SurvivesThirtySecondsBySwipesThenDiesToASlamAndTheBestScoreShowsOnTheNextStart) {
  const Outcome first = run(
      "expect-text DRAGON DODGE\n"
      "tap-text Start\n"
      "wait 0.8\n"
      "drag 480 300 330 300 0.2\n"
      "wait 21.2\n"
      "drag 330 300 480 300 0.2\n"
      "wait 3.3\n"
      "drag 480 250 480 400 0.2\n"
      "wait 6.8\n"
      "drag 480 400 480 250 0.2\n"
      "wait 0.8\n"
      "drag 480 300 630 300 0.2\n"
      "wait 4\n"
      "expect-text Game over\n"
      "expect-text Play again\n",
      "first");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err.find("ERROR"), std::string::npos) << first.err;
  // Killed by the slam, on the right-hand column's middle cell, and by nothing that hits.
  const std::size_t where = first.err.find("(5.000000, 2.700000, 12.000000)");
  ASSERT_NE(where, std::string::npos) << first.err;
  EXPECT_NE(first.err.find("YEA", where), std::string::npos) << first.err;
  EXPECT_EQ(first.err.find("DEBUG Lane(Clone)"), std::string::npos) << first.err;
  EXPECT_EQ(first.err.find("DEBUG Fireball(Clone)"), std::string::npos) << first.err;
  const std::string prefs = readFile(dir_ / "data" / "prefs.json");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(prefs, m, std::regex(R"("HighScore"\s*:\s*(\d+))"))) << prefs;
  const std::string best = m[1];
  EXPECT_GE(std::stoi(best), 300) << "ten a second for thirty seconds and more";
  EXPECT_LE(std::stoi(best), 380);

  const Outcome second = run("tap-text High score\nexpect-text " + best + "\n", "second");
  EXPECT_EQ(second.status, 0) << second.err;
}

}  // namespace
}  // namespace tessalo::e2e
