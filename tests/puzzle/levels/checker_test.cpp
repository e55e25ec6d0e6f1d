// Tests the level checker: which cuts let other pieces spell a level word.
#include "puzzle/levels/checker.hpp"

#include <gtest/gtest.h>


namespace tessalo::puzzle {
namespace {

std::vector<std::string> cut(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

// "ab_cd;xyz" as checker data, repeats kept: the checker must judge them itself.
std::vector<Checker::Data> level(const std::string& entries) {
  std::vector<Checker::Data> datas;
  for (const auto& entry : cut(entries, ';')) {
    Checker::Data d{"", cut(entry, '_')};
    for (const auto& p : d.splitStr) d.word += p;
    datas.push_back(d);
  }
  return datas;
}

struct CheckCase {
  const char* name;
  const char* entries;
  bool accepted;
};

class CheckerCases : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckerCases, JudgesTheLevel) {
  const Checker checker(SplitSettings::LevelData());
  EXPECT_EQ(checker.CheckLevel(level(GetParam().entries)), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, CheckerCases,
    ::testing::Values(
        // cd + xyz spells cdxyz, which is cut cdx + yz.
        CheckCase{"OtherPiecesSpellAWord", "ab_cd;xyz;cdx_yz", false},
        CheckCase{"TheSameCombinationIsTheWordsOwnCut", "ab_cd;xyz;cd_xyz", true},
        CheckCase{"OnePieceOfOneLetter", "a_bcd;xyz", false},
        CheckCase{"OnePieceOfFiveLetters", "abcde;xyz", false},
        CheckCase{"PlainWords", "cat;dog;ho_rse", true},
        // Letters are code points: three accented letters are one piece of 3, not of 6 bytes.
        CheckCase{"LettersAreCodePoints", "\xC3\xA9\xC3\xA9\xC3\xA9_ab;xyz", true},
        // The same word cut two ways: one cut spells the other word.
        CheckCase{"RepeatedWordCutTwoWays", "ab_cd;abcd", false},
        // The search never combines more than 4 pieces, so a word of 5 pieces is not looked at; the
        // level tool refuses such words by their piece count.
        CheckCase{"FivePiecesAreBeyondTheSearch", "ab_cd_ef_gh_ij;xyz", true},
        CheckCase{"EmptyWordIsSpelledByNothing", "ab;", false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Checker, EmptyLevelIsAccepted) {
  const Checker checker(SplitSettings::LevelData());
  EXPECT_TRUE(checker.CheckLevel(std::vector<Checker::Data>{}));
}

TEST(Checker, RejectionNamesTheWordAndTheCombination) {
  const Checker checker(SplitSettings::LevelData());
  const auto rejection = checker.FindRejection(level("ab_cd;xyz;cdx_yz"));
  ASSERT_TRUE(rejection.has_value());
  EXPECT_FALSE(rejection->lengthFault);
  EXPECT_EQ(rejection->word, "cdxyz");
  EXPECT_EQ(rejection->pieces, (std::vector<std::string>{"cd", "xyz"}));
  EXPECT_EQ(rejection->Describe(), "cd + xyz also spells \"cdxyz\"");

  const auto tooShort = checker.FindRejection(level("a_bcd;xyz"));
  ASSERT_TRUE(tooShort.has_value());
  EXPECT_TRUE(tooShort->lengthFault);
  EXPECT_EQ(tooShort->badPiece, "a");
}

TEST(Checker, WorksOnWordRecords) {
  const Checker checker(SplitSettings::LevelData());
  const std::vector<WordData> words = {WordData("abcd", 0, {"ab", "cd"}), WordData("xyz", 1, {"xyz"}),
                                       WordData("cdxyz", 2, {"cdx", "yz"})};
  EXPECT_FALSE(checker.CheckLevel(words));
}

}  // namespace
}  // namespace tessalo::puzzle
