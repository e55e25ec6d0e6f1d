// The built `tessalo` program, run headless as a user or CI would: lengths, screenshots, scripts, bad input.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/bitmap.hpp"
#include "platform/sdl/png.hpp"
#include "tests/e2e/run_tessalo.hpp"

namespace tessalo::e2e {
namespace {

namespace fs = std::filesystem;

class TessaloRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tessalo_e2e_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // A data folder that does not exist yet, as on a first start.
    dataDir_ = dir_ / "data";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the program with the arguments, a fresh data folder and the dummy video and audio drivers.
  Outcome run(std::vector<std::string> args, bool withDataDir = true) {
    std::vector<std::string> argv;
    if (withDataDir) {
      argv.push_back("--data-dir");
      argv.push_back(dataDir_.string());
    }
    argv.insert(argv.end(), args.begin(), args.end());
    return runTessalo(argv, dir_);
  }

  static std::string fixture(const char* name) {
    return std::string(TESSALO_SOURCE_DIR) + "/tests/fixtures/scripts/" + name;
  }

  fs::path dir_;
  fs::path dataDir_;
};

TEST_F(TessaloRun, HeadlessFramesEndInAScreenshotOfTheFirstScreen) {
  const fs::path shot = dir_ / "shot.png";
  const Outcome r = run({"--headless", "--frames", "30", "--screenshot", shot.string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_directory(dataDir_));

  const auto bitmap = sdl::loadPng(shot);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->width, 1080);
  EXPECT_EQ(bitmap->height, 1920);
  // The first screen shows something: over a grid of points, light and dark parts far apart.
  float darkest = 3.0f;
  float lightest = 0.0f;
  for (int y = 0; y < bitmap->height; y += 16) {
    for (int x = 0; x < bitmap->width; x += 16) {
      const core::Color c = render::unpackColor(bitmap->at(x, y));
      darkest = std::min(darkest, c.r + c.g + c.b);
      lightest = std::max(lightest, c.r + c.g + c.b);
    }
  }
  EXPECT_GT(lightest - darkest, 1.0f);
}

TEST_F(TessaloRun, ScriptThatRunsToItsEndExitsZero) {
  const fs::path shot = dir_ / "after.png";
  const Outcome r =
      run({"--headless", "--script", fixture("title_shown.txt"), "--screenshot", shot.string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(shot));
}

TEST_F(TessaloRun, FailedStepExitsOneNamingTheLine) {
  const Outcome r = run({"--headless", "--script", fixture("missing_text.txt")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("missing_text.txt:3: expect-text: no element shows 'No Such Text'"), std::string::npos)
      << r.err;
}

TEST_F(TessaloRun, BadScriptLineStopsBeforeTheRun) {
  const fs::path shot = dir_ / "never.png";
  const Outcome r = run({"--headless", "--script", fixture("bad_line.txt"), "--screenshot", shot.string()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("bad_line.txt:3: unknown command 'tapp'"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(shot));
  EXPECT_FALSE(fs::exists(dataDir_));  // nothing ran, nothing was made
}

TEST_F(TessaloRun, CommandLineMistakesAndHelp) {
  const Outcome help = run({"--help"}, false);
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: tessalo"), std::string::npos);
  EXPECT_TRUE(help.err.empty()) << help.err;

  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  std::ofstream(dir_ / "bad.json") << "[1, 2]";
  const std::vector<Case> cases = {
      {{"--headless", "--frames", "abc"}, "--frames wants a whole number"},
      {{"--headless", "--frames"}, "--frames needs a value"},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--headless", "--script", (dir_ / "none.txt").string()}, "none.txt: cannot read the script file"},
      {{"--headless", "--settings", (dir_ / "bad.json").string()}, "not a JSON object"},
      {{"--headless", "--resources", (dir_ / "nowhere").string()}, "--resources: no folder"},
  };
  for (const Case& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST_F(TessaloRun, UnwritableScreenshotIsAFailure) {
  const Outcome r =
      run({"--headless", "--frames", "2", "--screenshot", (dir_ / "no/such/dir/shot.png").string()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot save the screenshot"), std::string::npos) << r.err;
}

// A resource folder with nothing in it: no font, no level list. The player sees the error screen in
// the built-in font, and the run says it failed.
TEST_F(TessaloRun, AnEmptyResourceFolderShowsTheErrorAndExitsOne) {
  const fs::path resources = dir_ / "empty";
  fs::create_directories(resources);
  const fs::path script = dir_ / "error.txt";
  std::ofstream(script) << "wait 3\nexpect-text Tessalo cannot start\n";
  const fs::path shot = dir_ / "error.png";
  const Outcome r = run({"--headless", "--resources", resources.string(), "--script", script.string(),
                         "--screenshot", shot.string()});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("tessalo: the game could not start: no level list could be read"), std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("error.txt:2"), std::string::npos) << "the error screen was not seen: " << r.err;

  // On the dark screen, the title and the reason in white: rows of light pixels in the middle third.
  const auto bitmap = sdl::loadPng(shot);
  ASSERT_TRUE(bitmap);
  int lightRows = 0;
  for (int y = bitmap->height / 3; y < 2 * bitmap->height / 3; ++y) {
    int light = 0;
    for (int x = 0; x < bitmap->width; x += 2) {
      const core::Color c = render::unpackColor(bitmap->at(x, y));
      if (c.r + c.g + c.b > 2.4f) ++light;
    }
    if (light >= 8) ++lightRows;
  }
  EXPECT_GT(lightRows, 80) << "no text to be seen on the error screen";
  const core::Color corner = render::unpackColor(bitmap->at(20, 20));
  EXPECT_LT(corner.r + corner.g + corner.b, 0.5f);
}

}  // namespace
}  // namespace tessalo::e2e
