// Tests the bonus-word set: every line verbatim, the empty ones too, repeats kept once.
#include "shell/resources/bonus_dictionary.hpp"

#include <gtest/gtest.h>

namespace tessalo::shell {
namespace {

using Keys = std::vector<std::string_view>;

struct DictionaryCase {
  const char* name;
  std::string text;
  Keys keys;
};

class DictionaryLines : public ::testing::TestWithParam<DictionaryCase> {};

TEST_P(DictionaryLines, EntriesAreTheLinesAsWritten) {
  const auto& c = GetParam();
  const BonusDictionary d = BonusDictionary::FromText(c.text);
  EXPECT_EQ(d.Keys(), c.keys);
  EXPECT_EQ(d.Count(), c.keys.size());
  for (const auto key : c.keys) EXPECT_TRUE(d.ContainsKey(key)) << key;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DictionaryLines,
    ::testing::Values(DictionaryCase{"TrailingLineFeedAddsAnEmptyEntry", "cat\ndog\n", Keys{"cat", "dog", ""}},
                      DictionaryCase{"CarriageReturnsStay", "cat\r\ndog\r\n", Keys{"cat\r", "dog\r", ""}},
                      DictionaryCase{"RepeatsAreKeptOnce", "cat\ndog\ncat\n\n", Keys{"cat", "dog", ""}},
                      // Texts in byte order (as shipped) and texts that leave it part way, with repeats.
                      DictionaryCase{"RepeatsInOrderAreKeptOnce", "ant\nant\nbee\nbee\n", Keys{"ant", "bee", ""}},
                      DictionaryCase{"RepeatsAfterTheOrderBreaksAreKeptOnce", "a\na\nc\nb\nc\n\nb",
                                     Keys{"a", "c", "b", ""}},
                      DictionaryCase{"NoTrimmingNoCaseChange", " cat\nDog\ncat ", Keys{" cat", "Dog", "cat "}},
                      DictionaryCase{"EmptyTextIsOneEmptyEntry", "", Keys{""}},
                      DictionaryCase{"OnlyLineFeeds", "\n\n\n", Keys{""}},
                      // Line feeds read eight bytes at a time: ends on, across and after those blocks.
                      DictionaryCase{"LineFeedsAtBlockEdges", "abcdefg\nhijklmnopqrstuv\nw\nxy",
                                     Keys{"abcdefg", "hijklmnopqrstuv", "w", "xy"}},
                      DictionaryCase{"NulBytesArePartOfEntries", std::string("a\0b\na", 5), Keys{std::string_view("a\0b", 3), "a"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(BonusDictionary, LooksUpExactBytes) {
  const BonusDictionary d = BonusDictionary::FromText("cat\nDog\ncatalog\ncaf\xC3\xA9\n");
  EXPECT_TRUE(d.ContainsKey("cat"));
  EXPECT_TRUE(d.ContainsKey("caf\xC3\xA9"));
  EXPECT_FALSE(d.ContainsKey("dog"));  // callers lower-case the selection, the keys stay as written
  EXPECT_FALSE(d.ContainsKey("ca"));
  EXPECT_FALSE(d.ContainsKey("cats"));
  EXPECT_FALSE(d.ContainsKey("catalogue"));
  EXPECT_FALSE(BonusDictionary().ContainsKey(""));
  EXPECT_FALSE(BonusDictionary().ContainsKey("cat"));
}

TEST(BonusDictionary, HoldsALargeListWithoutLosingAnEntry) {
  std::string text;
  for (int i = 0; i < 70000; ++i) text += "w" + std::to_string(i * 7919) + "\n";
  const BonusDictionary d = BonusDictionary::FromText(text);
  EXPECT_EQ(d.Count(), 70001U);
  for (int i = 0; i < 70000; ++i) ASSERT_TRUE(d.ContainsKey("w" + std::to_string(i * 7919))) << i;
  EXPECT_FALSE(d.ContainsKey("w1"));
}

}  // namespace
}  // namespace tessalo::shell
