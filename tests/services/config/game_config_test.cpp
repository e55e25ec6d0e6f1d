/*
 * Tests how the game's settings are read from JSON, fetched from a server, cached and backed by a
 * built-in copy, and how values such as the device id are saved. A good answer first replaces the
 * cache file; then the cache, or failing that the built-in resource, is parsed into the static
 * members of GameConfig. In the fetch tests a request takes real time, while the delays of the
 * step around it pass only when the engine is stepped. Settings and folders are process-wide, so
 * the fixtures swap in fresh ones and put the old ones back.
 */
#include "services/config/game_config.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <thread>

#include "platform/app/settings.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/resources/resource_folder.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/storage/private_folder.hpp"
#include "services/config/online_config.hpp"
#include "tests/platform/net/loopback_server.hpp"
#include "tests/platform/storage/temp_folder.hpp"

namespace tessalo::services {
namespace {

namespace fs = std::filesystem;

// Every test gets fresh settings, a fresh private folder and the real built-in "Config" resource.
class ConfigFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    savedData_ = storage::PrivateFolder::current().root();
    savedResources_ = resources::ResourceFolder::current().root();
    storage::PrivateFolder::setCurrent(temp.path() / "data");
    // Points at the source tree, so the tests read the resource itself and not a copy.
    resources::ResourceFolder::setCurrent(fs::path(TESSALO_SOURCE_DIR) / "resources");
    // An address left behind would make a test that expects no server send a request.
    app::Settings::global().remove(GameConfig::kServerSetting);
    GameConfig::ResetSettings();
  }
  void TearDown() override {
    storage::PrivateFolder::setCurrent(savedData_);
    resources::ResourceFolder::setCurrent(savedResources_);
    app::Settings::global().remove(GameConfig::kServerSetting);
    GameConfig::ResetSettings();
  }

  // Feeds a document straight to the rules, without file or request. A failed ASSERT leaves only
  // this helper; the calling test goes on with the settings it had.
  static void apply(const std::string& json) {
    const auto doc = OnlineConfig::parse(json);
    ASSERT_TRUE(doc.has_value()) << json;
    GameConfig::Apply(*doc);
  }

  core::Result<std::string> cache() const {
    // The path is spelt out instead of going through PrivateFolder and kCacheFile, so the file's
    // name and place are checked too. A missing file gives a result without a value.
    return storage::readFile(temp.path() / "data" / "config_online.json");
  }
  void writeCache(const std::string& text) const {
    ASSERT_TRUE(storage::PrivateFolder::current().writeAll(GameConfig::kCacheFile, text));
  }

  storage::testing::TempFolder temp;

 private:
  fs::path savedData_;
  fs::path savedResources_;
};

using GameConfigRulesTest = ConfigFixture;

TEST_F(GameConfigRulesTest, MissingKeysReadTheirGuardDefaults) {
  // Set by hand so that the last check can tell a value left alone from one overwritten with 0.
  GameConfig::interad_delay = 2;
  apply("{}");
  for (const int value :
       {GameConfig::init_coins, GameConfig::hint_coins, GameConfig::hint2_coins, GameConfig::shuffle_coins,
        GameConfig::init_boostcnt, GameConfig::star_coins, GameConfig::video_reward_coins,
        GameConfig::chapter_reward_coins, GameConfig::sync_every_x, GameConfig::after_level,
        GameConfig::every_level, GameConfig::after_level_every_one}) {
    EXPECT_EQ(value, 0);
  }
  EXPECT_TRUE(GameConfig::review_level.empty());
  // A missing main id is null, while the ids of the groups below read as an empty string. Code
  // that tests for only one of the two forms would miss the other.
  EXPECT_EQ(GameConfig::banner_id, std::nullopt);
  EXPECT_EQ(GameConfig::full_id, std::nullopt);
  EXPECT_EQ(GameConfig::reward_id, std::nullopt);
  for (const auto* id :
       {&GameConfig::fb_banner_id, &GameConfig::fb_full_id, &GameConfig::fb_reward_id,
        &GameConfig::high_admob_banner_id, &GameConfig::high_admob_full_id, &GameConfig::high_admob_reward_id,
        &GameConfig::high_fb_banner_id, &GameConfig::high_fb_full_id, &GameConfig::high_fb_reward_id}) {
    EXPECT_EQ(*id, std::string());
  }
  EXPECT_TRUE(GameConfig::admob_banner_first && GameConfig::admob_full_first &&
              GameConfig::admob_reward_first);
  // Read only when present: the values from before stay.
  EXPECT_EQ(GameConfig::update_package, "com.vkd.tessalo.bubble.parts");
  EXPECT_TRUE(GameConfig::update_versions.empty());
  EXPECT_EQ(GameConfig::interad_delay, 2);
}

