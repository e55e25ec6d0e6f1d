// Tests the bonus-word set: every line verbatim, the empty ones too, repeats kept once.
#include "shell/resources/bonus_dictionary.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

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
                      DictionaryCase{"NulBytesArePartOfEntries", std::string("a\0b\na", 5), Keys{std::string_view("a\0b", 3), "a"}},
                      // Order is first judged on an entry's first 16 bytes, zeros past its end: a
                      // NUL byte or a shared long start must still leave the order or the repeat seen.
                      DictionaryCase{"NulAfterTheSameStartIsOutOfOrder", std::string("ab\0\nab", 6),
                                     Keys{std::string_view("ab\0", 3), "ab"}},
                      DictionaryCase{"NulAfterTheSameStartInOrder", std::string("ab\nab\0\nab", 9),
                                     Keys{"ab", std::string_view("ab\0", 3)}},
                      DictionaryCase{"LongSharedStartOutOfOrder",
                                     "abcdefghijklmnopqz\nabcdefghijklmnopqa\nabcdefghijklmnop",
                                     Keys{"abcdefghijklmnopqz", "abcdefghijklmnopqa", "abcdefghijklmnop"}},
                      DictionaryCase{"LongRepeatsInOrder", "abcdefghijklmnopqrstu\nabcdefghijklmnopqrstu\nabcdefghijklmnopqrstv",
                                     Keys{"abcdefghijklmnopqrstu", "abcdefghijklmnopqrstv"}},
                      DictionaryCase{"EmptyLinesInsideAnOrderedText", "a\n\nb\nb\n\nc", Keys{"a", "", "b", "c"}},
                      DictionaryCase{"OrderBreaksAtTheSixteenthByte", "aaaaaaaaaaaaaaab\naaaaaaaaaaaaaaaa\n",
                                     Keys{"aaaaaaaaaaaaaaab", "aaaaaaaaaaaaaaaa", ""}}),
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

// A text already in byte order, as shipped: words sharing long starts, across block edges, repeats.
TEST(BonusDictionary, OrderedTextWithLongSharedStartsFindsEveryEntry) {
  std::vector<std::string> words;
  for (int i = 0; i < 3000; ++i) {
    const std::string stem = std::string(static_cast<std::size_t>(i % 23), 'k') + std::to_string(i % 97);
    words.push_back(stem);
    words.push_back(stem + "s");
  }
  std::sort(words.begin(), words.end());
  std::string text;
  for (const auto& w : words) text += w + "\n";
  words.erase(std::unique(words.begin(), words.end()), words.end());
  const BonusDictionary d = BonusDictionary::FromText(text);
  EXPECT_EQ(d.Count(), words.size() + 1);  // the empty entry after the last line feed
  for (const auto& w : words) {
    ASSERT_TRUE(d.ContainsKey(w)) << w;
    ASSERT_FALSE(d.ContainsKey(w + "x")) << w;
  }
  EXPECT_FALSE(d.ContainsKey("!"));     // before the first entry
  EXPECT_FALSE(d.ContainsKey("zzzz"));  // after the last
  EXPECT_EQ(d.Keys().size(), d.Count());
}

}  // namespace
}  // namespace tessalo::shell
