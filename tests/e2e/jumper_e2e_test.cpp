// The jumper run as a process: played by a tilted script to its end, the name typed and submitted to a
// score-board server on loopback, the board shown, and the best score read back by a second start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "jumper_pilot.hpp"
#include "loopback_server.hpp"
#include "platform/core/base64.hpp"
#include "run_tessalo.hpp"

namespace tessalo::e2e {
namespace {

namespace fs = std::filesystem;

// Checks the arcade program against a rehearsal: the pilot plays the seeded game inside the test
// process, and its tilts become the script that the real program replays. A loopback server stands
// in for the score board and keeps the request bodies in arrival order, which also decides its
// replies. The pilot and both program starts share one settings text, while the two starts also
// share one data folder, so the second can show what the first saved. The other test needs only
// the program's command line and its exit codes.
class JumperE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("jumper_e2e_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    server_.routes().Post("/YourWebPage", [this](const httplib::Request& request, httplib::Response& response) {
      // Requests are handled on the server's own threads, while the test body reads the same list.
      std::lock_guard lock(mutex_);
      bodies_.push_back(request.body);
      // The first request is the submit, every later one a board.
      if (bodies_.size() == 1) {
        response.set_content(R"({"Your_CallBack":"Insert or Update your information"})", "application/json");
      } else {
        response.set_content(R"([{"Player_Information":"Bo","Player_HighScore":900},)"
                             R"({"Player_Information":"Ann","Player_HighScore":40},)"
                             R"({"Player_Information":"Ann","Player_HighScore":40}])",
                             "application/json");
      }
    });
    server_.start();
    // Kept as a member because the pilot must get the very text the program reads: another seed
    // would give other platforms and make the recorded tilts useless.
    settings_ = R"({"jumper_seed": 3, "jumper_score_url": ")" + server_.url("") + "\"}";
    std::ofstream(dir_ / "settings.json") << settings_;
  }
  void TearDown() override {
    // Stopped first, since the handler uses mutex_ and bodies_, which are declared after server_
    // and so destroyed before it.
    server_.stop();
    fs::remove_all(dir_);
  }
  // The name separates the script file and working folder of each start; the data folder stays
  // common to them.
  Outcome run(const std::string& script, const std::string& name) {
    std::ofstream(dir_ / (name + ".txt")) << script;
    fs::create_directories(dir_ / name);
    return runBuiltProgram("tessalo-arcade",
                           {"jumper", "--headless", "--script", (dir_ / (name + ".txt")).string(), "--data-dir",
                            (dir_ / "data").string(), "--settings", (dir_ / "settings.json").string()},
                           dir_ / name);
  }

  fs::path dir_;
  std::string settings_;
  net::testing::LoopbackServer server_;
  std::mutex mutex_;
  std::vector<std::string> bodies_;
};

TEST_F(JumperE2E, PlayedToTheEndSubmittedShownOnTheBoardAndReadBack) {
  // The tilts of a player who climbs 32 platforms of seed 3 and then lets the jumper fall.
  fs::create_directories(dir_ / "pilot");
  // The pilot saves into its own folder, so the program still starts with a best score of 0.
  const PilotRun pilot = JumperPilot::fly(settings_, dir_ / "pilot", 32, 240.0);
  ASSERT_TRUE(pilot.ended) << pilot.why;
  ASSERT_GE(pilot.climbed, 30);
  ASSERT_GT(pilot.score, 0);

  const Outcome first = run(
      "expect-text best score: 0\n" + pilot.script +
          "expect-text game over!\n"
          "expect-text " + std::to_string(pilot.score) + "\n"
          "tap-text Change name\n"
          "type Ann\n"
          "tap-text Submit\n"
          // Headless frames outrun the request's own thread on a busy machine: a minute of frames is
          // still about a second here.
          "wait 60\n"
          "expect-text 1. Bo\n"
          "expect-text 2. Ann\n"
          "expect-text Ann: 40\n",
      "first");
  ASSERT_EQ(first.status, 0) << first.err;
  {
    std::lock_guard lock(mutex_);
    // Exactly one submit and one board request; a repeated request would fail here.
    ASSERT_EQ(bodies_.size(), 2u);
    EXPECT_EQ(bodies_[0], R"({"Your_Data":"Your data"})");
  }
  std::string line = readFile(dir_ / "data" / "jumper_player.txt");
  ASSERT_FALSE(line.empty());
  ASSERT_EQ(line.back(), '\n');
  line.pop_back();
  // The newline had to go first, so that only the base64 text is decoded. A score of 512 would be
  // stored as "Ann|Your hash|512", which leaves "512" after the prefix.
  const auto saved = core::base64Decode(line);
  ASSERT_TRUE(saved.has_value()) << line;
  ASSERT_EQ(saved->rfind("Ann|Your hash|", 0), 0u) << *saved;
  const std::string best = saved->substr(std::string("Ann|Your hash|").size());
  EXPECT_EQ(best, std::to_string(pilot.score));
  EXPECT_EQ(first.err.find("ERROR"), std::string::npos) << first.err;
  // The game ended once, with the climb the script steered.
  const std::string all = first.out + first.err;
  const std::string over = "game over: score " + std::to_string(pilot.score) + ", ";
  ASSERT_NE(all.find(over), std::string::npos) << all;
  // Searching from one character past the first match skips that match itself.
  EXPECT_EQ(all.find("game over: ", all.find(over) + 1), std::string::npos) << "a second game over";
  // std::stoi stops at the first non-digit, so the rest of the log may follow the number.
  const int climbed = std::stoi(all.substr(all.find(over) + over.size()));
  EXPECT_GE(climbed, 30);
  // Equality with the pilot, beyond the minimum of 30, shows that the replay followed the same
  // game.
  EXPECT_EQ(climbed, pilot.climbed);

  const Outcome second = run("expect-text best score: " + best + "\n", "second");
  EXPECT_EQ(second.status, 0) << second.err;
}

TEST_F(JumperE2E, TheProgramNamesItsGamesAndRefusesAnUnknownOne) {
  fs::create_directories(dir_ / "list");
  const Outcome list = runBuiltProgram("tessalo-arcade", {"--list"}, dir_ / "list");
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.out,
            "jumper\nside-scroller\ndragon-dodge\nloose-scripts\nbubble-playground\nnet-demo\nsurvival-shooter\n"
            "island\nknight\n");
  const Outcome unknown = runBuiltProgram("tessalo-arcade", {"flappy", "--headless"}, dir_ / "list");
  EXPECT_EQ(unknown.status, 2);
  // One newline means the refusal is a single line, with no usage text or log around it.
  EXPECT_EQ(std::count(unknown.err.begin(), unknown.err.end(), '\n'), 1) << unknown.err;
  EXPECT_NE(unknown.err.find("unknown game 'flappy'"), std::string::npos);
  const Outcome none = runBuiltProgram("tessalo-arcade", {}, dir_ / "list");
  EXPECT_EQ(none.status, 2);
  const Outcome help = runBuiltProgram("tessalo-arcade", {"jumper", "--help"}, dir_ / "list");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("drag X1 Y1 X2 Y2 SECONDS"), std::string::npos);
  EXPECT_NE(help.out.find("--scene NAME"), std::string::npos) << "the way into the game's other scenes";
  EXPECT_NE(help.out.find("\"In_Game\""), std::string::npos) << help.out;
}

}  // namespace
}  // namespace tessalo::e2e
