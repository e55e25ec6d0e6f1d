// The built `tessalo` program, run headless as a user or CI would: lengths, screenshots, scripts, bad input.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/bitmap.hpp"
#include "platform/sdl/png.hpp"

extern char** environ;

namespace tessalo::e2e {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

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
    const std::string program = std::string(TESSALO_BIN_DIR) + "/tessalo";
    std::vector<std::string> argv = {program};
    if (withDataDir) {
      argv.push_back("--data-dir");
      argv.push_back(dataDir_.string());
    }
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      if (entry.rfind("SDL_VIDEODRIVER=", 0) != 0 && entry.rfind("SDL_AUDIODRIVER=", 0) != 0)
        env.push_back(entry);
    }
    std::vector<char*> cenv;
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);

    const fs::path outFile = dir_ / "stdout.txt";
    const fs::path errFile = dir_ / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Outcome outcome;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, cargv.data(), cenv.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << program;
      return outcome;
    }
    int waitStatus = 0;
    waitpid(pid, &waitStatus, 0);
    outcome.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
    outcome.out = readFile(outFile);
    outcome.err = readFile(errFile);
    return outcome;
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

}  // namespace
}  // namespace tessalo::e2e
