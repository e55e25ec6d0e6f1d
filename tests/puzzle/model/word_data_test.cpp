// Piece records made from words, and the exchange sort of a level's words.
#include "puzzle/model/word_data.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/levels/spliter.hpp"
#include "puzzle/model/word_sort.hpp"

namespace tessalo::puzzle {
namespace {

// Checks how a word record yields its piece records and how a level's words are sorted by length.
// GetBubbleDatas gives each piece the word's number, its own position and the count of letters
// before it, in code points: "ово" follows the two letters of "сл" and so starts at 2. The sort
// moves text and pieces together but leaves the numbers with the positions.
TEST(WordData, PiecesCountLettersBeforeThemInCodePoints) {
  const WordData word("слово", 3, {"сл", "ово"});
  const auto pieces = word.GetBubbleDatas();
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0], BubbleData("сл", 3, 0, 0));
  EXPECT_EQ(pieces[1], BubbleData("ово", 3, 1, 2));
}

TEST(WordData, CloneSharesThePieceArrayButNotTheRecord) {
  const WordData word("abcd", 1, {"ab", "cd"});
  WordData copy = word.Clone();
  copy.content = "x";
  copy.index = 9;
  EXPECT_EQ(word.content, "abcd");
  EXPECT_EQ(word.index, 1);
  // Both records point to one piece array, so a change made inside that array would show in both.
  EXPECT_EQ(copy.splitData.get(), word.splitData.get());
}

TEST(WordData, SharedSplitterCutsPiecesOfTwoToFourLetters) {
  const auto& settings = WordData::SpliterSettings();
  EXPECT_EQ(settings.MaxSplit, 4);
  EXPECT_EQ(settings.SplitMinLength, 2);
  EXPECT_EQ(settings.SplitMaxLength, 4);
  // Equal addresses show that repeated calls hand out one splitter.
  EXPECT_EQ(&WordData::GetSpliter(), &WordData::GetSpliter());
  EXPECT_EQ(WordData::GetSpliter().Settings().SplitMaxLength, 4);
}

std::vector<WordData> numbered(const std::vector<std::string>& texts) {
  std::vector<WordData> words;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The piece is derived from the text, so the sort test can tell whether the pieces moved along
    // with their word.
    words.emplace_back(texts[i], static_cast<int>(i), std::vector<std::string>{texts[i] + "-piece"});
  }
  return words;
}

TEST(SortWordList, ExchangesTextAndPiecesAndKeepsNumbersByPosition) {
  struct Case {
    std::vector<std::string> in;
    std::vector<std::string> out;
  };
  const Case cases[] = {
      {{"abcd", "ab", "abc"}, {"ab", "abc", "abcd"}},
      // Not stable: equal lengths end in an order a stable sort would not give.
      {{"aaa", "bb", "cc"}, {"cc", "bb", "aaa"}},
      {{"xa", "xb", "c"}, {"c", "xb", "xa"}},
      // Lengths are letters, not bytes: "ёж" (4 bytes) is shorter than "abc".
      {{"abc", "ёж"}, {"ёж", "abc"}},
      {{}, {}},
      {{"one"}, {"one"}},
  };
  for (const auto& c : cases) {
    auto words = numbered(c.in);
    SortWordList(words);
    ASSERT_EQ(words.size(), c.out.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
      EXPECT_EQ(words[i].content, c.out[i]);
      // In the second case "cc" enters as number 2 and leaves as number 0.
      EXPECT_EQ(words[i].index, static_cast<int>(i));
      EXPECT_EQ(words[i].pieces(), std::vector<std::string>{c.out[i] + "-piece"});
    }
  }
}

}  // namespace
}  // namespace tessalo::puzzle
