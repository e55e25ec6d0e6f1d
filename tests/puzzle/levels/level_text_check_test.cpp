// Tests the level tool's check of a whole level text: each fault with its line number.
#include "puzzle/levels/level_text_check.hpp"

#include <gtest/gtest.h>

namespace tessalo::puzzle {
namespace {

struct TextCase {
  const char* name;
  const char* text;
  std::size_t line;     // 0: no fault expected
  const char* message;  // part of the first fault's message
};

class LevelTextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(LevelTextCases, FindsTheFault) {
  const auto& c = GetParam();
  const auto report = CheckLevelText(c.text);
  if (c.line == 0) {
    EXPECT_TRUE(report.faults.empty()) << report.faults.front().message;
    return;
  }
  ASSERT_FALSE(report.faults.empty());
  EXPECT_EQ(report.faults.front().line, c.line);
  EXPECT_NE(report.faults.front().message.find(c.message), std::string::npos) << report.faults.front().message;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LevelTextCases,
    ::testing::Values(
        TextCase{"Good", "ab_cd;xyz;cd_xyz---T\ncat;do_gs---Pets\n", 0, ""},
        TextCase{"CheckerRejection", "\nab_cd;xyz;cdx_yz---T\n", 2, "cd + xyz also spells \"cdxyz\""},
        TextCase{"NoTip", "cat---T\nab_cd---\n", 2, "not of the form"},
        TextCase{"RepeatedWord", "ab_cd;xyz;a_bcd---T\n", 1, "repeats"},
        TextCase{"EmptyEntry", "ab_cd;;xyz---T\n", 1, "empty word"},
        TextCase{"FivePieces", "ab_cd_ef_gh_ij---T\n", 1, "more than 4 pieces"},
        TextCase{"WordPastTheLimits", "abcd_abcd_abcd_abcde---T\n", 1, "longer than 16 letters"},
        TextCase{"ShortPiece", "a_bcd;xyz---T\n", 1, "piece \"a\" of \"abcd\" has 1 letters"},
        TextCase{"CarriageReturn", "cat---T\r\n", 1, "carriage return"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LevelTextCheck, EmptyTextIsAFault) {
  for (const char* text : {"", "\n\n"}) {
    const auto report = CheckLevelText(text);
    EXPECT_EQ(report.levels, 0U);
    ASSERT_EQ(report.faults.size(), 1U);
    EXPECT_EQ(report.faults[0].message, "no level in the text");
  }
}

TEST(LevelTextCheck, CountsLevelsAndEveryFault) {
  const auto report = CheckLevelText("cat---T\nab_cd;ab_cd---U\n\na_b---V\n");
  EXPECT_EQ(report.levels, 3U);
  std::vector<std::size_t> lines;
  for (const auto& f : report.faults) lines.push_back(f.line);
  // Line 2 repeats a word; line 4 has two pieces of one letter (reported once each, no checker echo).
  EXPECT_EQ(lines, (std::vector<std::size_t>{2, 4, 4}));
}

}  // namespace
}  // namespace tessalo::puzzle
