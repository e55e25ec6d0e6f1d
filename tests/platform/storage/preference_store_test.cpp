#include "platform/storage/preference_store.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/private_folder.hpp"
#include "tests/platform/storage/temp_folder.hpp"

namespace tessalo::storage {
namespace {

namespace fs = std::filesystem;

class PreferenceStoreTest : public ::testing::Test {
 protected:
  testing::TempFolder temp;
  fs::path file = temp.path() / "prefs.json";

  void writeRaw(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
};

TEST_F(PreferenceStoreTest, ValuesSurviveAFlushAndReload) {
  const int ints[] = {0, -1, 300, INT_MAX, INT_MIN};
  const float floats[] = {0.0f, 0.1f, -3.5e20f, 1.0f / 3.0f, 1e-40f};
  const std::string texts[] = {"", "Guest_1234", "şğı ΛΈΞΗ", "quote \" back \\ new\nline", "tab\tend"};
  {
    PreferenceStore store(file);
    for (size_t i = 0; i < std::size(ints); ++i) store.setInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) store.setFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(texts); ++i) store.setString("t" + std::to_string(i), texts[i]);
    ASSERT_TRUE(store.flush());
  }
  PreferenceStore reloaded(file);
  for (size_t i = 0; i < std::size(ints); ++i)
    EXPECT_EQ(reloaded.getInt("i" + std::to_string(i), 7), ints[i]);
  for (size_t i = 0; i < std::size(floats); ++i) {
    EXPECT_EQ(reloaded.getFloat("f" + std::to_string(i), 7.0f), floats[i]) << i;
  }
  for (size_t i = 0; i < std::size(texts); ++i) {
    EXPECT_EQ(reloaded.getString("t" + std::to_string(i), "x"), texts[i]) << i;
  }
}

TEST_F(PreferenceStoreTest, TheFileIsAJsonObjectOfKeyToValue) {
  PreferenceStore store(file);
  store.setInt("level", 12);
  store.setFloat("volume", 0.5f);
  store.setString("countryCode", "de");
  ASSERT_TRUE(store.flush());
  const auto doc = nlohmann::json::parse(*readFile(file));
  EXPECT_EQ(doc, nlohmann::json::parse(R"({"level": 12, "volume": 0.5, "countryCode": "de"})"));
}

// One member per line in key order, indented by a tab, as the files of earlier versions were; a text
// that is not UTF-8 is written replaced rather than failing the flush.
TEST_F(PreferenceStoreTest, TheFileKeepsItsLayoutAndCopesWithBadText) {
  {
    PreferenceStore empty(file);
    empty.setInt("gone", 1);
    empty.deleteKey("gone");
    ASSERT_TRUE(empty.flush());
    EXPECT_EQ(*readFile(file), "{}");
  }
  PreferenceStore store(file);
  store.setString("name", "ok \xff\xfe end");
  store.setInt("level", 12);
  store.setFloat("volume", 0.1f);
  store.setString("quote", "a \"b\"\n");
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(*readFile(file),
            "{\n\t\"level\": 12,\n\t\"name\": \"ok \xEF\xBF\xBD\xEF\xBF\xBD end\",\n\t\"quote\": \"a \\\"b\\\"\\n\",\n"
            "\t\"volume\": 0.10000000149011612\n}");
}

// Many keys: a flush writes each once (it once took quadratic time), and all read back.
TEST_F(PreferenceStoreTest, ManyKeysFlushAndReadBack) {
  constexpr int kKeys = 20000;
  {
    PreferenceStore store(file);
    for (int i = 0; i < kKeys; ++i) store.setInt("key" + std::to_string(i), i);
    ASSERT_TRUE(store.flush());
  }
  PreferenceStore reloaded(file);
  for (int i = 0; i < kKeys; i += 997) EXPECT_EQ(reloaded.getInt("key" + std::to_string(i), -1), i);
  EXPECT_EQ(reloaded.getInt("key" + std::to_string(kKeys - 1), -1), kKeys - 1);
}

TEST_F(PreferenceStoreTest, DefaultsForMissingKeysAndOtherTypes) {
  PreferenceStore store(file);
  store.setInt("gold", 5);
  store.setString("name", "x");
  store.setFloat("speed", 2.0f);
  EXPECT_EQ(store.getInt("missing", 42), 42);
  EXPECT_EQ(store.getInt("name", 42), 42);
  EXPECT_EQ(store.getInt("speed", 42), 42);
  EXPECT_EQ(store.getFloat("gold", 1.5f), 1.5f);
  EXPECT_EQ(store.getString("gold", "dflt"), "dflt");
  EXPECT_EQ(store.getString("missing"), "");
  EXPECT_TRUE(store.hasKey("gold"));
  EXPECT_FALSE(store.hasKey("missing"));
  // A set of another type replaces the value and its type.
  store.setString("gold", "five");
  EXPECT_EQ(store.getInt("gold", -1), -1);
  EXPECT_EQ(store.getString("gold"), "five");
}

TEST_F(PreferenceStoreTest, DeletesReachTheFileAtTheNextFlush) {
  {
    PreferenceStore store(file);
    store.setInt("a", 1);
    store.setInt("b", 2);
    store.setInt("c", 3);
    ASSERT_TRUE(store.flush());
    store.deleteKey("a");
    EXPECT_FALSE(store.hasKey("a"));
    ASSERT_TRUE(store.flush());
  }
  {
    PreferenceStore store(file);
    EXPECT_FALSE(store.hasKey("a"));
    EXPECT_EQ(store.getInt("b"), 2);
    store.deleteAll();
    EXPECT_FALSE(store.hasKey("b"));
    ASSERT_TRUE(store.flush());
  }
  EXPECT_EQ(nlohmann::json::parse(*readFile(file)), nlohmann::json::object());
}

TEST_F(PreferenceStoreTest, UnflushedChangesAreNotOnDisk) {
  PreferenceStore store(file);
  store.setInt("level", 1);
  ASSERT_TRUE(store.flush());
  store.setInt("level", 2);
  EXPECT_EQ(PreferenceStore(file).getInt("level"), 1);
  store.reopen(file);
  EXPECT_EQ(store.getInt("level"), 1);
}

TEST_F(PreferenceStoreTest, ADamagedFileLoadsEmptyAndIsReplacedByTheNextFlush) {
  const std::string damaged[] = {"",     "{",  "{\"level\": 3", "[1, 2]",
                                 "null", "17", "\"text\"",      "\xFF\xFE\x00garbage"};
  for (const auto& text : damaged) {
    writeRaw(text);
    PreferenceStore store(file);
    EXPECT_FALSE(store.hasKey("level")) << text;
    store.setInt("level", 4);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(PreferenceStore(file).getInt("level"), 4);
  }
}

// A damaged file costs only what lies from the damage on: the members before it still read, the file
// is kept aside as it was, and the log says so. A value right at the damage may be cut short: it goes.
TEST_F(PreferenceStoreTest, ADamagedFileKeepsTheValuesBeforeTheDamageAndACopy) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> kept;
  };
  const Case cases[] = {
      {"a number out of range", R"({"gold": 500, "flags": "ab", "level": 1e400, "boosters": 3})", {"gold", "flags"}},
      {"cut after a number", R"({"gold": 500, "flags": "ab", "level": 12)", {"gold", "flags"}},
      {"cut inside a text", R"({"gold": 500, "name": "Gue)", {"gold"}},
      {"garbage after the object", R"({"gold": 500, "level": 12}})", {"gold", "level"}},
  };
  const fs::path aside = file.string() + ".damaged";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(aside);
    writeRaw(c.text);
    core::LogCapture log;
    PreferenceStore store(file);
    for (const char* key : {"gold", "flags", "level", "name", "boosters"}) {
      const bool expected = std::find(c.kept.begin(), c.kept.end(), key) != c.kept.end();
      EXPECT_EQ(store.hasKey(key), expected) << key;
    }
    EXPECT_EQ(store.getInt("gold"), 500);
    EXPECT_EQ(readFile(aside), c.text);
    EXPECT_TRUE(log.contains(core::LogLevel::Error, "damaged preference file")) << c.what;
    EXPECT_TRUE(log.contains(".damaged")) << c.what;
  }
  fs::remove(aside);
  writeRaw(R"({"gold": 500})");
  PreferenceStore whole(file);
  EXPECT_FALSE(fs::exists(aside));
}