TEST_F(GameConfigRulesTest, GroupsOfKeysAreTakenWholeOrNotAtAll) {
  // fb_reward_id is missing, so the two ids that are present are thrown away as well.
  apply(R"({"fb_banner_id": "fb-b", "fb_full_id": "fb-f"})");
  EXPECT_EQ(GameConfig::fb_banner_id, "");
  EXPECT_EQ(GameConfig::fb_full_id, "");
  EXPECT_EQ(GameConfig::fb_reward_id, "");

  apply(R"({"fb_banner_id": "fb-b", "fb_full_id": "fb-f", "fb_reward_id": "fb-r"})");
  EXPECT_EQ(GameConfig::fb_banner_id, "fb-b");
  EXPECT_EQ(GameConfig::fb_reward_id, "fb-r");

  // The six high ids form one group across both networks: five of them give nothing, even though
  // the first network's three are complete.
  apply(R"({"high_admob_banner_id": "a", "high_admob_full_id": "b", "high_admob_reward_id": "c",
            "high_fb_banner_id": "d", "high_fb_full_id": "e"})");
  EXPECT_EQ(GameConfig::high_admob_banner_id, "");
  EXPECT_EQ(GameConfig::high_fb_full_id, "");
  apply(R"({"high_admob_banner_id": "a", "high_admob_full_id": "b", "high_admob_reward_id": "c",
            "high_fb_banner_id": "d", "high_fb_full_id": "e", "high_fb_reward_id": "f"})");
  EXPECT_EQ(GameConfig::high_admob_banner_id, "a");
  EXPECT_EQ(GameConfig::high_fb_reward_id, "f");
}

TEST_F(GameConfigRulesTest, AdNetworkOrderFlags) {
  struct Case {
    const char* json;
    bool banner, full, reward;
  };
  // The flags are read only together, so the first row, without admob_full_first, gives true
  // throughout despite its zeros. Otherwise a flag is true when its whole number is above 0: the
  // text 1 and the number 2 pass, 0 and -1 do not. The values true and 1.0 are not whole numbers
  // to this reader and count as 0.
  const Case cases[] = {
      {R"({"admob_banner_first": 0, "admob_reward_first": 0})", true, true, true},
      {R"({"admob_banner_first": "1", "admob_full_first": 0, "admob_reward_first": 2})", true, false, true},
      {R"({"admob_banner_first": true, "admob_full_first": 1.0, "admob_reward_first": -1})", false, false,
       false},
  };
  for (const auto& c : cases) {
    apply(c.json);
    EXPECT_EQ(GameConfig::admob_banner_first, c.banner) << c.json;
    EXPECT_EQ(GameConfig::admob_full_first, c.full) << c.json;
    EXPECT_EQ(GameConfig::admob_reward_first, c.reward) << c.json;
  }
}

TEST_F(GameConfigRulesTest, TheUpdatePromptIsReadOnlyWithItsVersions) {
  // update_versions is missing, so nothing of the prompt is read and even the package name stays
  // at its old value.
  apply(R"({"update_type": 2, "update_times": 3, "update_package": "com.other"})");
  EXPECT_EQ(GameConfig::update_type, 0);
  EXPECT_EQ(GameConfig::update_times, 0);
  EXPECT_EQ(GameConfig::update_package, "com.vkd.tessalo.bubble.parts");

  // Now the group is read. The absent package key becomes null instead of keeping its value, and
  // the list is split at commas, with the space before 70 accepted and x turned into 0.
  apply(R"({"update_type": 2, "update_times": "3", "update_versions": "68, 70,x"})");
  EXPECT_EQ(GameConfig::update_type, 2);
  EXPECT_EQ(GameConfig::update_times, 3);
  EXPECT_EQ(GameConfig::update_package, std::nullopt);
  EXPECT_EQ(GameConfig::update_versions, (std::vector<int>{68, 70, 0}));
}

