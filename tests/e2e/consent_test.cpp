// The built `tessalo` program asking a new player for consent: a required consent shows its dialog over
// the first screen and the game goes on once the player chose; a consent service that fails leaves play
// as it is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/run_tessalo.hpp"

namespace tessalo::e2e {
namespace {

namespace fs = std::filesystem;

TEST(Consent, TheDialogTakesTheChoiceAndAFailingServiceLeavesPlayAlone) {
  struct Case {
    const char* status;
    const char* steps;  // between the loading screen and the first level's clue
    const char* line;   // what the log says of the outcome
  };
  const Case cases[] = {
      {"required", "expect-text Your privacy\ntap-text Accept\nwait 1\n",
       "<Consent>Load and show form success"},
      {"required", "expect-text Your privacy\ntap-text Decline\nwait 1\n",
       "<Consent>Load and show form success"},
      {"error", "", "<Consent><Error>the consent information could not be updated"},
  };
  const fs::path dir = fs::temp_directory_path() / ("tessalo_consent_" + std::to_string(::getpid()));
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.status) + ": " + c.steps);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "settings.json")
        << R"({"consent_status": ")" << c.status
        << R"(", "ads_first_sim_fill_rate": 0, "ads_second_sim_fill_rate": 0})";
    std::ofstream(dir / "script.txt") << "wait 7\n" << c.steps << "expect-text Compass point\nquit\n";
    const Outcome outcome = runTessalo(
        {"--headless", "--data-dir", (dir / ("data" + std::to_string(run++))).string(), "--lang", "us",
         "--settings", (dir / "settings.json").string(), "--script", (dir / "script.txt").string()},
        dir);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.err.find(c.line), std::string::npos) << outcome.err;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tessalo::e2e
