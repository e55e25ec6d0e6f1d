// The level state: the tap rule, the selection limit, taking out found words, the bubble hint, Clone.
#include "puzzle/model/game_core.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "puzzle/model/word_sort.hpp"

namespace tessalo::puzzle {

// Plays small levels through GameCore and checks the selection, the pieces and words left, and the
// hints after the moves. level() numbers the words by position and started() adds the Generate
// call, after which tests tap points made of a word number and a piece number. Finding a word
// takes three steps: select its pieces, call RemoveSelectWord, then clear the selection, which
// removal leaves in place. wordDatas keeps the full list while wordExists and bubbleDatas shrink.
// The PrintTo functions make GoogleTest show points and pieces readably when a comparison fails.
void PrintTo(const BoardPoint& p, std::ostream* os) {
  *os << "(" << p.x << ", " << p.y << ")";
}
// GoogleTest finds this through the namespace of its argument, so it must stay outside the unnamed
// namespace below. The numbers are the word, the piece within the word and the letters before the
// piece.
void PrintTo(const BubbleData& b, std::ostream* os) {
  *os << "{" << b.content << " " << b.index << " " << b.pos << " " << b.contentPos << "}";
}

namespace {

using Points = std::vector<BoardPoint>;

// Words numbered by position; each word's text is its pieces joined.
std::vector<WordData> level(const std::vector<std::vector<std::string>>& pieces) {
  std::vector<WordData> words;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::string content;
    for (const auto& p : pieces[i]) content += p;
    words.emplace_back(content, static_cast<int>(i), pieces[i]);
  }
  return words;
}

GameCore started(const std::vector<std::vector<std::string>>& pieces, int levelNumber = 0) {
  // The level number matters to few tests, so it defaults to 0.
  GameCore game(levelNumber, level(pieces));
  game.Generate();
  return game;
}

// abcd and abef share the piece "ab"; ghijkl has three pieces. Seven pieces in all.
GameCore sharedPieceLevel() {
  return started({{"ab", "cd"}, {"ab", "ef"}, {"gh", "ij", "kl"}});
}

// Repeats in the list count: tapping a selected point again cuts the selection back instead of
// extending it.
void tapAll(GameCore& game, const Points& taps) {
  for (const auto& p : taps) game.UpdateSelectPoints(p);
}

TEST(GameCore, FreshStateHoldsCopiesOfTheWordsAndEveryPieceInOrder) {
  auto words = level({{"ab", "cd"}, {"xyz"}});
  GameCore game(7, words);
  game.Generate();
  // Changing the caller's list after construction shows that the game holds its own copy of the
  // words.
  words[0].content = "changed";
  EXPECT_EQ(game.gameLevel, 7);
  EXPECT_EQ(game.wordDatas[0].content, "abcd");
  EXPECT_EQ(game.wordExists[0].content, "abcd");
  ASSERT_EQ(game.bubbleDatas.size(), 3u);
  // "cd" belongs to word 0, is its piece 1 and has the two letters of "ab" before it.
  EXPECT_EQ(game.bubbleDatas[1], BubbleData("cd", 0, 1, 2));
  EXPECT_EQ(game.bubbleDatas[2], BubbleData("xyz", 1, 0, 0));
  EXPECT_TRUE(game.hintDatas.Empty());
  EXPECT_EQ(game.SelectWord(), "");
  EXPECT_FALSE(game.IsWin());
}

TEST(GameCore, TapRuleAppendsNewPointsAndCutsBackAtASelectedOne) {
  struct Case {
    const char* name;
    Points taps;
    Points selection;
    std::string word;
    bool formsWord;
  };
  // Tapping a selected point drops it and whatever was tapped after it: with (2, 0), (2, 1), (2,
  // 2) selected, a tap on (2, 1) leaves (2, 0). A word counts by its spelling in tap order, so
  // "cdab" is none, while the "ab" of abef may serve for abcd.
  const Case cases[] = {
      {"append in tap order", {{2, 0}, {2, 1}, {2, 2}}, {{2, 0}, {2, 1}, {2, 2}}, "ghijkl", true},
      {"tap the middle one", {{2, 0}, {2, 1}, {2, 2}, {2, 1}}, {{2, 0}}, "gh", false},
      {"then the first one", {{2, 0}, {2, 1}, {2, 2}, {2, 1}, {2, 0}}, {}, "", false},
      {"tap the last one", {{0, 1}, {0, 0}, {0, 0}}, {{0, 1}}, "cd", false},
      {"order is tap order", {{0, 1}, {0, 0}}, {{0, 1}, {0, 0}}, "cdab", false},
      {"identical piece of another word", {{1, 0}, {0, 1}}, {{1, 0}, {0, 1}}, "abcd", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The selection carries over between taps, so the cases must not share a game.
    auto game = sharedPieceLevel();
    tapAll(game, c.taps);
    EXPECT_EQ(game.SelectPoints().Items(), c.selection);
    EXPECT_EQ(game.SelectWord(), c.word);
    EXPECT_EQ(game.CheckSelectWord(), c.formsWord);
  }
}

TEST(GameCore, ClearAndSetSelection) {
  auto game = sharedPieceLevel();
  // The argument is a word number; the pieces of that word are selected in reading order.
  game.SetSelectPoints(2);
  EXPECT_EQ(game.SelectPoints().Items(), (Points{{2, 0}, {2, 1}, {2, 2}}));
  EXPECT_EQ(game.SelectWord(), "ghijkl");
  ASSERT_NE(game.selectWordData(), nullptr);
  EXPECT_EQ(game.selectWordData()->index, 2);
  game.ClearSelectPoints();
  EXPECT_TRUE(game.SelectPoints().Empty());
  EXPECT_EQ(game.SelectWord(), "");
  EXPECT_FALSE(game.CheckSelectWord());
}

TEST(GameCore, SelectionLimitIsExactlyFourOrExactlyEveryPieceLeft) {
  // Ten pieces in words that no selection below forms.
  const std::vector<std::vector<std::string>> ten = {{"a1", "a2", "a3", "a4", "a5"},
                                                     {"b1", "b2", "b3", "b4", "b5"}};
  const std::vector<std::vector<std::string>> three = {{"ab", "cd"}, {"ef"}};
  const std::vector<std::vector<std::string>> five = {{"a1", "a2", "a3"}, {"b1", "b2"}};
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> pieces;
    Points taps;
    bool limit;
  };
  // The limit is an equality, not a minimum: four selected pieces reach it and five of ten do not.
  // On a board with three pieces left, three reach it, and with five left, five do.
  const Case cases[] = {
      {"3 of 10", ten, {{0, 4}, {1, 4}, {0, 3}}, false},
      {"4 of 10", ten, {{0, 4}, {1, 4}, {0, 3}, {1, 3}}, true},
      {"5 of 10 (kept as a bonus word, then extended)", ten, {{0, 4}, {1, 4}, {0, 3}, {1, 3}, {0, 0}}, false},
      {"2 of 3", three, {{0, 1}, {1, 0}}, false},
      {"all 3 of 3", three, {{0, 1}, {1, 0}, {0, 0}}, true},
      {"all 5 of 5", five, {{1, 1}, {0, 2}, {0, 1}, {1, 0}, {0, 0}}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto game = started(c.pieces);
    tapAll(game, c.taps);
    // No selection here may form a word, so that the limit is tested apart from finding one.
    EXPECT_FALSE(game.CheckSelectWord());
    EXPECT_EQ(game.IsSelectMaxLimit(), c.limit);
  }
}

TEST(GameCore, FoundWordFromAnotherWordsIdenticalPieceRenumbersToItsOwnPoints) {
  auto game = sharedPieceLevel();
  tapAll(game, {{1, 0}, {0, 1}});  // "ab" of abef, then "cd" of abcd
  ASSERT_TRUE(game.CheckSelectWord());
  const auto renumbering = game.RemoveSelectWord();

  // A pair goes from the tapped point to the found word's own point. "cd" was tapped at its own
  // point (0, 1) and so has no pair.
  EXPECT_EQ(renumbering, (PointRenumbering{{{1, 0}, {0, 0}}}));
  EXPECT_EQ(game.SelectPoints().Items(), (Points{{0, 0}, {0, 1}}));
  // abef keeps both its pieces in the model; abcd's own two leave it.
  ASSERT_NE(game.FindBubble({1, 0}), nullptr);
  EXPECT_EQ(game.FindBubble({1, 0})->content, "ab");
  EXPECT_EQ(game.FindBubble({0, 0}), nullptr);
  EXPECT_EQ(game.FindBubble({0, 1}), nullptr);
  // The pieces left keep their word numbers: abef is still word 1 although it now comes first.
  const std::vector<BubbleData> left = {
      {"ab", 1, 0, 0}, {"ef", 1, 1, 2}, {"gh", 2, 0, 0}, {"ij", 2, 1, 2}, {"kl", 2, 2, 4}};
  EXPECT_EQ(game.bubbleDatas, left);
  ASSERT_EQ(game.wordExists.size(), 2u);
  EXPECT_EQ(game.wordExists[0].content, "abef");
  EXPECT_TRUE(game.IsRemoved("abcd"));
  // The full word list is not shortened, so word numbers keep their meaning after a find.
  EXPECT_EQ(game.wordDatas.size(), 3u);

  // The found word is not found a second time from the same pieces of abef.
  game.ClearSelectPoints();
  // With abcd gone, this "ab" stands alone and spells no word left.
  game.UpdateSelectPoints({1, 0});
  EXPECT_FALSE(game.CheckSelectWord());
}

TEST(GameCore, RenumberingOfAWordMadeOfTwoIdenticalPiecesChainsInTapOrder) {
  auto game = started({{"ab", "ab"}, {"ab", "x"}});
  // Both tapped pieces read "ab". The first tap takes the place of piece 0 and the second that of
  // piece 1, so (0, 0) is the target of one pair and the source of the next. The sources are the
  // points as tapped, not the results of the pair before.
  tapAll(game, {{1, 0}, {0, 0}});
  ASSERT_EQ(game.SelectWord(), "abab");
  EXPECT_EQ(game.RemoveSelectWord(), (PointRenumbering{{{1, 0}, {0, 0}}, {{0, 0}, {0, 1}}}));
  EXPECT_EQ(game.bubbleDatas, (std::vector<BubbleData>{{"ab", 1, 0, 0}, {"x", 1, 1, 2}}));
}

TEST(GameCore, RemovingWithoutAWordChangesNothing) {
  auto game = sharedPieceLevel();
  // This selection spells "cdgh", which is no word of the level.
  tapAll(game, {{0, 1}, {2, 0}});
  const auto before = game.bubbleDatas;
  EXPECT_TRUE(game.RemoveSelectWord().empty());
  EXPECT_EQ(game.bubbleDatas, before);
  EXPECT_EQ(game.wordExists.size(), 3u);
  EXPECT_EQ(game.SelectPoints().Items(), (Points{{0, 1}, {2, 0}}));
}

TEST(GameCore, FindingEveryWordWins) {
  auto game = sharedPieceLevel();
  // The words are found out of level order, and the win must not show before the last one is gone.
  for (int w : {2, 0, 1}) {
    EXPECT_FALSE(game.IsWin());
    game.SetSelectPoints(w);
    game.RemoveSelectWord();
    game.ClearSelectPoints();
  }
  EXPECT_TRUE(game.IsWin());
  EXPECT_TRUE(game.bubbleDatas.empty());
  // With no word left there is nothing to hint: the word is null and its number is -1.
  EXPECT_EQ(game.GetHint(), nullptr);
  EXPECT_EQ(game.GetHintIndex(), -1);
}

TEST(GameCore, HintSelectsTheNextPieceOfTheHintedWord) {
  auto game = sharedPieceLevel();
  // Hint returns the point it added and also puts it in the selection, so repeated hints spell the
  // word from its first piece on.
  EXPECT_EQ(game.Hint(2), (BoardPoint{2, 0}));
  EXPECT_EQ(game.SelectPoints().Items(), (Points{{2, 0}}));
  EXPECT_EQ(game.Hint(2), (BoardPoint{2, 1}));
  EXPECT_EQ(game.hintDatas.Items(), (Points{{2, 0}, {2, 1}}));
  EXPECT_EQ(game.SelectWord(), "ghij");
  // "gh" and "ij" are hinted so far, which makes four letters.
  EXPECT_EQ(game.GetHintWordLength(), 4);
  EXPECT_EQ(game.Hint(2), (BoardPoint{2, 2}));
  EXPECT_TRUE(game.CheckSelectWord());
}

TEST(GameCore, HintKeepsOnlyHintedPiecesThatStillStartTheSelection) {
  struct Case {
    const char* name;
    int hintsFirst;   // hints of word 0 before the taps
    bool clearFirst;  // the controller emptied the selection (a rejection)
    Points taps;
    Points selection;  // after one more hint of word 0
  };
  // Hinted pieces survive only while they lead the selection. In the second case (0, 0) is hinted
  // and (2, 1) tapped; the next hint drops (2, 1) and adds (0, 1). In the third the tap on (0, 0)
  // empties the selection and (2, 1) then leads it, so the hint starts again at piece 0.
  const Case cases[] = {
      {"other pieces selected, no hint yet", 0, false, {{2, 0}, {1, 1}}, {{0, 0}}},
      {"a tap after the hint is dropped", 1, false, {{2, 1}}, {{0, 0}, {0, 1}}},
      {"the hinted piece was cut off", 1, false, {{0, 0}, {2, 1}}, {{0, 0}}},
      {"after a rejection starts at piece 0", 1, true, {}, {{0, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto game = sharedPieceLevel();
    for (int i = 0; i < c.hintsFirst; ++i) game.Hint(0);
    if (c.clearFirst) game.ClearSelectPoints();
    tapAll(game, c.taps);
    game.Hint(0);
    EXPECT_EQ(game.SelectPoints().Items(), c.selection);
  }
}

TEST(GameCore, HintOfAnotherWordStartsOver) {
  auto game = sharedPieceLevel();
  game.Hint(0);
  // Turning to another word drops the earlier hint from both the hint list and the selection.
  EXPECT_EQ(game.Hint(2), (BoardPoint{2, 0}));
  EXPECT_EQ(game.hintDatas.Items(), (Points{{2, 0}}));
  EXPECT_EQ(game.SelectPoints().Items(), (Points{{2, 0}}));
}

TEST(GameCore, FindingTheHintedWordEmptiesTheHintsAndTheNextHintStartsOnTheNewFirstWord) {
  auto game = sharedPieceLevel();
  // abcd has two pieces, so the second hint completes it and the selection forms the word.
  game.Hint(0);
  game.Hint(0);
  ASSERT_TRUE(game.CheckSelectWord());
  game.RemoveSelectWord();
  game.ClearSelectPoints();
  EXPECT_TRUE(game.hintDatas.Empty());
  EXPECT_EQ(game.GetHintWordLength(), 0);
  ASSERT_NE(game.GetHint(), nullptr);
  EXPECT_EQ(game.GetHint()->content, "abef");
  // abef is now the first word left, but its number is still 1, so the hint lands on (1, 0).
  EXPECT_EQ(game.Hint(game.GetHintIndex()), (BoardPoint{1, 0}));
}

TEST(GameCore, FindingAnotherWordKeepsTheHints) {
  auto game = sharedPieceLevel();
  game.Hint(2);
  // Clearing the selection leaves the hint list alone; the check at the end relies on that.
  game.ClearSelectPoints();
  game.SetSelectPoints(0);
  game.RemoveSelectWord();
  EXPECT_EQ(game.hintDatas.Items(), (Points{{2, 0}}));
}

TEST(GameCore, HintWithoutANextPieceAddsNothing) {
  auto game = sharedPieceLevel();
  // Every piece of abcd hinted but the word not taken out (as if the controller had not checked it).
  game.Hint(0);
  game.Hint(0);
  // With no piece left to reveal, the call returns no point and leaves selection and hints as they
  // were.
  EXPECT_EQ(game.Hint(0), std::nullopt);
  EXPECT_EQ(game.SelectPoints().Items(), (Points{{0, 0}, {0, 1}}));
  EXPECT_EQ(game.hintDatas.Items(), (Points{{0, 0}, {0, 1}}));

  // A hinted word number that is no word left (a stale saved number).
  game.RemoveSelectWord();
  game.ClearSelectPoints();
  // Word 0 has been taken out and 42 is no word of the level; both numbers must be refused without
  // selecting anything.
  EXPECT_EQ(game.Hint(0), std::nullopt);
  EXPECT_EQ(game.Hint(42), std::nullopt);
  EXPECT_TRUE(game.SelectPoints().Empty());
}

TEST(GameCore, HintWordIsTheFirstOfEqualLengthWordsInTheSortedOrder) {
  // Sorting turns zzz, bb, aa into aa, bb, zzz: "aa" ends up before "bb" although it stood after
  // it. The numbers stay with the positions, so "aa" becomes word 0.
  auto words = level({{"zzz"}, {"bb"}, {"aa"}});
  SortWordList(words);
  GameCore game(0, words);
  ASSERT_NE(game.GetHint(), nullptr);
  EXPECT_EQ(game.GetHint()->content, "aa");
  EXPECT_EQ(game.GetHintIndex(), 0);
}

TEST(GameCore, HintWordLengthCountsLettersOfTheHintedPieces) {
  // The Cyrillic letters take two bytes each in UTF-8, so a byte count would give 4 after the
  // first hint instead of 2.
  auto game = started({{"дв", "ер", "ь"}});
  EXPECT_EQ(game.GetHintWordLength(), 0);
  game.Hint(0);
  EXPECT_EQ(game.GetHintWordLength(), 2);
  game.Hint(0);
  EXPECT_EQ(game.GetHintWordLength(), 4);
  // A hint point of a word that does not exist adds no letters.
  game.hintDatas = PointSet{{5, 0}};
  EXPECT_EQ(game.GetHintWordLength(), 0);
}

TEST(GameCore, CloneCopiesWordsPiecesAndHintsButNotTheSelection) {
  auto game = sharedPieceLevel();
  game.Hint(2);
  // The selection now holds the hinted point and a tapped one, so an empty selection in the copy
  // shows that neither was carried over.
  game.UpdateSelectPoints({0, 0});
  auto copy = game.Clone();

  EXPECT_EQ(copy.gameLevel, game.gameLevel);
  EXPECT_EQ(copy.wordDatas, game.wordDatas);
  EXPECT_EQ(copy.wordExists, game.wordExists);
  EXPECT_EQ(copy.bubbleDatas, game.bubbleDatas);
  EXPECT_EQ(copy.hintDatas, game.hintDatas);
  EXPECT_TRUE(copy.SelectPoints().Empty());
  EXPECT_EQ(copy.SelectWord(), "");

  // Play on the copy leaves the original alone.
  SortWordList(copy.wordDatas);
  copy.wordDatas[0].content = "changed";
  copy.SetSelectPoints(1);
  copy.RemoveSelectWord();
  EXPECT_EQ(game.wordDatas[0].content, "abcd");
  EXPECT_EQ(game.wordExists.size(), 3u);
  EXPECT_EQ(game.bubbleDatas.size(), 7u);
  // Removing a word from the copy must not disturb what is selected in the original.
  EXPECT_EQ(game.SelectPoints().Items(), (Points{{2, 0}, {0, 0}}));
}

TEST(GameCore, PieceMapIsBuiltFromTheWordsLeftOnFirstUse) {
  GameCore read;  // as the save reader leaves it
  read.wordDatas = level({{"ab", "cd"}, {"ef"}});
  // Two of these words carry the number 0, so "zz" and "cd" compete for the point (0, 1). The map
  // follows the order of this list, which puts "ef" first, and its four pieces fill three points.
  read.wordExists = {read.wordDatas[1], WordData("abzz", 0, {"ab", "zz"}), read.wordDatas[0]};
  const auto& map = read.BubbleDataMap();
  ASSERT_EQ(map.size(), 3u);
  EXPECT_EQ(map[0].first, (BoardPoint{1, 0}));
  EXPECT_EQ(map[1].second.content, "ab");
  EXPECT_EQ(map[2].second.content, "zz");  // the first word entered under (0, 1) keeps it
  EXPECT_EQ(read.GetWordPoints(0), (Points{{0, 0}, {0, 1}}));
}

TEST(GameCore, PointsWithoutAPieceAddNoLetters) {
  auto game = sharedPieceLevel();
  // (9, 9) belongs to no piece. It may be tapped, but it must not stop the pieces after it from
  // spelling the word.
  tapAll(game, {{9, 9}, {0, 0}, {0, 1}});
  EXPECT_EQ(game.SelectWord(), "abcd");
  EXPECT_TRUE(game.CheckSelectWord());
}

TEST(GameCore, WordLookups) {
  auto game = sharedPieceLevel();
  game.SetSelectPoints(1);
  game.RemoveSelectWord();
  // The lookup searches the full word list, so a word already found still has its number. The
  // match is exact: another case or a mere part gives -1.
  EXPECT_EQ(game.GetWordIndex("abef"), 1);
  EXPECT_EQ(game.GetWordIndex("ABEF"), -1);
  EXPECT_EQ(game.GetWordIndex("ab"), -1);
  EXPECT_TRUE(game.IsRemoved("abef"));
  EXPECT_FALSE(game.IsRemoved("abcd"));
  // Removed means not among the words left, so a text that was no word of the level counts as
  // removed too.
  EXPECT_TRUE(game.IsRemoved("nothing"));
  EXPECT_EQ(game.GetWord(2), "ghijkl");
  // A number past the last word gives an empty text rather than an error.
  EXPECT_EQ(game.GetWord(3), "");
  EXPECT_EQ(game.GetWordPoints(2), (Points{{2, 0}, {2, 1}, {2, 2}}));
  EXPECT_TRUE(game.GetWordPoints(1).empty());
  // Two words are still left here, so the win comes from the call itself.
  game.SkipToWin();
  EXPECT_TRUE(game.IsWin());
}

}  // namespace
}  // namespace tessalo::puzzle
