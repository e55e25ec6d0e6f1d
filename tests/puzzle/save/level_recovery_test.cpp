// The resume test at level start: which saves are resumed, which start fresh, which are reported.
#include "puzzle/save/level_recovery.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/puzzle/save/save_test_support.hpp"

namespace tessalo::puzzle {
namespace {

using testing::makeWords;

// The level as the controller has it after sorting: ab, cat, dogs numbered 0, 1, 2.
const std::vector<WordData>& levelWords() {
  // The static list outlives the call, so the pointer that check() stores in its input stays
  // valid.
  static const auto words = makeWords({{"ab"}, {"c", "at"}, {"do", "gs"}});
  return words;
}

// Level 4 in play: ab found, the first piece of dogs hinted.
GameCore midGame() {
  // Leaves cat and dogs in wordExists at positions 0 and 1, the pieces c, at, do, gs in
  // bubbleDatas at positions 0 to 3, and one hint point, (2, 0). The changes in the cases below
  // index into these lists, so a different course of play here would alter what they test.
  GameCore game(4, levelWords());
  game.Generate();
  game.SetSelectPoints(0);
  game.RemoveSelectWord();
  game.ClearSelectPoints();
  game.Hint(2);
  return game;
}

// The defaults describe a save of the current level 4 with no hinted word, for which -1 stands. A
// null state means that nothing was saved.
RecoveryDecision check(const GameCore* saved, int savedLevel = 4, int currentLevel = 4, int magnifiterNo = -1,
                       int hintCountSave = 0) {
  RecoveryInput input;
  input.levelWords = &levelWords();
  input.saved = saved;
  input.savedLevel = savedLevel;
  input.currentLevel = currentLevel;
  input.languageCode = "us";
  input.magnifiterNo = magnifiterNo;
  input.hintCountSave = hintCountSave;
  return CheckRecovery(input);
}

TEST(LevelRecovery, DecidesBetweenResumeFreshStartAndReport) {
  struct Case {
    const char* name;
    // Applied to a fresh midGame() state before the check, so a case spells out just what differs
    // from a resumable save.
    std::function<void(GameCore&)> change;
    int savedLevel;
    int currentLevel;
    bool resumes;
    std::string event;
  };
  // A won level has no words, pieces or hints left; the full word list stays, and two cases alter
  // what remains.
  const auto won = [](GameCore& g) {
    g.wordExists.clear();
    g.bubbleDatas.clear();
    g.hintDatas.Clear();
  };
  // A save of another level or with other words starts fresh without a report, a won one reports
  // the finish, and one that contradicts itself reports an error. The order of the tests shows
  // where two reasons meet: a won save of another level stays silent, while a won save with other
  // words still reports the finish.
  const Case cases[] = {
      {"a level in play", [](GameCore&) {}, 4, 4, true, ""},
      {"saved level 5 while the current one is 6", [](GameCore& g) { g.gameLevel = 5; }, 5, 6, false, ""},
      {"a state of another level", [](GameCore& g) { g.gameLevel = 3; }, 4, 4, false, ""},
      {"won", won, 4, 4, false, "FinishAllLevelsPlayer_us"},
      {"won, with other words",
       [&](GameCore& g) {
         won(g);
         g.wordDatas.pop_back();
       },
       4, 4, false, "FinishAllLevelsPlayer_us"},
      {"won, but of another level",
       [&](GameCore& g) {
         won(g);
         g.gameLevel = 2;
       },
       4, 4, false, ""},
      {"one word changed",
       [](GameCore& g) {
         // The pieces do spell this word, but it differs from the level's "cat", so the save
         // counts as one for other words and not as damaged.
         g.wordDatas[1] = WordData("cut", 1, {"c", "ut"});
       },
       4, 4, false, ""},
      {"a word fewer", [](GameCore& g) { g.wordDatas.pop_back(); }, 4, 4, false, ""},
      {"a piece at a point that does not exist", [](GameCore& g) { g.bubbleDatas[0].pos = 7; }, 4, 4, false,
       "Error_GameRecover_NotLoadBug"},
      {"a piece missing from the board", [](GameCore& g) { g.bubbleDatas.pop_back(); }, 4, 4, false,
       "Error_GameRecover_NotLoadBug"},
      {"a piece twice on the board", [](GameCore& g) { g.bubbleDatas.back() = g.bubbleDatas.front(); }, 4, 4,
       false, "Error_GameRecover_NotLoadBug"},
      {"a piece of a found word on the board",
       [](GameCore& g) {
         // ab was found in midGame(), so none of its pieces may be on the board.
         g.bubbleDatas.push_back({"ab", 0, 0, 0});
       },
       4, 4, false, "Error_GameRecover_NotLoadBug"},
      {"a piece with other letters", [](GameCore& g) { g.bubbleDatas[1].content = "ut"; }, 4, 4, false,
       "Error_GameRecover_NotLoadBug"},
      {"pieces that do not spell their word",
       [](GameCore& g) {
         // The word list, the words left and the board are changed alike, so they agree with one
         // another and the text still matches the level. What gives the damage away is that do +
         // gz does not spell "dogs".
         g.wordDatas[2] = WordData("dogs", 2, {"do", "gz"});
         g.wordExists[1] = g.wordDatas[2];
         g.bubbleDatas[3].content = "gz";
       },
       4, 4, false, "Error_GameRecover_NotLoadBug"},
      {"a word left that is not among the words", [](GameCore& g) { g.wordExists[0].index = 9; }, 4, 4, false,
       "Error_GameRecover_NotLoadBug"},
      {"a word left twice", [](GameCore& g) { g.wordExists.push_back(g.wordExists[0]); }, 4, 4, false,
       "Error_GameRecover_NotLoadBug"},
      {"two words with one number", [](GameCore& g) { g.wordDatas[0].index = 2; }, 4, 4, false,
       "Error_GameRecover_NotLoadBug"},
      {"a hint point on a found word",
       [](GameCore& g) {
         // Word 0 is ab, which has already been found.
         g.hintDatas = PointSet{{0, 0}};
       },
       4, 4, false, "Error_GameRecover_NotLoadBug"},
      {"hint points on two words",
       [](GameCore& g) {
         // Both points lie on words that are left, but the hints must belong to a single word.
         g.hintDatas = PointSet{{2, 0}, {1, 0}};
       },
       4, 4, false, "Error_GameRecover_NotLoadBug"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto saved = midGame();
    c.change(saved);
    const auto decision = check(&saved, c.savedLevel, c.currentLevel);
    EXPECT_EQ(decision.resume.has_value(), c.resumes);
    // The reason is filled in exactly when the save is not resumed, whether or not an event is
    // reported.
    EXPECT_EQ(decision.reason.empty(), c.resumes) << decision.reason;
    EXPECT_EQ(decision.event ? decision.event->name : "", c.event);
  }
}

TEST(LevelRecovery, NoStateStartsFresh) {
  const auto decision = check(nullptr);
  EXPECT_FALSE(decision.resume);
  EXPECT_FALSE(decision.event);
}

TEST(LevelRecovery, WonSaveReportsTheSavedLevel) {
  auto saved = midGame();
  // Emptying the words left is enough to count as won; pieces and hints are still in the state
  // here.
  saved.wordExists.clear();
  saved.gameLevel = 12;
  const auto decision = check(&saved, 12, 12);
  ASSERT_TRUE(decision.event);
  EXPECT_EQ(*decision.event, (AnalyticsEvent{"FinishAllLevelsPlayer_us", {{"level", "12"}}}));
}

TEST(LevelRecovery, ResumedStateIsTheSavedOne) {
  const auto saved = midGame();
  // Word 2 is left and one letter is within its length, so both hint values come back unchanged.
  const auto decision = check(&saved, 4, 4, 2, 1);
  ASSERT_TRUE(decision.resume);
  EXPECT_EQ(decision.resume->wordDatas, saved.wordDatas);
  EXPECT_EQ(decision.resume->wordExists, saved.wordExists);
  EXPECT_EQ(decision.resume->bubbleDatas, saved.bubbleDatas);
  EXPECT_EQ(decision.resume->hintDatas, saved.hintDatas);
  EXPECT_EQ(decision.magnifiterNo, 2);
  EXPECT_EQ(decision.hintCountSave, 1);
}

TEST(LevelRecovery, SaveInAnotherWordOrderIsResumedInTheLevelsNumbers) {
  // Saved when the level's words stood as cat, ab, dogs: ab (then number 1) found, cat (0) hinted.
  GameCore saved(4, makeWords({{"c", "at"}, {"ab"}, {"do", "gs"}}));
  // The calls use the numbers of the saved order, where ab is word 1 and cat is word 0.
  saved.Generate();
  saved.SetSelectPoints(1);
  saved.RemoveSelectWord();
  saved.ClearSelectPoints();
  saved.Hint(0);

  // Matching the words by text turns cat from 0 into 1 and ab from 1 into 0, while dogs stays 2.
  // The hinted word number 0 must therefore come back as 1, and the hint point (0, 0) as (1, 0).
  const auto decision = check(&saved, 4, 4, /*magnifiterNo=*/0, /*hintCountSave=*/2);
  ASSERT_TRUE(decision.resume);
  auto game = *decision.resume;
  EXPECT_EQ(game.wordDatas, levelWords());
  EXPECT_EQ(game.wordExists, (std::vector<WordData>{levelWords()[1], levelWords()[2]}));
  // "at" has one letter before it and "gs" has two; renumbering the words does not touch these
  // counts.
  const std::vector<BubbleData> pieces = {{"c", 1, 0, 0}, {"at", 1, 1, 1}, {"do", 2, 0, 0}, {"gs", 2, 1, 2}};
  EXPECT_EQ(game.bubbleDatas, pieces);
  EXPECT_EQ(game.hintDatas.Items(), (std::vector<BoardPoint>{{1, 0}}));
  EXPECT_EQ(decision.magnifiterNo, 1);
  EXPECT_EQ(decision.hintCountSave, 2);

  // Play goes on in the level's numbers: cat is word 1, as the answer slots have it.
  game.SetSelectPoints(1);
  ASSERT_TRUE(game.CheckSelectWord());
  EXPECT_EQ(game.GetWordIndex(game.SelectWord()), 1);
  game.RemoveSelectWord();
  // With cat found too, dogs is the first word left.
  EXPECT_EQ(game.GetHintIndex(), 2);
}

TEST(LevelRecovery, HintStateIsKeptWithinTheWordsLeft) {
  struct Case {
    const char* name;
    int magnifiterNo;
    int hintCountSave;
    int expectNo;
    int expectCount;
  };
  // A number of a found or unknown word falls back to -1 with a count of 0. Otherwise the count is
  // held between 0 and the letters of the hinted word: 9 becomes 4 for dogs. With -1 the first
  // word left sets the bound, so 9 becomes 3 for cat.
  const Case cases[] = {
      {"hinted word left", 2, 3, 2, 3},
      {"no hinted word yet (a reveal that found its word)", -1, 1, -1, 1},
      {"hinted word already found", 0, 2, -1, 0},
      {"hinted word that is no word", 42, 2, -1, 0},
      {"more letters than the hinted word has", 2, 9, 2, 4},
      {"more letters than the first word left has", -1, 9, -1, 3},
      {"a negative count", 1, -3, 1, 0},
  };
  const auto saved = midGame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto decision = check(&saved, 4, 4, c.magnifiterNo, c.hintCountSave);
    ASSERT_TRUE(decision.resume);
    EXPECT_EQ(decision.magnifiterNo, c.expectNo);
    EXPECT_EQ(decision.hintCountSave, c.expectCount);
  }
}

TEST(LevelRecovery, LevelStartReadsTheFilesAndKeys) {
  struct Case {
    const char* name;
    // Fills the empty save folder before the level start reads it.
    std::function<void(testing::TempSaveFolder&, LevelSave&)> prepare;
    bool resumes;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"nothing saved", [](auto&, auto&) {}, false, {}},
      {"a level in play",
       [](auto&, LevelSave& s) {
         // The 2 is the hinted word's number and must come back as magnifiterNo, which the end of
         // the loop checks.
         s.GameSave(midGame(), LevelProgress{4, 0, 0, 2, 0.0f, std::nullopt}, false);
       },
       true,
       {}},
      {"a state file that is not JSON",
       [](testing::TempSaveFolder& f, LevelSave& s) {
         // The stored level matches the current one, so the broken state file is what prevents the
         // resume.
         s.SaveGameLevel(4);
         // The JSON object is cut off before its closing brace, so parsing it must fail.
         f.put(kGameDataFile, "\xEF\xBB\xBF{\"gameLevel\":4,");
       },
       false,
       {"Error_LoadGameData_NotLoadBug"}},
      {"the level won and played again",
       [](auto&, LevelSave& s) {
         auto won = midGame();
         // The saved level equals the current one, so this case gets past the level test and
         // reports the finish.
         won.SkipToWin();
         s.GameSave(won, LevelProgress{4, 0, 0, -1, 0.0f, std::nullopt}, false);
       },
       false,
       {"FinishAllLevelsPlayer_us"}},
      {"a save of the previous level",
       [](auto&, LevelSave& s) {
         auto previous = midGame();
         // State and progress both say level 3 while level 4 is starting, so the save is passed
         // over without a report.
         previous.gameLevel = 3;
         s.GameSave(previous, LevelProgress{3, 0, 0, -1, 0.0f, std::nullopt}, false);
       },
       false,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder of its own keeps one case from reading files that another has written.
    testing::TempSaveFolder folder;
    auto save = folder.save();
    c.prepare(folder, save);
    const auto read = ReadLevelStart(save, levelWords(), 4, "us");
    EXPECT_EQ(read.decision.resume.has_value(), c.resumes);
    // The names are compared as a whole list, so an extra event or a different order fails as well
    // as a missing one.
    std::vector<std::string> names;
    for (const auto& e : read.events) names.push_back(e.name);
    EXPECT_EQ(names, c.events);
    if (c.resumes) {
      EXPECT_EQ(read.decision.magnifiterNo, 2);
    }
  }
}

}  // namespace
}  // namespace tessalo::puzzle
