// Tests reading the level list and lengthening it with filler levels.
#include "shell/resources/level_list.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/core/log.hpp"
#include "shell/resources/subtractive_random.hpp"

namespace tessalo::shell {
namespace {

using puzzle::WordData;
using Pieces = std::vector<std::string>;

struct LineCase {
  const char* name;
  const char* text;
  std::vector<std::string> tips;
  std::vector<std::vector<WordData>> levels;
};

// The whole list as plain values, every level's records made.
std::vector<std::string> tipsOf(const LevelList& list) {
  std::vector<std::string> tips;
  for (std::size_t i = 0; i < list.size(); ++i) tips.emplace_back(list.tip(i));
  return tips;
}
std::vector<std::vector<WordData>> levelsOf(const LevelList& list) {
  std::vector<std::vector<WordData>> levels;
  for (std::size_t i = 0; i < list.size(); ++i) levels.push_back(list[i]);
  return levels;
}

class LevelLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(LevelLines, Parse) {
  core::LogCapture log;
  const LevelList list = LevelListReader::Parse(GetParam().text);
  EXPECT_EQ(tipsOf(list), GetParam().tips);
  EXPECT_EQ(levelsOf(list), GetParam().levels);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LevelLines,
    ::testing::Values(
        LineCase{"WordsAndTip",
                 "ab_c;d_ef---Fruit",
                 {"Fruit"},
                 {{WordData("abc", 0, Pieces{"ab", "c"}), WordData("def", 1, Pieces{"d", "ef"})}}},
        // a_bc spells abc again: dropped, and xy is numbered 1 so that words run 0 to n-1.
        LineCase{"RepeatedWordIsDroppedAndTheRestRenumbered",
                 "abc;a_bc;x_y---T",
                 {"T"},
                 {{WordData("abc", 0, Pieces{"abc"}), WordData("xy", 1, Pieces{"x", "y"})}}},
        LineCase{"SecondSeparatorEndsTheTip", "w---T---U", {"T"}, {{WordData("w", 0, Pieces{"w"})}}},
        LineCase{"EmptyLinesAndCarriageReturnsAreLineEnds",
                 "\na_b---T\r\n\r\n\nc_d---U\r\n",
                 {"T", "U"},
                 {{WordData("ab", 0, Pieces{"a", "b"})}, {WordData("cd", 0, Pieces{"c", "d"})}}},
        LineCase{"EmptyEntriesAndPiecesCount",
                 "a;;b__c---T",
                 {"T"},
                 {{WordData("a", 0, Pieces{"a"}), WordData("", 1, Pieces{""}), WordData("bc", 2, Pieces{"b", "", "c"})}}},
        // A line without a tip keeps its place, so the levels after it keep their numbers.
        LineCase{"NoTipKeepsTheLevel",
                 "a_b---\nc_d\ne_f---V",
                 {"", "", "V"},
                 {{WordData("ab", 0, Pieces{"a", "b"})},
                  {WordData("cd", 0, Pieces{"c", "d"})},
                  {WordData("ef", 0, Pieces{"e", "f"})}}},
        // Empty parts are skipped, so a line that starts with the separator has the tip as its words.
        LineCase{"LeadingSeparator", "---Fruit", {""}, {{WordData("Fruit", 0, Pieces{"Fruit"})}}},
        LineCase{"OnlySeparatorsHoldNoLevel", "------\nab---T", {"T"}, {{WordData("ab", 0, Pieces{"ab"})}}},
        LineCase{"NothingAtAll", "", {}, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LevelListReader, LogsWhatItRepairs) {
  core::LogCapture log;
  const LevelList list = LevelListReader::Parse("abc;a_bc---T\nx_y\n------\n");
  EXPECT_TRUE(log.contains(core::LogLevel::Warning, "level line 2 has no tip"));
  EXPECT_TRUE(log.contains(core::LogLevel::Warning, "level line 3 holds no words"));
  // A level's records are made when it is first asked for: the repeat is reported then, once.
  EXPECT_FALSE(log.contains("repeats a word"));
  ASSERT_EQ(list[0].size(), 1U);
  ASSERT_EQ(list[0].size(), 1U);
  EXPECT_EQ(log.count("level line 1 repeats a word"), 1U);
}

TEST(LevelList, RecordsAreKeptBetweenAsks) {
  LevelList list = LevelListReader::Parse("ab;cd---T\n");
  std::swap(list[0][0], list[0][1]);  // the in-game controller sorts a level's words in place
  EXPECT_EQ(list[0][0].content, "cd");
  list.push_back({WordData("xy", 0, Pieces{"x", "y"})}, "Pushed");
  ASSERT_EQ(list.size(), 2U);
  EXPECT_EQ(list.tip(0), "T");
  EXPECT_EQ(list.tip(1), "Pushed");
  EXPECT_EQ(list[1], (std::vector{WordData("xy", 0, Pieces{"x", "y"})}));
  EXPECT_EQ(list[0][0].content, "cd");
  list.clear();
  EXPECT_TRUE(list.empty());
}

// Level i holds one word "w<i>" and the tip "t<i>", as the reader makes them from a text.
LevelList numberedLevels(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "w_" + std::to_string(i) + "---t" + std::to_string(i) + "\n";
  return LevelListReader::Parse(text);
}

TEST(LevelListReader, FillerRunsOnlyWithinTenLevelsOfTheEnd) {
  core::LogCapture log;
  LevelList list = numberedLevels(1000);
  EXPECT_EQ(LevelListReader::AppendFiller(list, 990), 0U);
  EXPECT_EQ(list.size(), 1000U);

  EXPECT_EQ(LevelListReader::AppendFiller(list, 991), 10888U);
  ASSERT_EQ(list.size(), 11888U);
  // The first copies, from an independent computation of the generator's draws modulo 1000.
  const std::vector<int> first = {420, 788, 928, 942, 270, 506, 161, 609};
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(list.tip(1000 + i), "t" + std::to_string(first[i]));
    EXPECT_EQ(list[1000 + i], list[static_cast<std::size_t>(first[i])]);
  }
  EXPECT_TRUE(log.contains("level list lengthened to 11888 levels"));

  // Every start with the same list lengthens it the same way.
  LevelList again = numberedLevels(1000);
  LevelListReader::AppendFiller(again, 991);
  EXPECT_EQ(levelsOf(again), levelsOf(list));
  EXPECT_EQ(tipsOf(again), tipsOf(list));
}

TEST(LevelListReader, FillerCopiesOnlyLevelsFromAHundredOn) {
  LevelList hundred = numberedLevels(100);
  EXPECT_EQ(LevelListReader::AppendFiller(hundred, 5000), 0U);

  LevelList list = numberedLevels(101);
  EXPECT_EQ(LevelListReader::AppendFiller(list, 100), 102U);
  const auto tips = tipsOf(list);
  EXPECT_TRUE(std::all_of(tips.begin() + 101, tips.end(), [](const auto& t) { return t == "t100"; }));

  LevelList none;
  EXPECT_EQ(LevelListReader::AppendFiller(none, 0), 0U);
  EXPECT_TRUE(none.empty());

  LevelList most = numberedLevels(150);
  EXPECT_EQ(LevelListReader::AppendFiller(most, std::numeric_limits<std::int32_t>::max()), 4001U);
}

// The draws taken modulo n that name a level from a hundred on, worked out apart from the reader.
std::vector<int> drawnLevels(int n) {
  std::vector<int> levels;
  SubtractiveRandom random(LevelListReader::kFillerSeed);
  for (int i = 0; i < LevelListReader::kFillerDraws; ++i) {
    const int b = random.Next() % n;
    if (b >= 100) levels.push_back(b);
  }
  return levels;
}

TEST(LevelListReader, ASecondFillerRunCopiesFromTheLengthenedList) {
  LevelList list = numberedLevels(150);
  list.push_back({WordData("xy", 0, Pieces{"x", "y"})}, "t150");  // level 150, made elsewhere
  const std::vector<int> first = drawnLevels(151);
  ASSERT_EQ(LevelListReader::AppendFiller(list, 151), first.size());
  const std::size_t lengthened = list.size();
  const std::vector<int> second = drawnLevels(static_cast<int>(lengthened));
  ASSERT_EQ(LevelListReader::AppendFiller(list, static_cast<std::int32_t>(lengthened)), second.size());
  ASSERT_EQ(list.size(), lengthened + second.size());
  // What the first run's copies hold, level by level, as the second run reads them.
  std::vector<std::string> tips = tipsOf(numberedLevels(150));
  tips.emplace_back("t150");
  for (const int b : first) tips.push_back(tips[static_cast<std::size_t>(b)]);
  for (const int b : second) tips.push_back(tips[static_cast<std::size_t>(b)]);
  EXPECT_EQ(tipsOf(list), tips);
  // The pushed level's records were copied as they stood.
  const auto firstCopy = std::find(first.begin(), first.end(), 150);
  ASSERT_NE(firstCopy, first.end());
  EXPECT_EQ(list[151 + static_cast<std::size_t>(firstCopy - first.begin())][0].content, "xy");

  // A level pushed after the filler comes after its copies.
  list.push_back({WordData("zz", 0, Pieces{"zz"})}, "Last");
  EXPECT_EQ(list.tip(list.size() - 1), "Last");
  EXPECT_EQ(list[list.size() - 1][0].content, "zz");
  EXPECT_EQ(list.tip(lengthened - 1), tips[lengthened - 1]);
}

TEST(LevelListReader, CopiesAreIndependentOfTheirOriginal) {
  LevelList list = numberedLevels(101);
  list[100] = {WordData("long", 0, Pieces{"lo", "ng"}), WordData("ab", 1, Pieces{"ab"})};
  LevelListReader::AppendFiller(list, 100);
  // The game sorts a level's words in place; the other copies keep their order.
  auto& copy = list[101];
  std::swap(copy[0], copy[1]);
  EXPECT_EQ(list[100][0].content, "long");
  EXPECT_EQ(list[102][0].content, "long");
  EXPECT_EQ(copy[0].content, "ab");

  // A copy of a level whose records were never made is made from the text, apart from the original.
  LevelList fresh = numberedLevels(101);
  LevelListReader::AppendFiller(fresh, 100);
  fresh[101][0].content = "changed";
  EXPECT_EQ(fresh[100][0].content, "w100");
  EXPECT_EQ(fresh[102][0].content, "w100");
}

}  // namespace
}  // namespace tessalo::shell
