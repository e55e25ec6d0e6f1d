// Tests the level tool's reader and writer of level text.
#include "puzzle/levels/level_data_parse.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"

namespace tessalo::puzzle {
namespace {

using Pieces = std::vector<std::string>;

// Six lines go in: two are good, the blank one is skipped, and three are refused with an error
// that quotes the line. Tips and levels grow together, so tips[n] belongs to levels[n].
TEST(LevelDataParse, ReadsLevelLines) {
  // The capture has to exist before the parsing starts, or the errors checked below would be
  // missed.
  core::LogCapture log;
  std::vector<std::string> tips;
  std::vector<std::vector<WordData>> levels;
  LevelDataParse::WordsStringParse(
      "ab_c;d_ef---Fruit\n"
      "\n"
      "no separator here\n"
      "a---b---c\n"
      "abc;a_bc;x_y---T\r\n"
      "x_y---\n",
      tips, levels);
  ASSERT_EQ(tips, (std::vector<std::string>{"Fruit", "T"}));
  ASSERT_EQ(levels.size(), 2U);
  EXPECT_EQ(levels[0], (std::vector<WordData>{WordData("abc", 0, Pieces{"ab", "c"}),
                                              WordData("def", 1, Pieces{"d", "ef"})}));
  // The repeat a_bc is dropped and xy takes the next number.
  EXPECT_EQ(levels[1], (std::vector<WordData>{WordData("abc", 0, Pieces{"abc"}), WordData("xy", 1, Pieces{"x", "y"})}));
  EXPECT_TRUE(log.contains(core::LogLevel::Error, "no separator here"));
  EXPECT_TRUE(log.contains(core::LogLevel::Error, "a---b---c"));
  EXPECT_TRUE(log.contains(core::LogLevel::Error, "x_y---"));
  EXPECT_TRUE(log.contains("Test"));
}

TEST(LevelDataParse, OneLineAndItsRepeats) {
  const auto line = LevelDataParse::WordsLineParse("cat;ca_t;dog---Pets");
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->tip, "Pets");
  // The repeat is reported as it was written, with its cut, though it counts as a repeat because
  // its letters spell "cat" again.
  EXPECT_EQ(line->repeated, (std::vector<std::string>{"ca_t"}));
  ASSERT_EQ(line->words.size(), 2U);
  // The dropped ca_t uses up no number, so dog is 1 and not 2.
  EXPECT_EQ(line->words[1].index, 1);
  // A tip without words makes no level.
  EXPECT_FALSE(LevelDataParse::WordsLineParse("---Pets").has_value());
}

TEST(LevelDataParse, WritingWhatWasReadDropsCarriageReturnsAndRepeats) {
  std::vector<std::string> tips;
  std::vector<std::vector<WordData>> levels;
  LevelDataParse::WordsStringParse("ab_c;d_ef---Fruit\r\nab;ab;c_d---Two\n", tips, levels);
  std::string text;
  LevelDataParse::WordDataToText(tips, levels, text);
  // Reading is lossy by design of these rules, so the text written back can be shorter than the
  // text read: "ab;ab;c_d" returns as "ab;c_d".
  EXPECT_EQ(text, "ab_c;d_ef---Fruit\nab;c_d---Two\n");
}

TEST(LevelDataParse, ReadsTheThreePartForm) {
  core::LogCapture log;
  std::vector<std::string> tips;
  std::vector<std::string> texts;
  std::vector<std::vector<WordData>> levels;
  // In this form the parts are tip, text and words, and '/' marks the cuts instead of '_'. A line
  // with only two parts is refused.
  LevelDataParse::BibleTextParse("Tip---Some text---ab/c;a/bc;d/ef\r\nonly---two\n", tips, texts, levels);
  ASSERT_EQ(tips, (std::vector<std::string>{"Tip"}));
  EXPECT_EQ(texts, (std::vector<std::string>{"Some text"}));
  // Here a word's number is its entry's place: the dropped repeat still counts.
  EXPECT_EQ(levels[0], (std::vector<WordData>{WordData("abc", 0, Pieces{"ab", "c"}),
                                              WordData("def", 2, Pieces{"d", "ef"})}));
  EXPECT_TRUE(log.contains(core::LogLevel::Error, "only---two"));

  // The vectors still hold the first call's results, so this shows that each call replaces what it
  // finds and doesn't add to it.
  LevelDataParse::BibleTextParse("", tips, texts, levels);
  EXPECT_TRUE(tips.empty());
  EXPECT_TRUE(levels.empty());
}

}  // namespace
}  // namespace tessalo::puzzle