TEST_F(GameConfigRulesTest, OddValuesReadAsTheRulesSay) {
  apply(
      R"({"after_level": 4.0, "sync_every_x": "12", "review_level": [5, "7", 4.0], "interad_delay": true})");
  // 4.0 reads as 0 although its value is whole, and in a list such an entry keeps its place as 0.
  // interad_delay keeps its old value only when its key is missing; here it is present, so true
  // overwrites it with 0.
  EXPECT_EQ(GameConfig::after_level, 0);
  EXPECT_EQ(GameConfig::sync_every_x, 12);
  EXPECT_EQ(GameConfig::review_level, (std::vector<int>{5, 7, 0}));
  EXPECT_EQ(GameConfig::interad_delay, 0);

  GameConfig::ResetSettings();
  apply(R"({"review_level": "5", "init_coins": 10})");  // not a list: nothing added, the rest still read
  EXPECT_TRUE(GameConfig::review_level.empty());
  EXPECT_EQ(GameConfig::init_coins, 10);
}

// The built-in resource must carry every key with its built-in value: after parsing, a key it lacked
// would read 0 or nothing.
TEST_F(GameConfigRulesTest, TheBuiltInResourceKeepsTheBuiltInValues) {
  const auto text = resources::ResourceFolder::current().loadText(GameConfig::kBuiltInResource);
  ASSERT_TRUE(text.has_value());
  apply(*text);
  // make_tuple copies the values, which the reset below then cannot change. A tuple of references
  // would compare the settings with themselves and pass whatever the resource held.
  const auto parsed = std::make_tuple(
      GameConfig::init_coins, GameConfig::hint_coins, GameConfig::hint2_coins, GameConfig::shuffle_coins,
      GameConfig::init_boostcnt, GameConfig::star_coins, GameConfig::video_reward_coins,
      GameConfig::chapter_reward_coins, GameConfig::sync_every_x, GameConfig::review_level,
      GameConfig::after_level, GameConfig::every_level, GameConfig::after_level_every_one,
      GameConfig::banner_id, GameConfig::full_id, GameConfig::reward_id, GameConfig::fb_banner_id,
      GameConfig::fb_full_id, GameConfig::fb_reward_id, GameConfig::admob_banner_first,
      GameConfig::admob_full_first, GameConfig::admob_reward_first, GameConfig::high_admob_banner_id,
      GameConfig::high_admob_full_id, GameConfig::high_admob_reward_id, GameConfig::high_fb_banner_id,
      GameConfig::high_fb_full_id, GameConfig::high_fb_reward_id, GameConfig::update_type,
      GameConfig::update_times, GameConfig::update_package, GameConfig::update_versions,
      GameConfig::interad_delay);
  GameConfig::ResetSettings();
  // The order must match the tuple above field by field, and a new setting has to be added to both
  // or it goes unchecked.
  const auto builtIn = std::make_tuple(
      GameConfig::init_coins, GameConfig::hint_coins, GameConfig::hint2_coins, GameConfig::shuffle_coins,
      GameConfig::init_boostcnt, GameConfig::star_coins, GameConfig::video_reward_coins,
      GameConfig::chapter_reward_coins, GameConfig::sync_every_x, GameConfig::review_level,
      GameConfig::after_level, GameConfig::every_level, GameConfig::after_level_every_one,
      GameConfig::banner_id, GameConfig::full_id, GameConfig::reward_id, GameConfig::fb_banner_id,
      GameConfig::fb_full_id, GameConfig::fb_reward_id, GameConfig::admob_banner_first,
      GameConfig::admob_full_first, GameConfig::admob_reward_first, GameConfig::high_admob_banner_id,
      GameConfig::high_admob_full_id, GameConfig::high_admob_reward_id, GameConfig::high_fb_banner_id,
      GameConfig::high_fb_full_id, GameConfig::high_fb_reward_id, GameConfig::update_type,
      GameConfig::update_times, GameConfig::update_package, GameConfig::update_versions,
      GameConfig::interad_delay);
  EXPECT_TRUE(parsed == builtIn);
  // The comparison would still pass if the resource and the built-in values were changed alike;
  // these two numbers would not.
  EXPECT_EQ(GameConfig::init_coins, 300);
  EXPECT_EQ(GameConfig::after_level_every_one, 30);
}

