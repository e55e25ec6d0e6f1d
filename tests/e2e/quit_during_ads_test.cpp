// A returning player quits at random moments while the simulated ads load, show and pay: every run
// ends cleanly, with no sanitizer report. scripts/quit-soak does the same two hundred times.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tests/e2e/run_tessalo.hpp"

namespace tessalo::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 24;

TEST(QuitDuringAds, EveryRunEndsCleanlyWhereverTheQuitFalls) {
  const fs::path dir = fs::temp_directory_path() / ("tessalo_quit_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Ads answer at once, last half a second and the banner pays again every millisecond, so deliveries are
  // on their way at every moment of the run.
  std::ofstream(dir / "settings.json") << R"({"ads_first_sim_latency": 0, "ads_second_sim_latency": 0,
    "ads_first_sim_ad_seconds": 0.5, "ads_second_sim_ad_seconds": 0.5,
    "ads_first_sim_banner_refresh": 0.001, "ads_second_sim_banner_refresh": 0.001})";

  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  // From the loading screen through the app-open ad, its payment and close, into the level.
  std::uniform_real_distribution<double> length(0.2, 9.0);
  for (int run = 0; run < kRuns; ++run) {
    const fs::path data = dir / ("data" + std::to_string(run));
    fs::create_directories(data);
    std::ofstream(data / "prefs.json") << R"({"level": 9})";
    char seconds[16];
    std::snprintf(seconds, sizeof seconds, "%.2f", length(random));
    const Outcome outcome = runTessalo(
        {"--headless", "--seconds", seconds, "--data-dir", data.string(), "--settings",
         (dir / "settings.json").string()},
        dir);
    EXPECT_EQ(outcome.status, 0) << "seed " << seed << ", run " << run << ", --seconds " << seconds << "\n"
                                 << outcome.err;
    EXPECT_EQ(outcome.err.find("Sanitizer"), std::string::npos) << outcome.err;
    if (::testing::Test::HasFailure()) break;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tessalo::e2e
