// The built `tessalo` program, paced to real time, reporting its statistics to a report server on
// loopback while a new player wins the tenth level and opens its chest: every report that arrives decodes to
// the player's record, and the progress it carries only moves forward to what the run saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/json.hpp"
#include "services/report/facebook_model.hpp"
#include "tests/e2e/run_tessalo.hpp"
#include "tests/platform/net/loopback_server.hpp"

namespace tessalo::e2e {
namespace {

namespace fs = std::filesystem;

class StatisticsReport : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("tessalo_report_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    // A fresh install placed at the tenth level, whose chest credits coins after the win.
    std::ofstream(dir_ / "data" / "prefs.json") << R"({"level": 9})";
    std::ifstream builtIn(std::string(TESSALO_RESOURCE_DIR) + "/Config.json");
    std::string document((std::istreambuf_iterator<char>(builtIn)), std::istreambuf_iterator<char>());
    const std::string interval = "\"sync_every_x\": 12";
    const auto at = document.find(interval);
    ASSERT_NE(at, std::string::npos) << "the built-in configuration reports every 12th call";
    document.replace(at, interval.size(), "\"sync_every_x\": 1");
    server_.routes().Get("/tessalo.json", [document](const httplib::Request&, httplib::Response& res) {
      res.set_content(document, "application/json");
    });
    server_.routes().Get(services::FacebookModel::kEndpoint,
                         [this](const httplib::Request& req, httplib::Response& res) {
                           std::lock_guard lock(mutex_);
                           targets_.push_back(req.target);
                           res.set_content("ok", "text/plain");
                         });
    server_.start();
    std::ofstream(dir_ / "settings.json")
        << R"({"config_server": ")" << server_.url("") << R"(", "report_server": ")" << server_.url("")
        << R"(", "ads_first_sim_fill_rate": 0,)"
        << R"( "ads_second_sim_fill_rate": 0})";
  }
  void TearDown() override {
    server_.stop();
    fs::remove_all(dir_);
  }

  std::vector<core::Json> reports() {
    std::lock_guard lock(mutex_);
    std::vector<core::Json> out;
    const std::string prefix = std::string(services::FacebookModel::kEndpoint) + "?info=";
    for (const std::string& target : targets_) {
      EXPECT_EQ(target.rfind(prefix, 0), 0u) << target;
      const auto text = services::FacebookModel::decrypt(target.substr(prefix.size()));
      EXPECT_TRUE(text.has_value()) << target;
      const auto json = core::parseJson(text.value_or(""));
      EXPECT_TRUE(json && json->is_object()) << text.value_or("");
      out.push_back(json.value_or(core::Json::object()));
    }
    return out;
  }

  fs::path dir_;
  net::testing::LoopbackServer server_;
  std::mutex mutex_;
  std::vector<std::string> targets_;
};

TEST_F(StatisticsReport, EveryCallDuringPlaySendsTheProgressOfItsMoment) {
  const std::string script = std::string(TESSALO_SOURCE_DIR) + "/tests/e2e/scripts/bonus_chest.txt";
  const Outcome run =
      runTessalo({"--headless", "--realtime", "--data-dir", (dir_ / "data").string(), "--lang", "us",
                  "--script", script, "--settings", (dir_ / "settings.json").string()},
                 dir_);
  ASSERT_EQ(run.status, 0) << run.err;
  const auto prefs = core::parseJson(readFile(dir_ / "data" / "prefs.json"));
  ASSERT_TRUE(prefs.has_value());

  const core::Json& saved = *prefs;
  ASSERT_EQ(saved["level"], 10);
  ASSERT_EQ(saved["gold"], 325);

  // The calls of play: the win (before any credit), then one credit per coin of the chest's five that
  // reaches the coin bar, 5 each. The quit's own call may follow, or be cut short by the exit.
  const std::vector<core::Json> sent = reports();
  ASSERT_TRUE(sent.size() == 6 || sent.size() == 7) << sent.size() << " reports";
  for (size_t i = 0; i < sent.size(); ++i) {
    SCOPED_TRACE(core::dumpJson(sent[i]));
    const core::Json& r = sent[i];
    EXPECT_EQ(r["id"], saved["CommonUtils_deviceId"]);
    EXPECT_EQ(r["level"], 11);  // the saved level index 10, once the win has saved it
    EXPECT_EQ(r["fullad"], 0);
    EXPECT_EQ(r["videoad"], 0);
    EXPECT_EQ(r["coins"], i < 6 ? 300 + 5 * static_cast<int>(i) : 325);
    EXPECT_EQ(r["country"], "");
    EXPECT_EQ(r["days"], saved["Common_Days"]);
    EXPECT_EQ(r["type"], "update");
    EXPECT_EQ(r["version"], "1.7.0");
    EXPECT_EQ(r["point"], 0);
    EXPECT_EQ(r["language"], "us");
  }
}

// A fresh data folder plays level 1 to its win and on into level 2: the win's call reports the first
// level won, and every report matches what the run saved by then.
TEST_F(StatisticsReport, AFreshInstallReportsItsFirstWin) {
  fs::remove_all(dir_ / "data");
  fs::create_directories(dir_ / "data");
  const std::string script = std::string(TESSALO_SOURCE_DIR) + "/tests/e2e/scripts/first_level.txt";
  const Outcome run =
      runTessalo({"--headless", "--realtime", "--data-dir", (dir_ / "data").string(), "--lang", "us",
                  "--script", script, "--settings", (dir_ / "settings.json").string()},
                 dir_);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.find("did not finish its shut-down steps"), std::string::npos)
      << "the native ad library's shut-down held the exit";
  const auto prefs = core::parseJson(readFile(dir_ / "data" / "prefs.json"));
  ASSERT_TRUE(prefs.has_value());
  const core::Json& saved = *prefs;
  ASSERT_EQ(saved["level"], 1);

  // The win's call; the quit's own may follow or be cut short by the exit.
  const std::vector<core::Json> sent = reports();
  ASSERT_TRUE(sent.size() == 1 || sent.size() == 2) << sent.size() << " reports";
  for (const core::Json& r : sent) {
    SCOPED_TRACE(core::dumpJson(r));
    EXPECT_EQ(r["id"], saved["CommonUtils_deviceId"]);
    EXPECT_EQ(r["level"], 2);  // the saved level index 1, once the win has saved it
    EXPECT_EQ(r["coins"], saved.value("gold", 300));
    EXPECT_EQ(r["fullad"], 0);
    EXPECT_EQ(r["videoad"], 0);
    EXPECT_EQ(r["days"], saved["Common_Days"]);
    EXPECT_EQ(r["type"], "update");
    EXPECT_EQ(r["language"], "us");
  }
}

}  // namespace
}  // namespace tessalo::e2e