// ---- the fetch, on a hand-stepped engine clock against a real loopback server ----

class GameConfigFetchTest : public ConfigFixture {
 protected:
  void SetUp() override {
    ConfigFixture::SetUp();
    server.routes().Get("/tessalo.json", [this](const httplib::Request& req, httplib::Response& res) {
      // handler is looked up when a request comes in, so a test can set it after the server has
      // started. It runs on a server thread, so what it shares with the test must allow for that.
      if (handler) handler(req, res);
    });
    server.start();
    config = engine::GameObject::create("GameConfig")->addComponent<GameConfig>();
    config->onInitCompleted += [this] { events.push_back("init"); };
    config->onFetchFinished += [this] { events.push_back("finished"); };
    config->downloadCompleted += [this] { events.push_back("completed"); };
    config->downloadFailed += [this] { events.push_back("failed"); };
  }

  // Until this is called no address is set and the fetch goes straight to the local copies. The
  // setting holds the base address; the request arrives at /tessalo.json.
  void useServer() { app::Settings::global().setString(GameConfig::kServerSetting, server.url("")); }

  // The request runs in real time while the engine clock stands still; this waits for it to end.
  void waitForAnswer() {
    // Real time, not engine time: stepping the engine here could let the step's time-out fire. The
    // limit turns a request that hangs into a failure.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (config->requestPending() && std::chrono::steady_clock::now() < limit) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(config->requestPending()) << "the request never ended";
  }

  // However the request ended, the settings are parsed once and then the step reports its end, as
  // the last two events. The size is asserted before the index is used, since size() - 2 on a
  // shorter list would wrap round.
  void expectOneParseThenFinish() {
    ASSERT_TRUE(config->fetchFinished());
    EXPECT_TRUE(config->Ready);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(std::count(events.begin(), events.end(), "init"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "finished"), 1);
    EXPECT_EQ(events[events.size() - 2], "init");
    EXPECT_EQ(events.back(), "finished");
  }

  engine::Engine engine;
  net::testing::LoopbackServer server;
  std::function<void(const httplib::Request&, httplib::Response&)> handler;
  GameConfig* config = nullptr;
  std::vector<std::string> events;
};

TEST_F(GameConfigFetchTest, OnlyAGoodAnswerReplacesTheCache) {
  const std::string good = R"({"init_coins": 777, "hint_coins": 60})";
  struct Case {
    const char* what;
    std::function<void(const httplib::Request&, httplib::Response&)> serve;
    bool cached;
  };
  const Case cases[] = {
      {"good document", [&](auto&, auto& res) { res.set_content(good, "application/json"); }, true},
      {"404 with a document",
       [&](auto&, auto& res) {
         // The body by itself would be accepted, so this row shows that the status counts too.
         res.status = 404;
         res.set_content(good, "application/json");
       },
       false},
      {"500", [](auto&, auto& res) { res.status = 500; }, false},
      {"not JSON", [](auto&, auto& res) { res.set_content("<html>sign in first</html>", "text/html"); },
       false},
      {"JSON but not an object", [](auto&, auto& res) { res.set_content("[777]", "application/json"); },
       false},
      {"cut-short body",
       [](auto&, auto& res) {
         // 200 bytes are promised, 18 are sent, and false breaks the transfer off, so the answer
         // ends short of its length.
         res.set_content_provider(200, "application/json", [](size_t, size_t, httplib::DataSink& sink) {
           sink.write("{\"init_coins\": 777", 18);
           return false;
         });
       },
       false},
      {"slow drip past the time-out",
       [this](auto&, auto& res) {
         // A byte arrives about every 50 ms, so the connection is never silent for long; only a
         // limit on the whole request can end this one.
         res.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
           sink.write(" ", 1);
           return server.pause(50);
         });
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameConfig::ResetSettings();
    // An older copy with another value: 111 afterwards means that the bad answer neither replaced
    // the file nor was parsed.
    writeCache(R"({"init_coins": 111})");
    events.clear();
    config = engine::GameObject::create("GameConfig")->addComponent<GameConfig>();
    // Also bounds the request in real time: waitForAnswer does not step the engine, yet the slow
    // drip has to end while it waits.
    config->timeout = 0.5f;
    config->onInitCompleted += [this] { events.push_back("init"); };
    config->onFetchFinished += [this] { events.push_back("finished"); };
    config->downloadCompleted += [this] { events.push_back("completed"); };
    config->downloadFailed += [this] { events.push_back("failed"); };
    handler = c.serve;
    useServer();

    config->TryFetchConfigFileWithInit();
    waitForAnswer();
    engine.runFor(0.05);
    EXPECT_FALSE(config->fetchFinished());  // the answer is parsed 0.1 s after it arrives
    engine.runFor(0.1);
    expectOneParseThenFinish();
    EXPECT_EQ(events.front(), c.cached ? "completed" : "failed");
    EXPECT_EQ(cache(), c.cached ? good : R"({"init_coins": 111})");
    EXPECT_EQ(GameConfig::init_coins, c.cached ? 777 : 111);
    // The old cache has no hint_coins, so 0 shows that the cache was parsed by itself and not
    // filled up from the built-in values.
    EXPECT_EQ(GameConfig::hint_coins, c.cached ? 60 : 0);

    engine.runFor(5.0);  // the cancelled time-out never runs
    EXPECT_EQ(std::count(events.begin(), events.end(), "finished"), 1);
    engine::GameObject::destroy(config->gameObject());
    // The frame lets the destruction finish before the next row makes its component.
    engine.runFrames(1);
  }
}