TEST_F(PreferenceStoreTest, UnusableValuesAreDroppedAndTheRestKept) {
  writeRaw(R"({"level": 7, "flag": true, "none": null, "obj": {"a": 1}, "list": [1],
               "huge": 99999999999, "negative": -5, "volume": 0.25, "id": "Guest_x"})");
  PreferenceStore store(file);
  EXPECT_EQ(store.getInt("level"), 7);
  EXPECT_EQ(store.getInt("negative"), -5);
  EXPECT_EQ(store.getFloat("volume"), 0.25f);
  EXPECT_EQ(store.getString("id"), "Guest_x");
  for (const char* key : {"flag", "none", "obj", "list", "huge"}) EXPECT_FALSE(store.hasKey(key)) << key;
}

TEST_F(PreferenceStoreTest, AFailedFlushKeepsTheValuesAndRetries) {
  const fs::path blockedFolder = temp.path() / "blocked";
  std::ofstream(blockedFolder) << "a file where the folder should be";
  PreferenceStore store(blockedFolder / "prefs.json");
  store.setInt("gold", 10);
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(store.getInt("gold"), 10);
  fs::remove(blockedFolder);
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(PreferenceStore(blockedFolder / "prefs.json").getInt("gold"), 10);
}

TEST_F(PreferenceStoreTest, ThreadsReadWriteAndFlushTogether) {
  PreferenceStore store(file);
  constexpr int kThreads = 4;
  constexpr int kWrites = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&store, t] {
      const std::string key = "thread" + std::to_string(t);
      for (int i = 1; i <= kWrites; ++i) {
        store.setInt(key, i);
        EXPECT_EQ(store.getInt(key), i);
        store.hasKey("thread0");
        if (i % 50 == 0) {
          EXPECT_TRUE(store.flush());
        }
      }
    });
  }
  for (auto& th : threads) th.join();
  ASSERT_TRUE(store.flush());
  PreferenceStore reloaded(file);
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(reloaded.getInt("thread" + std::to_string(t)), kWrites);
}

