// The word game played as a user would, headless: from a fresh data folder through the loading
// screen into level 1, the level won by tapping its pieces, level 2 started; then a second run on
// the same folder that goes on where the first stopped.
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

class GameFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tessalo_flow_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Scripted play taps where the pieces are: simulated ads must not fill and cover them.
    std::ofstream(dir_ / "settings.json")
        << R"({"ads_first_sim_fill_rate": 0, "ads_second_sim_fill_rate": 0})";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The program, headless, on the test's data folder, with the dummy drivers, English texts and no ads.
  Outcome play(const std::string& script) {
    const std::string scriptPath = std::string(TESSALO_SOURCE_DIR) + "/tests/e2e/scripts/" + script;
    return runTessalo({"--headless", "--data-dir", (dir_ / "data").string(), "--lang", "us", "--script",
                       scriptPath, "--settings", (dir_ / "settings.json").string()},
                      dir_);
  }

  int savedLevel() const {
    const auto prefs = core::parseJson(readFile(dir_ / "data" / "prefs.json"));
    if (!prefs || !prefs->contains("level")) return -1;
    return (*prefs)["level"].get<int>();
  }

  fs::path dir_;
};

TEST_F(GameFlow, TheFirstLevelIsWonByTappingItsPiecesAndTheSecondRunResumes) {
  const Outcome first = play("first_level.txt");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(savedLevel(), 1);

  const Outcome second = play("resume.txt");
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(savedLevel(), 1);
}

}  // namespace
}  // namespace tessalo::e2e