TEST_F(GameConfigFetchTest, TheTimeOutParsesTheCacheAndEndsTheRequest) {
  writeCache(R"({"init_coins": 111})");
  handler = [this](auto&, auto& res) {
    server.pause(20000);
    res.set_content(R"({"init_coins": 999})", "application/json");
  };
  useServer();
  config->TryFetchConfigFileWithInit();
  engine.runFor(2.95);
  EXPECT_FALSE(config->fetchFinished());
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(config->requestPending());
  // The clock is now at 3.05 s. A time-out parses at once: with the 0.1 s that follows an answer,
  // the step would end only at 3.1 s.
  engine.runFor(0.1);
  expectOneParseThenFinish();
  EXPECT_EQ(events.front(), "failed");
  // False after a time-out, although a step without a server sets it to true while reporting a
  // failure. It is therefore no sign that a document was downloaded.
  EXPECT_FALSE(config->downloadComplete);
  EXPECT_FALSE(config->requestPending());  // aborted, not left running
  EXPECT_EQ(GameConfig::init_coins, 111);
  engine.runFor(5.0);
  EXPECT_EQ(events.size(), 3u);
  EXPECT_EQ(cache(), R"({"init_coins": 111})");
}

TEST_F(GameConfigFetchTest, AnAnswerJustBeforeTheTimeOutIsCachedAndParsed) {
  std::atomic<bool> release{false};
  handler = [&](auto&, auto& res) {
    // Holds the answer back until the test sets release, which is atomic because this loop reads
    // it on a server thread. A false from pause ends the wait as well.
    while (!release && server.pause(5)) {
    }
    res.set_content(R"({"init_coins": 555})", "application/json");
  };
  useServer();
  config->TryFetchConfigFileWithInit();
  // 0.1 s before the time-out, and the engine clock stays there while waitForAnswer runs.
  engine.runFor(2.9);
  release = true;
  waitForAnswer();
  engine.runFrames(1);  // the routine sees the answer and cancels the time-out
  EXPECT_TRUE(config->downloadComplete);
  engine.runFor(0.05);
  EXPECT_FALSE(config->fetchFinished());
  // This takes the clock past 3 s, where a time-out still in place would parse a second time and
  // break the count of one.
  engine.runFor(0.1);
  expectOneParseThenFinish();
  EXPECT_EQ(GameConfig::init_coins, 555);
  EXPECT_EQ(cache(), R"({"init_coins": 555})");
  engine.runFor(3.0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "finished"), 1);
}

