// The island adventure run as a process: from the title through its instructions to the island, three
// cells found, the coconut shy won for the fourth, the generator door opened, the matches taken, the
// campfire lit, the rescue, and back to the title.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "run_tessalo.hpp"

namespace tessalo::e2e {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> scenes(const Outcome& run) {
  std::vector<std::string> out;
  const std::string mark = "[Island]scene ";
  for (std::size_t at = run.err.find(mark); at != std::string::npos; at = run.err.find(mark, at + 1)) {
    const std::size_t from = at + mark.size();
    out.push_back(run.err.substr(from, run.err.find('\n', from) - from));
  }
  return out;
}

TEST(IslandE2E, WonFromTheTitleThroughTheShyTheOutpostAndTheCampfireToTheRescue) {
  const fs::path dir = fs::temp_directory_path() / ("island_e2e_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "log");
  // The screenshots land in the run's own folder.
  std::string play = readFile(fs::path(TESSALO_SOURCE_DIR) / "tests/e2e/scripts/island_play.txt");
  play = std::regex_replace(play, std::regex("screenshot "), "screenshot " + dir.string() + "/");
  std::ofstream(dir / "play.txt") << play;
  const Outcome run = runBuiltProgram(
      "tessalo-arcade", {"island", "--headless", "--script", (dir / "play.txt").string(), "--data-dir", (dir / "data").string()},
      dir / "log");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << run.err;
  EXPECT_EQ(scenes(run), (std::vector<std::string>{"Menu", "Island", "Menu"}));
  for (const char* shot : {"island_menu.png", "island_shy.png", "island_rescue.png", "island_win.png"}) {
    ASSERT_TRUE(fs::exists(dir / shot)) << shot;
    EXPECT_GT(fs::file_size(dir / shot), 4000u) << shot;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tessalo::e2e
