// The settings store: loading a JSON object, reads with defaults, wrong types, bad files, threads.
#include "platform/app/settings.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace tessalo::app {
namespace {

// Each default passed here differs from the stored value, so a match shows that the value came
// from the loaded text.
TEST(Settings, ReadsEachTypeAndFallsBackToTheDefault) {
  Settings s;
  // 18446744073709551615 is 2^64 - 1: the document still loads with it, and the limit shows up
  // later, when getInt reads it.
  ASSERT_TRUE(s.loadText(R"({"host": "http://127.0.0.1:8080", "fill": 0.8, "retries": 3, "on": true,
                              "units": ["a", "b"], "big": 18446744073709551615})"));
  EXPECT_EQ(s.getString("host", "none"), "http://127.0.0.1:8080");
  EXPECT_DOUBLE_EQ(s.getDouble("fill", 1.0), 0.8);
  EXPECT_DOUBLE_EQ(s.getDouble("retries", 1.0), 3.0);  // a whole number is a number
  EXPECT_EQ(s.getInt("retries", 0), 3);
  EXPECT_TRUE(s.getBool("on", false));
  // getJson returns compact text, so the space after the comma in the loaded array is gone.
  EXPECT_EQ(s.getJson("units"), R"(["a","b"])");
  EXPECT_TRUE(s.has("host"));

  EXPECT_EQ(s.getString("missing", "dflt"), "dflt");
  EXPECT_EQ(s.getInt("missing", 7), 7);
  EXPECT_FALSE(s.has("missing"));
  // getJson takes no default; a missing key gives an empty result that tests as false.
  EXPECT_FALSE(s.getJson("missing"));

  // Wrong types read as the default rather than as a converted guess.
  EXPECT_EQ(s.getString("retries", "dflt"), "dflt");
  // Truncating 0.8 would give 0 and rounding it would give 1, so 5 can come from the default
  // alone.
  EXPECT_EQ(s.getInt("fill", 5), 5);
  EXPECT_EQ(s.getInt("on", 5), 5);
  EXPECT_EQ(s.getInt("big", 5), 5);  // beyond a signed 64-bit number
  // A conversion of 3 to bool would give true, which is why the default here is false.
  EXPECT_FALSE(s.getBool("retries", false));
  EXPECT_DOUBLE_EQ(s.getDouble("host", 0.5), 0.5);
}

TEST(Settings, BadDocumentsAreRefusedAndKeepTheOldValues) {
  Settings s;
  ASSERT_TRUE(s.loadText(R"({"k": "kept"})"));
  // The list mixes broken syntax, valid JSON whose top level is not an object, and a number too
  // large for a double. One store goes through all of them, so a refusal that damaged it would
  // show at once.
  for (const char* bad : {"", "{", "[1, 2]", "\"text\"", "42", "{\"a\": 1e400}", "{\"a\": 1,}"}) {
    EXPECT_FALSE(s.loadText(bad)) << bad;
    EXPECT_EQ(s.getString("k", ""), "kept") << bad;
  }
}

TEST(Settings, LoadingReplacesEverything) {
  Settings s;
  // Set before the load, so that a load which merged into the old values would leave this key
  // behind.
  s.setInt("old", 1);
  ASSERT_TRUE(s.loadText(R"({"new": 2})"));
  EXPECT_FALSE(s.has("old"));
  EXPECT_EQ(s.getInt("new", 0), 2);
}

TEST(Settings, SetAndRemove) {
  Settings s;
  s.setString("a", "x");
  s.setDouble("b", 1.5);
  s.setBool("c", true);
  s.setInt("d", -4);
  EXPECT_EQ(s.getString("a", ""), "x");
  EXPECT_DOUBLE_EQ(s.getDouble("b", 0), 1.5);
  EXPECT_TRUE(s.getBool("c", false));
  EXPECT_EQ(s.getInt("d", 0), -4);
  s.remove("a");
  s.remove("never-there");
  EXPECT_FALSE(s.has("a"));
  s.clear();
  EXPECT_FALSE(s.has("b"));
}

TEST(Settings, LoadsFilesAndNamesTheFileInErrors) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // files.
  const auto dir = std::filesystem::temp_directory_path() / ("settings_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto good = dir / "good.json";
  const auto bad = dir / "bad.json";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before loadFile opens it.
  std::ofstream(good) << R"({"ad_unit": "ca-app-pub-0"})";
  std::ofstream(bad) << "{ not json";

  Settings s;
  EXPECT_TRUE(s.loadFile(good));
  EXPECT_EQ(s.getString("ad_unit", ""), "ca-app-pub-0");
  const core::Status badError = s.loadFile(bad);
  ASSERT_FALSE(badError);
  EXPECT_NE(badError.error().find("bad.json"), std::string::npos);
  const core::Status missing = s.loadFile(dir / "missing.json");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("cannot read"), std::string::npos);
  // Both failed loads came after the good one, and its values are still there.
  EXPECT_EQ(s.getString("ad_unit", ""), "ca-app-pub-0");
  std::filesystem::remove_all(dir);
}

TEST(Settings, ReadersAndWritersOnManyThreads) {
  Settings s;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&s, t] {
      for (int i = 0; i < 2000; ++i) {
        // Each thread writes a key of its own, so its values are predictable while all four
        // threads change the same store.
        s.setInt("k" + std::to_string(t), i);
        EXPECT_LE(s.getInt("k" + std::to_string(t), 0), i);
        (void)s.getString("shared", "");
      }
    });
  }
  for (auto& th : threads) th.join();
  for (int t = 0; t < 4; ++t) EXPECT_EQ(s.getInt("k" + std::to_string(t), 0), 1999);
}

}  // namespace
}  // namespace tessalo::app