TEST_F(GameConfigFetchTest, WithoutAServerTheStepEndsAtOnceOnTheBuiltInCopy) {
  // Differs from the built-in 300, so the 300 below must come from parsing.
  GameConfig::init_coins = -1;
  config->TryFetchConfigFileWithInit();
  // Set inside the call, before the engine has taken a step. The parse still waits its 0.1 s, so a
  // listener added right after the call does not miss the end, though it does miss the failed
  // event.
  EXPECT_TRUE(config->downloadComplete);
  EXPECT_FALSE(config->fetchFinished());
  engine.runFor(0.12);
  expectOneParseThenFinish();
  EXPECT_EQ(events.front(), "failed");
  EXPECT_EQ(GameConfig::init_coins, 300);
  // The built-in copy is parsed but not written out as a cache.
  EXPECT_FALSE(cache());
  engine.runFor(5.0);
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(GameConfigFetchTest, TheInstanceIsTheLiveComponent) {
  EXPECT_EQ(GameConfig::Instance, config);
  engine::GameObject::destroy(config->gameObject());
  engine.runFrames(1);
  // Cleared, so code that reads Instance gets null and not a pointer to a destroyed component.
  EXPECT_EQ(GameConfig::Instance, nullptr);
}

TEST_F(GameConfigFetchTest, ABrokenCacheOrResourceNeverStopsTheStart) {
  struct Case {
    const char* what;
    const char* cacheText;  // nullptr: no cache
    bool withBuiltIn;       // the "Config" resource is found
    int expectedInitCoins;
  };
  // A damaged, empty or wrongly shaped cache counts like none, and the built-in copy is parsed.
  // When that is missing too, the values already in place stay, and the step still reports its
  // end.
  const Case cases[] = {
      {"damaged cache", "{\"init_coins\": ", true, 300}, {"empty cache", "", true, 300},
      {"cache that is a list", "[1]", true, 300},        {"damaged cache, no resource", "{", false, -5},
      {"no cache, no resource", nullptr, false, -5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameConfig::ResetSettings();
    // Takes away the cache of the row before. The first row has none, so removing a missing file
    // has to count as success.
    ASSERT_TRUE(storage::PrivateFolder::current().remove(GameConfig::kCacheFile));
    if (c.cacheText) writeCache(c.cacheText);
    resources::ResourceFolder::setCurrent(c.withBuiltIn ? fs::path(TESSALO_SOURCE_DIR) / "resources"
                                                        : temp.path() / "no-resources");
    events.clear();
    config = engine::GameObject::create("GameConfig")->addComponent<GameConfig>();
    config->onInitCompleted += [this] { events.push_back("init"); };
    config->onFetchFinished += [this] { events.push_back("finished"); };
    GameConfig::init_coins = -5;  // stands for the values compiled in
    config->TryFetchConfigFileWithInit();
    engine.runFor(0.2);
    expectOneParseThenFinish();
    EXPECT_EQ(GameConfig::init_coins, c.expectedInitCoins);
    engine::GameObject::destroy(config->gameObject());
    engine.runFrames(1);
  }
}

std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// The configuration in use goes to the log at each start: whole when it is of the usual size, by its
// start and size when it is large, so a huge document never floods the log.
TEST_F(GameConfigFetchTest, TheLogShowsTheConfigurationWithinABound) {
  struct Case {
    const char* what;
    std::string cache;
    bool whole;
  };
  // In the last row the opening takes 9 bytes and the run of x 2030, so the two-byte letters start
  // at odd offsets from 2039 on. A cut at an even offset there, such as 2048, would split the
  // letter stored at 2047 and 2048.
  const Case cases[] = {
      {"usual", R"({"init_coins":777})", true},
      {"large", R"({"init_coins":777,"note":")" + std::string(4u << 20, 'x') + R"("})", false},
      {"large with a letter across the cut", R"({"note":")" + std::string(2030, 'x') + repeat("\xC3\xA9", 100) + "\"}",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeCache(c.cache);
    core::LogCapture log;
    // Init parses directly, without the fetch step, so the log line is there when it returns.
    config->Init();
    std::string line;
    for (const auto& record : log.records())
      if (record.tag == "GameConfig" && record.message.starts_with("{")) line = record.message;
    ASSERT_FALSE(line.empty());
    if (c.whole) {
      EXPECT_EQ(line, c.cache);
    } else {
      // The limit includes the note about the size at the end, and it holds for the 4 MiB document
      // as well.
      EXPECT_LT(line.size(), 2200u);
      const std::size_t end = line.find("... (");
      ASSERT_NE(end, std::string::npos);
      EXPECT_NE(line.find(std::to_string(c.cache.size()) + " bytes in all)", end), std::string::npos);
      // Cut between letters: the last byte kept is not the first of a two-byte letter.
      EXPECT_NE(static_cast<unsigned char>(line[end - 1]), 0xC3u);
    }
  }
}

TEST_F(GameConfigFetchTest, AnUnwritableCacheStillEndsTheStep) {
  // A file where the private folder should be: nothing can be written there.
  fs::remove_all(temp.path() / "data");
  // The stream is a temporary that closes at the end of this statement, so the file is in place
  // before the fetch starts.
  std::ofstream(temp.path() / "data") << "not a folder";
  handler = [](auto&, auto& res) { res.set_content(R"({"init_coins": 777})", "application/json"); };
  useServer();
  config->TryFetchConfigFileWithInit();
  waitForAnswer();
  engine.runFor(0.2);
  expectOneParseThenFinish();
  EXPECT_EQ(events.front(), "failed");
  // Not 777: a good answer is used only by way of the cache file, so one that cannot be saved
  // counts as failed.
  EXPECT_EQ(GameConfig::init_coins, 300);
}

// ---- saved values ----

class GameConfigSavedTest : public ConfigFixture {
 protected:
  void setDay(int year, int month, int day) {
    engine.manualClock()->setLocalTime(engine::normalizedDateTime(year, month, day, 12));
  }
  // Opens a second store on the same file, which sees what was flushed and not what the current
  // store only holds in memory.
  storage::PreferenceStore reloaded() const {
    return storage::PreferenceStore(temp.path() / "data" / "prefs.json");
  }

  engine::Engine engine;
};

TEST_F(GameConfigSavedTest, DaysPlayedCountEachNewDayOfTheYear) {
  struct Step {
    int year, month, day;
    int expected;
  };
  // A call compares today's day of the year with the saved one and adds 1 when they differ. The
  // size of the gap does not matter: from 10 February to 31 December the count goes from 2 to 3.
  const Step steps[] = {
      {2026, 2, 9, 1},                       // the first call ever
      {2026, 2, 9, 1},                       // the same day
      {2026, 2, 10, 2},                      // the next day
      {2026, 12, 31, 3}, {2027, 12, 31, 3},  // day 365 again, a year later: the year is not kept
      {2028, 1, 1, 4},
  };
  for (const auto& s : steps) {
    setDay(s.year, s.month, s.day);
    EXPECT_EQ(GameConfig::GetUserDays(), s.expected) << s.year << "-" << s.month << "-" << s.day;
  }
  EXPECT_EQ(storage::PreferenceStore::current().getInt(GameConfig::kLastDayKey), 1);
}

TEST_F(GameConfigSavedTest, AdCountersAddUpAndAreFlushed) {
  EXPECT_EQ(GameConfig::GetFulladCnt(), 0);
  GameConfig::AddFulladCnt(1);
  GameConfig::AddFulladCnt(1);
  GameConfig::AddVideoadCnt(3);
  EXPECT_EQ(GameConfig::GetFulladCnt(), 2);
  EXPECT_EQ(GameConfig::GetVideoadCnt(), 3);
  // The test itself flushes nothing, so the adding must have written the file.
  EXPECT_EQ(reloaded().getInt(GameConfig::kFulladCntKey), 2);
  EXPECT_EQ(reloaded().getInt(GameConfig::kVideoadCntKey), 3);
}

TEST_F(GameConfigSavedTest, CountryCodes) {
  EXPECT_EQ(GameConfig::TryGetCountryCode(), "");
  EXPECT_EQ(GameConfig::GetISOCountryCode(), "");
  // The saved code serves TryGetCountryCode and CountryCode. GetISOCountryCode asks the network
  // source instead, which is why it answers tr below while de is saved.
  storage::PreferenceStore::current().setString(GameConfig::kCountryCodeKey, "de");
  EXPECT_EQ(GameConfig::TryGetCountryCode(), "de");
  EXPECT_EQ(GameConfig::CountryCode(), "de");
  // The source is a static member, so it is kept here and put back at the end for later tests.
  const auto saved = GameConfig::networkCountrySource;
  GameConfig::networkCountrySource = [] { return std::string("tr"); };
  EXPECT_EQ(GameConfig::GetISOCountryCode(), "tr");
  GameConfig::networkCountrySource = []() -> std::string { throw std::runtime_error("no telephony"); };
  EXPECT_EQ(GameConfig::GetISOCountryCode(), "");
  GameConfig::networkCountrySource = saved;
}

TEST_F(GameConfigSavedTest, DeviceIds) {
  // A random UUID of version 4 in lower case: the 4 and the [89ab] are its version and variant
  // marks.
  const std::regex randomId("^Guest_[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
  const auto savedSource = GameConfig::buildInfoSource;
  auto& prefs = storage::PreferenceStore::current();

  // The desktop: no serial, so a random id, kept and flushed.
  const std::string first = GameConfig::GetDeviceId();
  EXPECT_TRUE(std::regex_match(first, randomId)) << first;
  EXPECT_EQ(GameConfig::GetDeviceId(), first);
  EXPECT_EQ(reloaded().getString(GameConfig::kDeviceIdKey), first);

  // A saved id of 10 characters or fewer is replaced; a longer one is kept whatever it holds.
  prefs.setString(GameConfig::kDeviceIdKey, "Guest_1234");
  // Guest_1234 has exactly 10 characters, the longest that is still replaced.
  EXPECT_NE(GameConfig::GetDeviceId(), "Guest_1234");
  prefs.setString(GameConfig::kDeviceIdKey, "Guest_12345");
  EXPECT_EQ(GameConfig::GetDeviceId(), "Guest_12345");

  // The first seven texts give digits by their lengths 7, 5, 6, 4, 7, 1 and 7; with 35 in front
  // that makes 357564717. The eighth text is the serial.
  DeviceBuildInfo phone{"msm8953", "Nokia", "x86_64",  "oryx",
                        "Samsung", "X",     "product", "polygenelubricants"};
  // Captured by reference, so the shorter serial set further down reaches the source too. The
  // source must be put back before phone goes out of scope.
  GameConfig::buildInfoSource = [&phone] { return phone; };
  prefs.deleteKey(GameConfig::kDeviceIdKey);
  // Digits "357564717" hash to 0xc639685f and the serial to 0x80000000, both negative: widened with
  // their sign.
  EXPECT_EQ(GameConfig::GetDeviceId(), "Guest_ffffffff-c639-685f-ffff-ffff80000000");

  phone.serial = "1234567";  // too short: random
  prefs.deleteKey(GameConfig::kDeviceIdKey);
  const std::string shortSerial = GameConfig::GetDeviceId();
  EXPECT_TRUE(std::regex_match(shortSerial, randomId)) << shortSerial;
  GameConfig::buildInfoSource = savedSource;
}

TEST(DeviceIdTest, TextHashMatchesTheUsualStringHash) {
  struct Case {
    const char* text;
    std::int32_t hash;
  };
  // The hash starts at 0 and becomes 31 x hash + unit for each UTF-16 unit, wrapping at 32 bits.
  // For abc: 97, then 3007 + 98 = 3105, then 96255 + 99 = 96354. The last row has the units 55357
  // and 56832, and 31 x 55357 + 56832 = 1772899. Hashing UTF-8 bytes instead would change the ids
  // of phones whose texts are not plain ASCII.
  const Case cases[] = {
      {"", 0},
      {"abc", 96354},
      {"hello", 99162322},
      {"polygenelubricants", INT32_MIN},
      {"350000000", 1259279758},
      {"ğ", 287},
      {"😀", 1772899},  // one code point, two UTF-16 units
  };
  for (const auto& c : cases) EXPECT_EQ(textHash32(c.text), c.hash) << c.text;
  // The leading 0 must stay: groups are padded to their full width, 8-4-4 from the first number
  // and 4-12 from the second.
  EXPECT_EQ(uuidText(0x0123456789abcdefull, 0xfedcba9876543210ull), "01234567-89ab-cdef-fedc-ba9876543210");
  // 35 followed by a length of 0 for each of the seven empty texts.
  EXPECT_EQ(buildDigits({}), "350000000");
}

}  // namespace
}  // namespace tessalo::services
