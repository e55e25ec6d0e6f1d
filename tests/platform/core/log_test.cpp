// The log: tags taken from a message's marker, levels, capture, and writers on several threads.
#include "platform/core/log.hpp"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace tessalo::core {
namespace {

TEST(LogTest, AMessageKeepsItsTextAndItsLeadingMarkerIsItsTag) {
  struct Case {
    const char* message;
    const char* tag;
  };
  // A tag keeps its brackets, and the message keeps the tag. Text with no opening bracket, or with
  // one that is not closed, gets an empty tag.
  const Case cases[] = {
      {"[Debug]SaveGameData", "[Debug]"},
      {"<<OpenAds>>Ad loaded", "<<OpenAds>>"},
      {"<Consent> gathered", "<Consent>"},
      {"<Admob InterDelay> delay ad before next : 1", "<Admob InterDelay>"},
      {"textMove a", ""},
      {"[unclosed", ""},
      {"", ""},
  };
  LogCapture capture;
  for (const Case& c : cases) Log::error(c.message);
  const auto records = capture.records();
  // Stops the test on a mismatch, since the loop below uses one index for both lists.
  ASSERT_EQ(records.size(), std::size(cases));
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].message, cases[i].message);
    EXPECT_EQ(records[i].tag, cases[i].tag) << cases[i].message;
    EXPECT_EQ(records[i].level, LogLevel::Error);
  }
}

TEST(LogTest, LevelsFilterAndCapturesNestAndRestore) {
  LogCapture outer;
  Log::info("Net", "fetched");
  {
    // While this capture lives it takes the records in place of the outer one, which resumes when
    // the block ends.
    LogCapture inner;
    Log::warning("inner only");
    EXPECT_TRUE(inner.contains(LogLevel::Warning, "inner only"));
  }
  // The level applies to the whole log, so it is set back to Debug below; otherwise later tests
  // would lose their records.
  Log::setMinLevel(LogLevel::Warning);
  Log::debug("hidden");
  Log::info("hidden");
  Log::error("shown");
  Log::setMinLevel(LogLevel::Debug);
  EXPECT_TRUE(outer.contains("fetched"));
  // With two arguments, the first is the tag and no marker is needed in the message.
  EXPECT_EQ(outer.records().front().tag, "Net");
  EXPECT_FALSE(outer.contains("inner only"));
  EXPECT_FALSE(outer.contains("hidden"));
  EXPECT_TRUE(outer.contains(LogLevel::Error, "shown"));
  // The text was logged as an error, so asking for it at another level finds nothing.
  EXPECT_FALSE(outer.contains(LogLevel::Info, "shown"));
  outer.clear();
  EXPECT_TRUE(outer.records().empty());
}

TEST(LogTest, ManyThreadsWriteWholeRecords) {
  LogCapture capture;
  std::vector<std::thread> threads;
  for (int t = 0; t < 6; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 300; ++i) Log::info("<T" + std::to_string(t) + ">line");
    });
  }
  for (auto& th : threads) th.join();
  // 6 threads times 300 lines make 1800; the count for one marker below shows that no line was
  // lost or mixed with another.
  EXPECT_EQ(capture.records().size(), 1800u);
  EXPECT_EQ(capture.count("<T3>line"), 300u);
}

}  // namespace
}  // namespace tessalo::core
