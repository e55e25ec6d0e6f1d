// The built `tessalo` program against a real configuration server on loopback: a headless run on the
// fixed clock gives up on a slow server within milliseconds, while `--realtime` waits for it as a phone
// would, and the coins it hands a new player are the ones on screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/run_tessalo.hpp"
#include "tests/platform/net/loopback_server.hpp"

namespace tessalo::e2e {
namespace {

namespace fs = std::filesystem;

// The server answers after this long, well inside the configuration step's 3 s time-out.
constexpr int kAnswerDelayMs = 1500;

class RealtimeConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tessalo_realtime_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ifstream builtIn(std::string(TESSALO_RESOURCE_DIR) + "/Config.json");
    std::string document((std::istreambuf_iterator<char>(builtIn)), std::istreambuf_iterator<char>());
    const auto coins = document.find("\"init_coins\": 300");
    ASSERT_NE(coins, std::string::npos) << "the built-in configuration gives a new player 300 coins";
    document.replace(coins, std::string("\"init_coins\": 300").size(), "\"init_coins\": 777");
    server_.routes().Get("/tessalo.json", [this, document](const httplib::Request&, httplib::Response& res) {
      ++requests_;
      // By the clock, not by counted naps: on a busy machine naps overrun and the answer would come late.
      const auto answerAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerDelayMs);
      while (std::chrono::steady_clock::now() < answerAt) {
        if (server_.stopping()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      res.set_content(document, "application/json");
    });
    server_.start();
    // No ads: what shows on the first screen is the configuration's doing alone.
    std::ofstream(dir_ / "settings.json")
        << R"({"config_server": ")" << server_.url("") << R"(",)"
        << R"("ads_first_sim_fill_rate": 0, "ads_second_sim_fill_rate": 0})";
  }
  void TearDown() override {
    server_.stop();
    fs::remove_all(dir_);
  }

  // A new player's first screen, checked for `coins` in the top bar.
  Outcome run(const std::string& coins, std::vector<std::string> extra, const std::string& name) {
    const fs::path script = dir_ / (name + ".txt");
    std::ofstream(script) << "wait 8\nexpect-text Compass point\nexpect-text " << coins << "\nquit\n";
    std::vector<std::string> args = {
        "--headless", "--data-dir",   (dir_ / name).string(), "--settings", (dir_ / "settings.json").string(),
        "--script",   script.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return runTessalo(args, dir_);
  }

  fs::path dir_;
  // The fixed-clock run is gone before its answer; the paced run's request must not queue behind it.
  net::testing::LoopbackServer server_{net::testing::LoopbackServer::Answers::Concurrently};
  std::atomic<int> requests_{0};
};

TEST_F(RealtimeConfig, OnlyARealtimeRunWaitsForASlowServerAndShowsItsCoins) {
  const Outcome fixed = run("300", {}, "fixed");
  EXPECT_EQ(fixed.status, 0) << fixed.err;
  EXPECT_NE(fixed.err.find("configuration download timed out"), std::string::npos) << fixed.err;

  const auto start = std::chrono::steady_clock::now();
  const Outcome paced = run("777", {"--realtime"}, "realtime");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(paced.status, 0) << paced.err;
  EXPECT_EQ(paced.err.find("timed out"), std::string::npos) << paced.err;
  EXPECT_GE(requests_.load(), 1) << "the game asked the server";
  // Eight seconds of the script took at least eight real ones.
  EXPECT_GE(seconds, 8.0);
}

}  // namespace
}  // namespace tessalo::e2e
