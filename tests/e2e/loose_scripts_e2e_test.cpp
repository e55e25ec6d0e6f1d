// The loose-scripts game run as a process: the title's panels switch, the loader's bar climbs to
// 100% over the playground's background load, the playground opens, and Back returns to the title.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "run_tessalo.hpp"

namespace tessalo::e2e {
namespace {

namespace fs = std::filesystem;

TEST(LooseScriptsE2E, PanelsSwitchTheLoaderReachesAHundredAndBackReturnsToTheTitle) {
  const fs::path dir = fs::temp_directory_path() / ("loose_e2e_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  fs::create_directories(dir / "out");
  // Real time: the playground's pictures are painted on a worker thread while the frames run.
  std::ofstream(dir / "script.txt") << "expect-text LOOSE SCRIPTS\n"
                                       "tap-text Options\n"
                                       "wait 0.2\n"
                                       "expect-text Load and play\n"
                                       "expect-text music: 50%\n"
                                       "tap-text Music on / off\n"
                                       "wait 0.2\n"
                                       "expect-text music: muted\n"
                                       "tap-text Load and play\n"
                                       "wait 0.05\n"
                                       "expect-text Loading the playground\n"
                                       "wait 5\n"
                                       "expect-text Back\n"
                                       "tap-text Back\n"
                                       "wait 0.3\n"
                                       "expect-text LOOSE SCRIPTS\n";
  const Outcome run = runBuiltProgram("tessalo-arcade",
                                      {"loose-scripts", "--headless", "--realtime", "--script", (dir / "script.txt").string(),
                                       "--data-dir", (dir / "data").string()},
                                      dir / "out");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("loading 0%"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("loading 100%"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Back was clicked"), std::string::npos) << run.err;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tessalo::e2e
