// The knight and aircraft game run as a process, in the desert by the keys and in the cemetery by the
// on-screen buttons: the skeleton that comes at the start falls to three sword swings, then the
// switch to the aircraft and one missile down its sight kill the skeleton standing far ahead.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "run_tessalo.hpp"

namespace tessalo::e2e {
namespace {

namespace fs = std::filesystem;

struct Case {
  const char* scene;
  const char* swing;    // a script line that swings the sword
  const char* toSky;    // one that switches to the aircraft
  const char* missile;  // one that fires a missile
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.scene; }

class KnightE2E : public ::testing::TestWithParam<Case> {};

TEST_P(KnightE2E, TheSwordKillsTheFirstSkeletonAndAMissileFromTheAircraftTheNext) {
  const Case& c = GetParam();
  const fs::path dir = fs::temp_directory_path() / ("knight_e2e_" + std::string(c.scene) + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  std::ofstream(dir / "settings.json") << R"({"knight_seed": 3})";
  std::string script = "wait 2.6\n"
                       "expect-text SWORD\n";
  for (int i = 0; i < 3; ++i) script += std::string(c.swing) + "\nwait 0.8\n";
  script += "screenshot " + (dir / "knight.png").string() + "\n" + c.toSky + "\nwait 0.6\nexpect-text MISSILE\n" + c.missile +
            "\nwait 2.5\nscreenshot " + (dir / "aircraft.png").string() + "\n";
  std::ofstream(dir / "script.txt") << script;
  const Outcome run = runBuiltProgram("tessalo-arcade",
                                      {"knight", "--scene", c.scene, "--headless", "--script", (dir / "script.txt").string(),
                                       "--data-dir", (dir / "data").string(), "--settings",
                                       (dir / "settings.json").string()},
                                      dir);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << run.err;
  const std::string all = run.out + run.err;
  const auto sword = all.find("a skeleton fell to the sword");
  const auto missile = all.find("a skeleton fell to a missile");
  ASSERT_NE(sword, std::string::npos) << all;
  ASSERT_NE(missile, std::string::npos) << all;
  EXPECT_LT(sword, missile);
  EXPECT_EQ(all.find("the knight fell"), std::string::npos) << "the knight stood through it";
  EXPECT_GT(fs::file_size(dir / "knight.png"), 10000u);
  EXPECT_GT(fs::file_size(dir / "aircraft.png"), 10000u);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(BothScenes, KnightE2E,
                         ::testing::Values(Case{"Level1", "hold f 0.05", "hold tab 0.05", "hold space 0.05"},
                                           Case{"Level2", "tap 870 450", "tap 880 32", "tap 755 480"}),
                         [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.scene); });

// A knight left standing by a skeleton falls at last: "You fell", and R starts the desert over.
TEST(KnightFallE2E, AFallenKnightSeesYouFellAndRStartsTheSceneAgain) {
  const fs::path dir = fs::temp_directory_path() / ("knight_fall_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  std::ofstream(dir / "settings.json") << R"({"knight_seed": 3})";
  std::ofstream(dir / "script.txt") << "wait 17\n"
                                       "expect-text You fell\n"
                                       "hold r 0.05\n"
                                       "wait 0.5\n"
                                       "expect-text SWORD\n";
  const Outcome run = runBuiltProgram("tessalo-arcade",
                                      {"knight", "--headless", "--script", (dir / "script.txt").string(), "--data-dir",
                                       (dir / "data").string(), "--settings", (dir / "settings.json").string()},
                                      dir);
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string all = run.out + run.err;
  EXPECT_NE(all.find("the knight fell"), std::string::npos) << all;
  EXPECT_NE(all.find("the knight rises again"), std::string::npos) << all;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tessalo::e2e
