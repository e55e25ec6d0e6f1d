// Level 10 played headless on a data folder whose saved level is 9: a bonus word, the three boosters,
// the win and the chest's collect; then a second run on the same folder shows the chest's coins.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/json.hpp"
#include "tests/e2e/run_tessalo.hpp"

namespace tessalo::e2e {
namespace {

namespace fs = std::filesystem;

class BonusChest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tessalo_chest_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    // Scripted play taps where the pieces are: simulated ads must not fill and cover them.
    std::ofstream(dir_ / "settings.json")
        << R"({"ads_first_sim_fill_rate": 0, "ads_second_sim_fill_rate": 0})";
    // Only the level: the run starts as a fresh install (three free uses of each booster, no daily
    // gift, no level-1 tutorial) placed at the tenth level, the first with a chest.
    std::ofstream(dir_ / "data" / "prefs.json") << R"({"level": 9})";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The program, headless, on the test's data folder, with the dummy drivers, English texts and no ads.
  Outcome play(const std::string& script) {
    const std::string scriptPath = std::string(TESSALO_SOURCE_DIR) + "/tests/e2e/scripts/" + script;
    return runTessalo({"--headless", "--data-dir", (dir_ / "data").string(), "--lang", "us", "--script",
                       scriptPath, "--settings", (dir_ / "settings.json").string()},
                      dir_);
  }

  int savedInt(const std::string& key) const {
    const auto prefs = core::parseJson(readFile(dir_ / "data" / "prefs.json"));
    if (!prefs || !prefs->contains(key)) return -1;
    return (*prefs)[key].get<int>();
  }

  fs::path dir_;
};

TEST_F(BonusChest, TheTenthLevelsBonusWordBoostersAndChestLeaveTheRightBalance) {
  const Outcome first = play("bonus_chest.txt");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(savedInt("level"), 10);
  // 300 to start, the boosters from their free uses, 25 from the chest.
  EXPECT_EQ(savedInt("gold"), 325);
  for (const char* booster : {"reset", "hint", "magnifier"}) EXPECT_EQ(savedInt(booster), 2) << booster;
  // The bonus word counts towards the bar, which it does not fill.
  EXPECT_EQ(readFile(dir_ / "data" / "game_bonus_count.txt"), "1");

  const Outcome second = play("bonus_chest_resume.txt");
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(savedInt("gold"), 325);
}

}  // namespace
}  // namespace tessalo::e2e
