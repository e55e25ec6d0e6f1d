// The bubble playground run as a process: from its menu into the shooter, bubbles fired at the pointer
// until a cluster bursts, the score rises and the stack reaches the danger rows, then the end screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "run_tessalo.hpp"

namespace tessalo::e2e {
namespace {

namespace fs = std::filesystem;

TEST(BubblePlaygroundE2E, FiresBurstsAClusterScoresAndReachesGameOver) {
  const fs::path dir = fs::temp_directory_path() / ("bubble_e2e_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "run");
  std::ofstream(dir / "settings.json") << R"({"bubble_seed": 5})";
  // Shots into the pockets between stuck bubbles, then straight up until the stack is too low.
  std::ostringstream script;
  script << "expect-text BUBBLE PLAYGROUND\ntap-text Play\nwait 0.5\nexpect-text SCORE\n";
  const int xs[] = {640, 670, 655, 610, 625, 640, 700, 685, 580, 595, 640, 655, 670, 625, 610,
                    640, 640, 655, 625, 640, 640, 640, 640, 640, 640, 640, 640, 640, 640, 640};
  for (int x : xs) script << "pointer-move " << x << " 150\nwait 0.05\ntap " << x << " 150\nwait 0.7\n";
  script << "expect-text GAME OVER\nexpect-text Play again\nscreenshot " << (dir / "over.png").string() << "\n";
  std::ofstream(dir / "script.txt") << script.str();

  const Outcome run = runBuiltProgram("tessalo-arcade",
                                      {"bubble-playground", "--headless", "--script", (dir / "script.txt").string(),
                                       "--settings", (dir / "settings.json").string(), "--data-dir", (dir / "data").string()},
                                      dir / "run");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Current position is available."), std::string::npos) << "bubbles stuck on the grid";
  EXPECT_NE(run.err.find("a burst of"), std::string::npos) << run.err;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(run.err, m, std::regex(R"(the score was (\d+))"))) << run.err;
  EXPECT_GE(std::stoi(m[1]), 30);
  EXPECT_TRUE(fs::exists(dir / "over.png"));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tessalo::e2e
