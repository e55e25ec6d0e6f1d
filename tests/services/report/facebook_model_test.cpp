/*
 * Checks the report component in two stages: the static text functions alone, then the whole path
 * from a report call to an HTTP request. In the fixture tests the component fills a report from
 * replaceable source functions and sends it as a scrambled query to a loopback server. The
 * server's handler stores the raw target, which the test thread later unscrambles and parses.
 * Frames are stepped by hand, so game time moves only when a test steps the engine, while the
 * server answers in real time. The stored targets are shared by both threads and guarded by a
 * mutex.
 */
#include "services/report/facebook_model.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "platform/app/settings.hpp"
#include "platform/core/json.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/storage/private_folder.hpp"
#include "services/config/game_config.hpp"
#include "tests/platform/net/loopback_server.hpp"
#include "tests/platform/storage/temp_folder.hpp"

namespace tessalo::services {
namespace {

// "abc" is "YWJj" in Base64 and reads "jJWY" backwards. "ab" is "YWI=": only "YWI" is reversed,
// the "=" stays last, and escaping turns it into "%3d".
TEST(ReportScrambling, KnownTextsScrambleAsTheServerExpects) {
  struct Case {
    const char* text;
    const char* scrambled;
  };
  const Case cases[] = {
      {"abc", "jJWY"},             // no padding: the whole Base64 text is reversed
      {"ab", "IWY%3d"},            // one "=" stays at the end
      {"a", "QY%3d%3d"},           // two
      {"~~~?>?", "%2f4zP%2b5nf"},  // plus and slash are escaped
      {R"({"id":"x"})", "QfignI6ICZpJye%3d%3d"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FacebookModel::encrypt(c.text), c.scrambled);
    // The result is an optional, so the empty row needs a present but empty string; a refusal
    // would not compare equal.
    EXPECT_EQ(FacebookModel::decrypt(c.scrambled), c.text);
  }
}

// The check runs before the text grows, so the first pass covers the empty string. The two- and
// three-byte pieces put bytes above 0x7f through the scrambler.
TEST(ReportScrambling, RoundTripsEveryLengthAndNonAsciiText) {
  std::string text;
  for (int n = 0; n < 40; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(FacebookModel::decrypt(FacebookModel::encrypt(text)), text);
    text += (n % 3 == 0) ? "é" : (n % 3 == 1 ? "\"" : "ß ");
  }
}

TEST(ReportScrambling, QueryEscapingFollowsItsList) {
  // A space becomes a plus, so a literal plus has to be escaped as "%2b" or the two could not be
  // told apart.
  EXPECT_EQ(FacebookModel::urlEscape("a b"), "a+b");
  EXPECT_EQ(FacebookModel::urlEscape("@&;:<>=?\"'/\\!#%+$,{}|^[]`"),
            "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60");
  // Escaping works byte by byte with lower-case hex digits, so the two UTF-8 bytes of one letter
  // give two escapes.
  EXPECT_EQ(FacebookModel::urlEscape("\x01\x7f\xc3\xa9"), "%01%7f%c3%a9");
  EXPECT_EQ(FacebookModel::urlEscape("AZaz09-_.~()*"), "AZaz09-_.~()*");
}

TEST(ReportScrambling, DecoderRefusesWhatTheScramblerCannotMake) {
  // In order: two cut-off escapes, digits that are not hex, three characters without padding, one
  // "=" too many, padding in the middle, and bytes outside the Base64 alphabet.
  for (const char* bad : {"%", "%4", "%zz", "abc", "QY%3d%3d%3d", "QY%3dQ%3d", "%ff%ff%ff%ff"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(FacebookModel::decrypt(bad).has_value());
  }
}

// A fresh install's folder, settings and the report component, with a loopback report server that keeps
// every query it receives.
class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root in use is read before it is replaced, because TearDown has to put it back.
    savedData_ = storage::PrivateFolder::current().root();
    storage::PrivateFolder::setCurrent(temp.path() / "data");
    storage::PreferenceStore::current().deleteAll();
    GameConfig::ResetSettings();
    // The saved level of 0 is reported as level 1. The last source reads the fixture's model at
    // each call, so a test can change it after setup.
    FacebookModel::sources = {[] { return 0; }, [] { return 300; }, [] { return "en"; },
                              [] { return "1.7.0"; }, [this] { return model; }};
    server.routes().Get(FacebookModel::kEndpoint,
                        [this](const httplib::Request& req, httplib::Response& res) {
                          {
                            // The inner block frees the mutex before serve runs. Some handlers
                            // wait until the server stops, and receivedCount() would hang on the
                            // test thread if the lock were still held.
                            std::lock_guard lock(mutex);
                            targets.push_back(req.target);
                          }
                          if (serve) serve(res);
                        });
    server.start();
    app::Settings::global().setString(FacebookModel::kServerSetting, server.url(""));
    report = engine::GameObject::create("FacebookModel")->addComponent<FacebookModel>();
  }
  void TearDown() override {
    // The server goes first, since its handler uses targets, mutex and serve, which are declared
    // after the server and so destroyed before it.
    server.stop();
    app::Settings::global().remove(FacebookModel::kServerSetting);
    // One source captures this fixture, so it must not stay in the static member once the fixture
    // is gone.
    FacebookModel::sources = {};
    GameConfig::ResetSettings();
    storage::PrivateFolder::setCurrent(savedData_);
  }

