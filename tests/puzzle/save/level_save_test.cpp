// The in-level save on real files: the level state round trip, damaged state files, the keys one save
// writes, and the bonus-bar and legacy files.
#include "puzzle/save/level_save.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "puzzle/save/game_core_json.hpp"
#include "tests/puzzle/save/save_test_support.hpp"

namespace tessalo::puzzle {
namespace {

using testing::TempSaveFolder;

// Level 3 with "ab" found and the first piece of "cat" hinted.
GameCore playedState() {
  // Word 0 has a single piece, word 1 is split as "c" and "at", and word 2 is Cyrillic, so text
  // outside ASCII goes through the state file too.
  GameCore game(3, testing::makeWords({{"ab"}, {"c", "at"}, {"дом", "а"}}));
  game.Generate();
  game.SetSelectPoints(0);
  game.RemoveSelectWord();
  game.ClearSelectPoints();
  // The round-trip test needs this state to end with a selection that is not empty, so a change to
  // the order of these steps can break its precondition.
  game.Hint(1);
  return game;
}

// Compares the five members that the state file stores. The selection and the piece map are not
// among them, so the round-trip test checks those two separately.
void expectSameSavedMembers(const GameCore& a, const GameCore& b) {
  EXPECT_EQ(a.gameLevel, b.gameLevel);
  EXPECT_EQ(a.wordDatas, b.wordDatas);
  EXPECT_EQ(a.wordExists, b.wordExists);
  EXPECT_EQ(a.bubbleDatas, b.bubbleDatas);
  EXPECT_EQ(a.hintDatas, b.hintDatas);
}

// The whole file is compared byte for byte, so a change to the member order, the spacing or the
// byte-order mark fails here. The same fixture is the good input of the damaged-file test, so both
// tests depend on it.
TEST(LevelSave, StateFileIsCompactJsonInMemberOrderWithAByteOrderMark) {
  TempSaveFolder folder;
  EXPECT_FALSE(folder.save().HasGameData());
  ASSERT_TRUE(folder.save().SaveGameData(playedState()));
  EXPECT_TRUE(folder.save().HasGameData());
  EXPECT_EQ(folder.get(kGameDataFile), testing::fixture("level_state_bom.txt"));
}

TEST(LevelSave, StateRoundTripsWithAnEmptySelectionAndARebuiltPieceMap) {
  TempSaveFolder folder;
  const auto state = playedState();
  // Without this precondition the later check for an empty selection would also pass if the
  // selection had been saved and read back.
  ASSERT_FALSE(state.SelectPoints().Empty());
  folder.save().SaveGameData(state);
  const auto read = folder.save().LoadGameData();
  ASSERT_TRUE(read.state);
  EXPECT_FALSE(read.error);
  expectSameSavedMembers(*read.state, state);
  EXPECT_TRUE(read.state->SelectPoints().Empty());
  EXPECT_EQ(read.state->SelectWord(), "");
  // The map is not stored in the file, so equality here means that loading built it again from the
  // saved members.
  EXPECT_EQ(read.state->BubbleDataMap(), state.BubbleDataMap());
}

// A load has three outcomes: a state, no state without an error, and no state with an error. A
// missing file, an empty one, a lone byte-order mark and JSON null count as nothing saved; other
// unreadable content reports an error.
TEST(LevelSave, DamagedStateFilesReadAsNoState) {
  const std::string good = testing::fixture("level_state_bom.txt");
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* name;
    std::optional<std::string> bytes;  // none: no file
    bool readsState;
    bool sendsError;
  };
  // The substr(3) case drops the three bytes of the mark and must still load. 4294967296 is 2^32,
  // one more than even an unsigned 32-bit number can hold. White space alone is an error, although
  // an empty file is not.
  const Case cases[] = {
      {"no file", std::nullopt, false, false},
      {"empty", "", false, false},
      {"only the byte-order mark", bom, false, false},
      {"JSON null", "null", false, false},
      {"with the byte-order mark", good, true, false},
      {"without it", good.substr(3), true, false},
      {"not JSON", "gameLevel=3", false, true},
      {"cut off mid-write", good.substr(0, good.size() / 2), false, true},
      {"white space only", "  \n", false, true},
      {"an array", "[]", false, true},
      {"a member missing", R"({"gameLevel":0,"wordDatas":[],"wordExists":[],"bubbleDatas":[]})", false, true},
      {"a member null", R"({"gameLevel":0,"wordDatas":null,"wordExists":[],"bubbleDatas":[],"hintDatas":[]})",
       false, true},
      {"a number as text",
       R"({"gameLevel":"0","wordDatas":[],"wordExists":[],"bubbleDatas":[],"hintDatas":[]})", false, true},
      {"a level past 32 bits",
       R"({"gameLevel":4294967296,"wordDatas":[],"wordExists":[],"bubbleDatas":[],"hintDatas":[]})", false,
       true},
      {"a fractional number",
       R"({"gameLevel":1.5,"wordDatas":[],"wordExists":[],"bubbleDatas":[],"hintDatas":[]})", false, true},
      {"a piece that is not text",
       R"({"gameLevel":0,"wordDatas":[{"content":"a","index":0,"splitData":[1]}],"wordExists":[],"bubbleDatas":[],"hintDatas":[]})",
       false, true},
      {"a hint point without y",
       R"({"gameLevel":0,"wordDatas":[],"wordExists":[],"bubbleDatas":[],"hintDatas":[{"x":0}]})", false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempSaveFolder folder;
    if (c.bytes) folder.put(kGameDataFile, *c.bytes);
    // The capture has to exist before the load, because the checks below look for lines logged
    // during it.
    core::LogCapture log;
    const auto read = folder.save().LoadGameData();
    EXPECT_EQ(read.state.has_value(), c.readsState);
    // This is an ASSERT because the next block dereferences the error. A mismatch ends the whole
    // test, so the cases after it do not run.
    ASSERT_EQ(read.error.has_value(), c.sendsError);
    if (c.sendsError) {
      EXPECT_EQ(read.error->name, "Error_LoadGameData_NotLoadBug");
      EXPECT_TRUE(log.contains("[Debug]LoadGameDataFailed"));
    }
    // Only the absent file logs this line; an empty file also gives no state but must not be
    // reported as missing.
    EXPECT_EQ(log.contains("[Debug]LoadGameDataNotExist"), !c.bytes.has_value());
  }
}

TEST(LevelSave, UnknownMembersAndRepeatedHintPointsAreTolerated) {
  // The first two hint points are the same point (0, 1) with their members in a different order.
  // Three entries therefore become two, and the first occurrence keeps its place.
  const auto parsed =
      GameCoreFromJson(R"({"gameLevel":2,"extra":true,"wordDatas":[],"wordExists":[],"bubbleDatas":[],)"
                       R"("hintDatas":[{"y":1,"x":0},{"x":0,"y":1},{"x":0,"y":0}]})");
  ASSERT_TRUE(parsed.state);
  EXPECT_EQ(parsed.state->gameLevel, 2);
  EXPECT_EQ(parsed.state->hintDatas.Items(), (std::vector<BoardPoint>{{0, 1}, {0, 0}}));
}

TEST(LevelSave, OneSaveWritesTheStateTheLevelAndTheHintKeysFlushed) {
  TempSaveFolder folder;
  auto save = folder.save();
  LevelProgress progress;
  progress.level = 3;
  progress.hintCountSave = 2;
  progress.magnifiterCountSave = 1;
  progress.magnifiterNo = 1;
  ASSERT_TRUE(save.GameSave(playedState(), progress, false));

  // A second store reads the file from disk, so values held only in the memory of the first store
  // would not be found. The fallback -7 differs from the expected values and from the loaders'
  // defaults, so a key that was not written shows up.
  auto disk = folder.reread();
  EXPECT_EQ(disk.getInt("level", -7), 3);
  EXPECT_EQ(disk.getInt("hintuse", -7), 2);
  EXPECT_EQ(disk.getInt("magicuse", -7), 1);
  EXPECT_EQ(disk.getInt("magnifiterno", -7), 1);
  EXPECT_EQ(folder.get(kCanvasOffsetFile), "0");
  // This has to be checked before any LoadGameComplete, because that read creates the file when it
  // is missing.
  EXPECT_FALSE(folder.has(kGameCompleteFile));
  EXPECT_TRUE(save.LoadGameData().state);

  // The legacy completion file is written only when flags were read at level start.
  progress.completeFlags = std::vector<bool>{true, false};
  save.GameSave(playedState(), progress, false);
  // Each flag takes one byte, so true, false is stored as 01 00. The explicit length 2 is needed
  // because a plain literal would end at the zero byte.
  EXPECT_EQ(folder.get(kGameCompleteFile), std::string("\x01\x00", 2));
  EXPECT_EQ(save.LoadGameComplete(), (std::vector<bool>{true, false}));
}

// The third argument of GameSave makes the difference here: with true, the counts 2 and 1 given in
// progress read back as 0 and the hinted word as -1.
TEST(LevelSave, ClearingTheHintStateDeletesTheHintedWord) {
  TempSaveFolder folder;
  auto save = folder.save();
  LevelProgress progress;
  progress.hintCountSave = 2;
  progress.magnifiterCountSave = 1;
  progress.magnifiterNo = 1;
  save.GameSave(playedState(), progress, true);
  // The key itself is checked, because a stored -1 would load the same as a deleted key.
  EXPECT_FALSE(folder.prefs().hasKey("magnifiterno"));
  EXPECT_EQ(save.LoadMagnifiterNoSave(), -1);
  EXPECT_EQ(save.LoadHintCountSave(), 0);
  EXPECT_EQ(save.LoadMagnifiterCountSave(), 0);
}

TEST(LevelSave, KeyDefaults) {
  TempSaveFolder folder;
  const auto save = folder.save();
  EXPECT_EQ(save.LoadGameLevel(), 0);
  EXPECT_EQ(save.LoadHintCountSave(), 0);
  EXPECT_EQ(save.LoadMagnifiterCountSave(), 0);
  // The default is -1 because words are numbered from 0, so 0 would mean the first word.
  EXPECT_EQ(save.LoadMagnifiterNoSave(), -1);
}

TEST(LevelSave, BonusBarFilesFallBackToTheirDefaults) {
  enum class File { Count, Need, Gold };
  struct Case {
    const char* name;
    File file;
    std::optional<std::string> bytes;
    int value;
  };
  // Each file has its own lower limit. A need of 0 falls back to 5, a gold value of 4 falls back
  // to 10 while 5 is kept, and a count of -2 is returned as it stands. 99999999999 does not fit an
  // int and gives the default instead of a wrapped value.
  const Case cases[] = {
      {"count missing", File::Count, std::nullopt, 0},
      {"need missing", File::Need, std::nullopt, 5},
      {"gold missing", File::Gold, std::nullopt, 10},
      {"need empty", File::Need, "", 5},
      {"need in letters", File::Need, "abc", 5},
      {"need with white space", File::Need, " 7 \n", 7},
      {"need with a sign", File::Need, "+20", 20},
      {"need with a byte-order mark", File::Need,
       "\xEF\xBB\xBF"
       "30",
       30},
      {"need past 32 bits", File::Need, "99999999999", 5},
      {"need followed by more", File::Need, "12x", 5},
      {"need of 0 (the bar divides by it)", File::Need, "0", 5},
      {"gold below 5 (would pay less than nothing)", File::Gold, "4", 10},
      {"gold of 5", File::Gold, "5", 5},
      {"count of 3", File::Count, "3", 3},
      {"count negative", File::Count, "-2", -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempSaveFolder folder;
    const auto save = folder.save();
    const std::string_view name = c.file == File::Count  ? kBonusCountFile
                                  : c.file == File::Need ? kBonusNeedFile
                                                         : kBonusGoldFile;
    // The file is put after the save object was made, so the loaders must read it when called and
    // not earlier.
    if (c.bytes) folder.put(name, *c.bytes);
    const int value = c.file == File::Count  ? save.LoadBonusWordsCount()
                      : c.file == File::Need ? save.LoadBonusNeedCount()
                                             : save.LoadBonusGold();
    EXPECT_EQ(value, c.value);
    EXPECT_TRUE(folder.has(name));  // a missing file is created empty by the read
  }
}

TEST(LevelSave, BonusBarFilesRoundTrip) {
  TempSaveFolder folder;
  const auto save = folder.save();
  // The three values differ from the defaults 0, 5 and 10 and lie within the limits, so a load
  // that fell back would be noticed.
  save.SaveBonusWordsCount(4);
  save.SaveBonusNeedCount(20);
  save.SaveBonusGold(25);
  EXPECT_EQ(folder.get(kBonusNeedFile), "20");
  EXPECT_EQ(save.LoadBonusWordsCount(), 4);
  EXPECT_EQ(save.LoadBonusNeedCount(), 20);
  EXPECT_EQ(save.LoadBonusGold(), 25);
}

TEST(LevelSave, BonusWordsAreSplitAtEverySpace) {
  struct Case {
    std::optional<std::string> bytes;
    std::vector<std::string> words;
  };
  // Two spaces in a row give an empty word between them, so "a  b" is three words. An empty file
  // gives no words, not one empty word.
  const Case cases[] = {
      {std::nullopt, {}},          {"", {}},
      {"cat dog", {"cat", "dog"}}, {"cat", {"cat"}},
      {"a  b", {"a", "", "b"}},    {"ёж кот", {"ёж", "кот"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes.value_or("(no file)"));
    TempSaveFolder folder;
    if (c.bytes) folder.put(kBonusWordsFile, *c.bytes);
    EXPECT_EQ(folder.save().LoadListBonusWords(), c.words);
  }

  TempSaveFolder folder;
  const auto save = folder.save();
  save.SaveListBonusWords({"cat", "dog"});
  EXPECT_EQ(folder.get(kBonusWordsFile), "cat dog");
  // Saving an empty list must replace the earlier "cat dog", or the old words would come back on
  // the next load.
  save.SaveListBonusWords({});
  EXPECT_EQ(folder.get(kBonusWordsFile), "");
}

TEST(LevelSave, LegacyFiles) {
  TempSaveFolder folder;
  const auto save = folder.save();
  EXPECT_EQ(save.LoadCanvasQuadOffset(), 0.0f);
  folder.put(kCanvasOffsetFile, "not a number");
  EXPECT_EQ(save.LoadCanvasQuadOffset(), 0.0f);
  save.SaveCanvasQuadOffset(-12.5f);
  // -12.5 has an exact binary form, so the value can be compared for equality after its trip
  // through text.
  EXPECT_EQ(save.LoadCanvasQuadOffset(), -12.5f);

  // A missing file reads as no flags at all, which differs from an empty list, and the read leaves
  // an empty file behind.
  EXPECT_EQ(save.LoadGameComplete(), std::nullopt);
  EXPECT_TRUE(folder.has(kGameCompleteFile));
  EXPECT_EQ(folder.get(kGameCompleteFile), "");
}

}  // namespace
}  // namespace tessalo::puzzle