TEST(PreferenceStoreCurrentTest, LivesInTheCurrentPrivateFolder) {
  testing::TempFolder temp;
  const fs::path saved = PrivateFolder::current().root();
  PrivateFolder::setCurrent(temp.path() / "one");
  PreferenceStore::current().setInt("level", 3);
  ASSERT_TRUE(PreferenceStore::current().flush());
  EXPECT_TRUE(fs::exists(temp.path() / "one" / "prefs.json"));

  PrivateFolder::setCurrent(temp.path() / "two");
  EXPECT_FALSE(PreferenceStore::current().hasKey("level"));
  PrivateFolder::setCurrent(temp.path() / "one");
  EXPECT_EQ(PreferenceStore::current().getInt("level"), 3);
  PrivateFolder::setCurrent(saved);
}

// A child process writes and flushes in a loop, each round one consistent version of every key, and
// is killed with SIGKILL at varying moments. The file must always hold one whole version.
TEST_F(PreferenceStoreTest, SurvivesAKillInTheMiddleOfAFlush) {
  constexpr int kKeys = 300;
  int lastVersion = 0;
  for (int round = 0; round < 12; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      PreferenceStore store(file);
      bool told = false;
      for (int version = store.getInt("version") + 1;; ++version) {
        store.setInt("version", version);
        for (int k = 0; k < kKeys; ++k) {
          store.setString("key" + std::to_string(k),
                          std::string(64, 'a' + version % 26) + std::to_string(version));
        }
        if (!store.flush()) ::_exit(3);
        if (!told) {
          told = ::write(ready[1], "r", 1) == 1;
        }
      }
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(300 + round * 450));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own, status " << status;

    const auto text = readFile(file);
    ASSERT_TRUE(text) << text.error();
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << "damaged after kill " << round;
    const int version = doc.at("version").get<int>();
    EXPECT_GT(version, lastVersion);
    ASSERT_EQ(doc.size(), static_cast<size_t>(kKeys + 1));
    const std::string expected = std::string(64, 'a' + version % 26) + std::to_string(version);
    for (int k = 0; k < kKeys; ++k)
      ASSERT_EQ(doc.at("key" + std::to_string(k)), expected) << round << " " << k;
    lastVersion = version;
  }
}

}  // namespace
}  // namespace tessalo::storage