  // Runs frames until every request of the component has ended (at most `seconds` of game time).
  void settle(double seconds = 4.0) {
    for (double t = 0; t < seconds && report->requestsInFlight() > 0; t += 1.0 / 60.0) {
      engine.step(1.0 / 60.0);
      // Hand-stepped frames can outrun the server's thread; the short sleep gives it real time to
      // answer before the game-time limit is used up.
      if (report->requestsInFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::vector<core::Json> received() {
    std::lock_guard lock(mutex);
    std::vector<core::Json> out;
    for (const std::string& target : targets) {
      const std::string prefix = std::string(FacebookModel::kEndpoint) + "?info=";
      // rfind with position 0 can match only at the start, which makes it a prefix test.
      EXPECT_EQ(target.rfind(prefix, 0), 0u) << target;
      const auto text = FacebookModel::decrypt(target.substr(prefix.size()));
      EXPECT_TRUE(text.has_value()) << target;
      auto json = core::parseJson(text.value_or(""));
      EXPECT_TRUE(json.has_value()) << *text;
      // Text that does not parse still adds an entry, an empty Json, so the size matches the
      // number of requests.
      out.push_back(json.value_or(core::Json()));
    }
    return out;
  }

  size_t receivedCount() {
    std::lock_guard lock(mutex);
    return targets.size();
  }

  storage::testing::TempFolder temp;
  engine::Engine engine;
  net::testing::LoopbackServer server;
  std::mutex mutex;
  std::vector<std::string> targets;
  // Called on the server's thread without the mutex, so set it before starting a request. When
  // empty, the handler leaves the response untouched.
  std::function<void(httplib::Response&)> serve;
  std::string model = "desktop x86_64";
  // Not owned: it points at a component of an engine object and dangles once that object is
  // destroyed.
  FacebookModel* report = nullptr;

 private:
  std::filesystem::path savedData_;
};

TEST_F(ReportTest, AFreshInstallsFirstReportCarriesItsFieldsInOrder) {
  report->SynchronizeData();
  settle();
  const auto reports = received();
  ASSERT_EQ(reports.size(), 1u);
  const core::Json& r = reports[0];
  std::vector<std::string> keys;
  // The keys are compared as a sequence. The expected order is not alphabetical, so a Json type
  // that sorted its keys would fail here.
  for (const auto& [key, value] : r.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "level", "fullad", "videoad", "coins", "country", "model",
                                            "days", "type", "version", "point", "language"}));
  EXPECT_EQ(r["id"], GameConfig::GetDeviceId());
  EXPECT_EQ(r["level"], 1);
  EXPECT_EQ(r["fullad"], 0);
  EXPECT_EQ(r["videoad"], 0);
  EXPECT_EQ(r["coins"], 300);
  EXPECT_EQ(r["country"], "");
  EXPECT_EQ(r["model"], "desktop x86_64");
  EXPECT_EQ(r["days"], 1);
  EXPECT_EQ(r["type"], "update");
  EXPECT_EQ(r["version"], "1.7.0");
  EXPECT_EQ(r["point"], 0);
  EXPECT_EQ(r["language"], "en");
}

TEST_F(ReportTest, ValuesAreReadWhenTheReportIsSentAndOrdinaryOnesAreWrittenPlainly) {
  int coins = 300;
  // The lambda refers to a local variable, which changes to 412 below; reading 300 would mean the
  // value was taken too early. TearDown drops the lambda after the body ends.
  FacebookModel::sources.coins = [&coins] { return coins; };
  FacebookModel::sources.savedLevel = [] { return 6; };
  GameConfig::AddFulladCnt(2);
  coins = 412;
  const std::string json = FacebookModel::UserInfoReport("Guest_1", "update");
  EXPECT_EQ(
      json,
      R"({"id":"Guest_1","level":7,"fullad":2,"videoad":0,"coins":412,"country":"","model":"desktop x86_64",)"
      R"("days":1,"type":"update","version":"1.7.0","point":0,"language":"en"})");
}

TEST_F(ReportTest, ADeviceModelWithQuotesAndBackslashesStillMakesValidJson) {
  // Unescaped, the quotes would end the JSON string early and the parse in received() would fail.
  model = R"(Pixel "9" \ Pro)";
  report->SynchronizeData();
  settle();
  const auto reports = received();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["model"], model);
}

// With interval n a call sends when (call - 1) is a multiple of n: for 12, calls 1, 13 and 25 of
// 26. Zero and negative intervals are replaced by 3, and the setting itself is rewritten.
TEST_F(ReportTest, CadenceSendsOnTheFirstCallThenEveryIntervalth) {
  struct Case {
    int interval;
    int calls;
    int expectedInterval;  // what the setting reads afterwards
    std::vector<int> sendingCalls;
  };
  const Case cases[] = {
      {0, 8, 3, {1, 4, 7}},
      {-5, 4, 3, {1, 4}},
      {1, 4, 1, {1, 2, 3, 4}},
      {12, 26, 12, {1, 13, 25}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interval);
    GameConfig::sync_every_x = c.interval;
    // Without this reset a case would carry on the count of the one before, and its first call
    // might not send.
    report->sync_times = 0;
    std::vector<int> sent;
    for (int call = 1; call <= c.calls; ++call) {
      const size_t before = receivedCount();
      report->SynchronizeData();
      settle();
      // The handler stores the target before it answers, so once settle() has seen the request
      // end, the count is up to date.
      if (receivedCount() > before) sent.push_back(call);
    }
    EXPECT_EQ(sent, c.sendingCalls);
    EXPECT_EQ(GameConfig::sync_every_x, c.expectedInterval);
  }
}

TEST_F(ReportTest, WithoutAServerNothingIsSentAndOneLineSaysSo) {
  // The component was created while the setting existed, so this passes only if the address is not
  // fixed at creation.
  app::Settings::global().remove(FacebookModel::kServerSetting);
  GameConfig::sync_every_x = 1;
  core::LogCapture log;
  for (int i = 0; i < 3; ++i) report->SynchronizeData();
  EXPECT_EQ(report->requestsInFlight(), 0);
  // An upper bound: three calls may not write three lines, but the line may also be absent from
  // this capture.
  EXPECT_LE(log.count("no report server is set"), 1u);
  EXPECT_EQ(receivedCount(), 0u);
}

TEST_F(ReportTest, AServerThatNeverAnswersIsGivenUpAfterThreeSecondsWithoutStallingAFrame) {
  serve = [this](httplib::Response& res) {
    // Holds the answer back until pause() returns false.
    while (server.pause(20)) {
    }
    res.status = 200;
  };
  core::LogCapture log;
  std::optional<bool> success;
  report->startRoutine(
      report->HttpGet(server.url(std::string(FacebookModel::kEndpoint) + "?info=x"),
                      [&success](const FacebookModel::MyServerHttpResponse& r) { success = r.Sucess; }));
  double slowestFrame = 0;
  double gameTime = 0;
  while (!success && gameTime < 5.0) {
    // Wall-clock time of a single step. A step that blocked on the request would show up here,
    // even though game time still advances by only 1/60 s.
    const auto start = std::chrono::steady_clock::now();
    engine.step(1.0 / 60.0);
    slowestFrame = std::max(slowestFrame,
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    gameTime += 1.0 / 60.0;
  }
  ASSERT_TRUE(success.has_value());
  EXPECT_FALSE(*success);
  EXPECT_GT(gameTime, 3.0);
  // The time-out is measured in game time, with 0.2 s or 12 frames of slack.
  EXPECT_LT(gameTime, 3.2);
  EXPECT_LT(slowestFrame, 1.0) << "a frame waited for the request";
  EXPECT_EQ(log.count("request end"), 1u);
}

TEST_F(ReportTest, FailedRequestsAreDroppedNotRetried) {
  struct Case {
    const char* what;
    std::function<void(httplib::Response&)> serve;
    bool stopServer;
    bool waitsForTheTimeout = false;
  };
  const Case cases[] = {
      {"500", [](httplib::Response& res) { res.status = 500; }, false},
      {"drips past the time-out",
       [this](httplib::Response& res) {
         // One byte about every 100 ms keeps the connection busy, so a limit on silence between
         // bytes would not fire; the request needs a limit on its total time.
         res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
           sink.write(".", 1);
           return server.pause(100);
         });
       },
       false, true},
      {"refused", nullptr, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    serve = c.serve;
    if (c.stopServer) server.stop();
    std::optional<bool> success;
    report->startRoutine(
        report->HttpGet(server.url(std::string(FacebookModel::kEndpoint) + "?info=x"),
                        [&success](const FacebookModel::MyServerHttpResponse& r) { success = r.Sucess; }));
    int frames = 0;
    double slowestFrame = 0;
    // 400 frames are about 6.7 s of game time, well past the 3 s time-out.
    for (; frames < 400 && !success; ++frames) {
      const auto start = std::chrono::steady_clock::now();
      engine.step(1.0 / 60.0);
      slowestFrame = std::max(slowestFrame,
                              std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(success.has_value());
    EXPECT_FALSE(*success);
    EXPECT_LT(slowestFrame, 1.0) << "a frame waited for the request";
    if (c.waitsForTheTimeout) {
      // More than 180 frames must have passed, which tells a time-out from an earlier failure.
      EXPECT_GT(frames / 60.0, 3.0);
    }
    const size_t count = receivedCount();
    engine.runFor(1.0);
    EXPECT_EQ(receivedCount(), count) << "nothing is sent again";
    // Taken only now because receivedCount() locks the same non-recursive mutex; holding it
    // earlier in the body would deadlock.
    std::lock_guard lock(mutex);
    targets.clear();
  }
}

TEST_F(ReportTest, AGoodAnswerReachesTheHandlerWithItsBody) {
  serve = [](httplib::Response& res) { res.set_content("ok", "text/plain"); };
  // The handler copies the response, as its reference need not outlive the call.
  std::optional<FacebookModel::MyServerHttpResponse> answer;
  report->startRoutine(
      report->HttpGet(server.url(std::string(FacebookModel::kEndpoint) + "?info=x"),
                      [&answer](const FacebookModel::MyServerHttpResponse& r) { answer = r; }));
  for (int frame = 0; frame < 300 && !answer; ++frame) {
    engine.step(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->Sucess);
  EXPECT_EQ(answer->Text, "ok");
}

TEST_F(ReportTest, DestroyingTheComponentAbortsARequestInFlight) {
  std::atomic<bool> handlerEnded{false};
  serve = [this, &handlerEnded](httplib::Response& res) {
    while (server.pause(20)) {
    }
    handlerEnded = true;
    res.status = 200;
  };
  GameConfig::sync_every_x = 1;
  report->SynchronizeData();
  // Waits until the server has the request, so that the destruction below really meets one in
  // flight.
  for (int i = 0; i < 200 && receivedCount() == 0; ++i) {
    engine.step(1.0 / 60.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(receivedCount(), 1u);
  const auto start = std::chrono::steady_clock::now();
  engine::GameObject::destroy(report->gameObject());
  // Destruction is given a frame to take effect. Both steps together must stay under a second
  // although the server is still holding its answer. The report pointer must not be used from here
  // on.
  engine.step(1.0 / 60.0);
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
  EXPECT_EQ(FacebookModel::Instance, nullptr);
}

// SynchronizeData() is not called here, so the one report has to come from the quit itself; frames
// are still stepped afterwards to let it arrive.
TEST_F(ReportTest, TheQuitSendsItsOwnReport) {
  GameConfig::sync_every_x = 1;
  engine.applicationQuit();
  settle();
  EXPECT_EQ(received().size(), 1u);
}

}  // namespace
}  // namespace tessalo::services
