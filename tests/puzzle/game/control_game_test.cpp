// The in-game controller in the real scene "Game" on a hand clock: the word order, the tap road and
// its sounds, found, repeated, bonus and rejected selections, the hint reset, the win sequence and
// its events, stopping, resuming from a save, and the three boosters.
#include "puzzle/game/control_game.hpp"

#include <gtest/gtest.h>

#include "platform/app/settings.hpp"
#include "platform/core/log.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/storage/private_folder.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "puzzle/bonus/canvas_bonus_word.hpp"
#include "puzzle/save/game_core_json.hpp"
#include "puzzle/save/level_save.hpp"
#include "puzzle/slots/button_complete.hpp"
#include "puzzle/slots/image_complete.hpp"
#include "services/config/game_config.hpp"
#include "shell/guide/canvas_guide.hpp"
#include "shell/screens/canvas_button_shop.hpp"
#include "tests/puzzle/game/game_world.hpp"

namespace tessalo::puzzle {
namespace {

using testing::GameWorld;

// CAT, HOME and CATNAP (numbers 0, 1, 2): CATNAP starts with CAT's two pieces, and HO + T is the
// dictionary's "hot".
std::vector<WordData> playLevel() {
  // The words already stand in length order (3, 4 and 6 letters), so sorting leaves their numbers
  // alone and tap(word, piece) can use the order written here. The board holds 2 + 2 + 4 = 8
  // pieces.
  return testing::level({{"CA", "T"}, {"HO", "ME"}, {"CA", "T", "NA", "P"}});
}
// Taps on pieces 0 and 1 win this level, which keeps the win tests short.
std::vector<WordData> oneWordLevel() {
  return testing::level({{"SU", "N"}});
}

// Level 0 is the three-word level and the later ones are the one-word level. The list starts with
// one entry, so a count of 0 still gives one level.
std::vector<std::vector<WordData>> levels(std::size_t count) {
  std::vector<std::vector<WordData>> out{playLevel()};
  while (out.size() < count) out.push_back(oneWordLevel());
  return out;
}

std::vector<std::string> texts(const std::vector<WordData>& words) {
  std::vector<std::string> out;
  for (const WordData& w : words) out.push_back(w.content);
  return out;
}

// The cast turns the signed result of std::count into the unsigned type that the tests compare
// with 1u.
std::size_t count(const std::vector<std::string>& names, const std::string& name) {
  return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
}

// GoogleTest builds a new fixture for each TEST_F, so the scene and its controller are made afresh
// for every test here.
class ControlGameTest : public ::testing::Test {
 protected:
  // "cat" is in the dictionary although CAT is also a word of level 0. That lets a test tell a
  // repeated level word from a bonus word.
  ControlGameTest() : world(levels(3), "hot\ncat\n") {}
  ControlGame* game() { return world.game; }
  storage::PreferenceStore& prefs() { return storage::PreferenceStore::current(); }

  GameWorld world;
};

// GamePreInit takes the list by reference and reorders the caller's own words, so the checks read
// both `words` and the controller's copies.
TEST_F(ControlGameTest, PreparingSortsTheSharedListShortestFirstWithNumbersKeptByPosition) {
  struct Case {
    std::vector<std::vector<std::string>> cuts;
    std::vector<std::string> sorted;
  };
  // In the second case BB comes before CC going in and after it coming out. A stable sort would
  // give BB, CC, AAA and fail here, and word numbers would shift with it.
  const Case cases[] = {
      {{{"AB", "CD"}, {"AB"}, {"ABC"}}, {"AB", "ABC", "ABCD"}},
      // The exchange sort is not stable: later equal lengths overtake earlier ones.
      {{{"AAA"}, {"BB"}, {"CC"}}, {"CC", "BB", "AAA"}},
  };
  for (const Case& c : cases) {
    std::vector<WordData> words = testing::level(c.cuts);
    game()->GamePreInit(words);
    EXPECT_EQ(texts(words), c.sorted);
    EXPECT_EQ(game()->listComplete(), c.sorted);
    ASSERT_NE(game()->game(), nullptr);
    EXPECT_EQ(texts(game()->game()->wordDatas), c.sorted);
    for (std::size_t i = 0; i < words.size(); ++i) {
      // Numbers are given again after the sort: ABCD enters the first case as word 0 and leaves it
      // as word 2.
      EXPECT_EQ(words[i].index, static_cast<std::int32_t>(i));
      // The pieces travel with their text.
      std::string joined;
      for (const auto& p : words[i].pieces()) joined += p;
      EXPECT_EQ(joined, words[i].content);
    }
  }
}

TEST_F(ControlGameTest, TipsOpenTheLevelTwoSecondsAfterItWasPrepared) {
  core::LogCapture log;
  // Level 1 is SUN in two pieces, which is why two bubbles are expected further down.
  world.main->level = 1;
  world.main->DisplayCanvasGameTips();  // prepares the level through the controller
  EXPECT_TRUE(game()->isPreInitComplete());
  EXPECT_FALSE(world.main->isCanvasGame);
  // Prepared again while the tips show: the level still opens once.
  game()->GamePreInit(shell::ControlMain::listStrings[1]);
  // 1.9 s and then 0.2 s more fall on either side of the two-second mark, so the test fails if the
  // level opens early as well as if it opens late.
  world.run(1.9);
  EXPECT_FALSE(world.main->isCanvasGame);
  EXPECT_EQ(game()->bubbleArea(), nullptr);
  world.run(0.2);
  EXPECT_TRUE(world.main->isCanvasGame);
  ASSERT_NE(game()->bubbleArea(), nullptr);
  // The second preparation could have led to a second start. Three more seconds give it time to
  // show up in the log before the single start is counted.
  world.run(3.0);
  EXPECT_EQ(log.count("GameFromBegin CreateBubbleArea"), 1u);
  EXPECT_EQ(game()->bubbleArea()->bubbles.size(), 2u);
  // The board's first rest puts the level in play through the main controller.
  world.run(8.0);
  EXPECT_TRUE(game()->isStart);
}

// No frames are run after the start, so the save has to be written by the start itself and not
// when the bubbles come to rest.
TEST_F(ControlGameTest, FreshStartSavesTheLevelAtOnce) {
  world.startLevel(0);
  const GameDataLoad load = LevelSave::current().LoadGameData();
  ASSERT_TRUE(load.state.has_value());
  EXPECT_EQ(load.state->gameLevel, 0);
  EXPECT_EQ(load.state->wordExists.size(), 3u);
  EXPECT_EQ(load.state->bubbleDatas.size(), 8u);
  EXPECT_EQ(prefs().getInt("level", -1), 0);
  // The fallback 7 differs from the expected -1, so a key that was never written cannot pass for a
  // stored -1.
  EXPECT_EQ(prefs().getInt("magnifiterno", 7), -1);
  ASSERT_NE(game()->bubbleArea(), nullptr);
  EXPECT_EQ(game()->bubbleArea()->bubbles.size(), 8u);
}

TEST_F(ControlGameTest, TapSoundsFollowTheSelectionCount) {
  world.startLevel(0);
  world.settle();
  struct Step {
    BoardPoint tap;
    std::int32_t selected;
    const char* sound;  // "" for silence
  };
  // Each step builds on the selection left by the one before, so the order matters. None of the
  // selections spells a word, and none reaches four pieces, as either could empty the selection.
  // The fourth step goes from three pieces to one because tapping a selected piece drops it and
  // those chosen after it.
  const Step steps[] = {
      {{1, 0}, 1, "LetterSelect1"},    // HO
      {{2, 2}, 2, "LetterSelect2"},    // + NA
      {{2, 3}, 3, "LetterSelect3"},    // + P
      {{2, 2}, 1, "LetterDeselect1"},  // NA again: cut back to HO
      {{1, 0}, 0, ""},                 // HO again: empty, the deselect sound for 0 is silence
      {{1, 1}, 1, "LetterSelect1"},    // ME
  };
  for (const Step& s : steps) {
    // Cleared before each tap so that the list holds only what this tap played.
    world.audioDevice->plays.clear();
    world.tap(s.tap.x, s.tap.y);
    EXPECT_EQ(game()->GetSelectCount(), s.selected) << s.tap.x << "," << s.tap.y;
    EXPECT_EQ(game()->selectCount(), s.selected);
    if (*s.sound) {
      EXPECT_EQ(world.audioDevice->plays, std::vector<std::string>{s.sound}) << s.tap.x << "," << s.tap.y;
    } else {
      // The message after << is evaluated only when the check fails, and then the list has a front
      // element to read.
      EXPECT_TRUE(world.audioDevice->plays.empty()) << world.audioDevice->plays.front();
    }
  }
}

TEST_F(ControlGameTest, FoundWordAFoundWordAgainAndTheLimit) {
  std::vector<std::string> valid, invalid, bonus;
  game()->OnWordVaild.subscribe([&](const std::string& w) { valid.push_back(w); });
  game()->OnWordInvaild.subscribe([&](const std::string& w) { invalid.push_back(w); });
  game()->OnBonusFound.subscribe([&](const std::string& w) { bonus.push_back(w); });
  world.startLevel(0);
  world.settle();

  // CA and T complete the word on the second tap, and the checks up to the next run() hold before
  // another frame has passed.
  world.tap(0, 0);
  world.tap(0, 1);
  EXPECT_EQ(valid, std::vector<std::string>{"CAT"});
  EXPECT_EQ(game()->GetRemovedCount(), 1);
  EXPECT_EQ(game()->GetSelectCount(), 0);
  EXPECT_EQ(world.main->hintWord, "HOME");  // the next word to hint
  // The found word's two bubbles need time to leave the board, which takes it from 8 to 6.
  world.run(1.0);
  EXPECT_EQ(game()->bubbleArea()->bubbles.size(), 6u);
  const GameDataLoad saved = LevelSave::current().LoadGameData();
  ASSERT_TRUE(saved.state);
  // wordExists lists the words still to be found: 3 at a fresh start, 2 once CAT is gone.
  EXPECT_EQ(saved.state->wordExists.size(), 2u);

  // CATNAP's first two pieces spell CAT again: neither found again nor a bonus word, though the
  // dictionary holds "cat".
  world.tap(2, 0);
  world.tap(2, 1);
  EXPECT_EQ(valid.size(), 1u);
  EXPECT_TRUE(bonus.empty());
  EXPECT_EQ(game()->GetRemovedCount(), 1);
  // The repeated CAT stays selected, since the same two pieces are also the start of CATNAP and
  // the player may be on the way there.
  EXPECT_EQ(game()->GetSelectCount(), 2);
  // CATHO is no word, but with three pieces it is not rejected yet.
  world.tap(1, 0);
  EXPECT_EQ(game()->GetSelectCount(), 3);
  EXPECT_TRUE(invalid.empty());
  world.audioDevice->plays.clear();
  world.tap(1, 1);  // four pieces: rejected
  EXPECT_EQ(invalid, std::vector<std::string>{"CATHOME"});
  EXPECT_EQ(game()->GetSelectCount(), 0);
  EXPECT_EQ(count(world.audioDevice->plays, "SoundShake"), 1u);
  EXPECT_EQ(game()->GetRemovedCount(), 1);
}

TEST_F(ControlGameTest, BonusWordCountsOnceAndStaysSelected) {
  std::vector<std::string> found, exist;
  game()->OnBonusFound.subscribe([&](const std::string& w) { found.push_back(w); });
  game()->OnBonusExist.subscribe([&](const std::string& w) { exist.push_back(w); });
  world.startLevel(0);
  world.settle();
  // The counter is compared with its value before the find, so the test does not depend on what
  // was stored earlier.
  const int bonusBefore = game()->bonusWordsCount;

  world.tap(1, 0);
  // Pieces of different words may be joined: HO comes from HOME and T from CAT.
  world.tap(0, 1);  // HO + T
  EXPECT_EQ(found, std::vector<std::string>{"HOT"});
  EXPECT_EQ(game()->listBonusWords, std::vector<std::string>{"HOT"});
  EXPECT_EQ(game()->bonusWordsCount, bonusBefore + 1);
  EXPECT_EQ(game()->GetSelectCount(), 2);
  // The word and the counter are read back from storage straight after the tap, so both must be
  // saved with the find and not only when the level stops.
  EXPECT_EQ(LevelSave::current().LoadListBonusWords(), std::vector<std::string>{"HOT"});
  EXPECT_EQ(LevelSave::current().LoadBonusWordsCount(), bonusBefore + 1);
  // The bonus-word button opens the panel with the words found.
  game()->buttonBonusWord->getComponent<ui::Button>()->onClick();
  ASSERT_NE(CanvasBonusWord::Instance, nullptr);
  EXPECT_EQ(CanvasBonusWord::Instance->ListedWords(), std::vector<std::string>{"HOT"});
  EXPECT_TRUE(game()->isShowBonus);

  // A bonus word leaves its pieces selected, so they have to be cleared by hand. Tapping HO again
  // without this would deselect it instead of starting HOT anew.
  game()->ClearSelectBubble();
  EXPECT_EQ(game()->GetSelectCount(), 0);
  world.tap(1, 0);
  world.tap(0, 1);
  EXPECT_EQ(found.size(), 1u);
  EXPECT_EQ(exist, std::vector<std::string>{"HOT"});
  EXPECT_EQ(game()->bonusWordsCount, bonusBefore + 1);
  EXPECT_EQ(game()->GetSelectCount(), 2);
}

TEST_F(ControlGameTest, FullBonusBarRaisesNeedAndRewardAndPaysTheOldReward) {
  const LevelSave save = LevelSave::current();
  // The bar is stored one word short of full before the level starts. HOT makes it 4 + 1 = 5,
  // which meets the need of 5: the count goes back to 0, the need rises from 5 to 10 and the
  // reward from 10 to 15.
  save.SaveBonusWordsCount(4);
  save.SaveBonusNeedCount(5);
  save.SaveBonusGold(10);
  world.startLevel(0);
  world.settle();
  const int gold = world.main->GetGold();

  world.tap(1, 0);
  world.tap(0, 1);
  EXPECT_EQ(game()->bonusWordsCount, 0);
  EXPECT_EQ(game()->bonusNeedCount, 10);
  EXPECT_EQ(game()->bonusGold, 15);
  EXPECT_EQ(save.LoadBonusNeedCount(), 10);
  EXPECT_EQ(save.LoadBonusGold(), 15);
  EXPECT_EQ(save.LoadBonusWordsCount(), 0);
  // The stored reward is already 15 here, but the coins have not been paid. The 10 that arrive
  // later are the reward that applied when the bar filled.
  world.run(1.9);
  EXPECT_EQ(world.main->GetGold(), gold);
  // The burst leaves at 2 s and credits its coins as they land.
  world.run(5.0);
  EXPECT_EQ(world.main->GetGold(), gold + 10);
}

TEST_F(ControlGameTest, FindingTheHintedWordResetsTheHintAndSavesTwice) {
  world.startLevel(0);
  world.settle();
  // One free use lets the hint work without coins. It selects CA for the player, so the single tap
  // on T below completes CAT.
  world.main->SetMagnifierCount(1);
  game()->OnClickButtonMagnifier();
  EXPECT_EQ(game()->magnifiterNo(), 0);
  EXPECT_EQ(game()->GetSelectCount(), 1);
  EXPECT_EQ(prefs().getInt("magnifiterno", -1), 0);

  // Capturing starts after the hint, because the hint saves the level too and would raise the
  // count above two.
  core::LogCapture log;
  world.tap(0, 1);
  EXPECT_EQ(game()->GetRemovedCount(), 1);
  EXPECT_EQ(game()->magnifiterNo(), -1);
  EXPECT_EQ(game()->hintCountSave(), 0);
  EXPECT_EQ(log.count("[Debug]SaveGameData"), 2u);
  EXPECT_EQ(prefs().getInt("magnifiterno", 7), -1);
  EXPECT_EQ(prefs().getInt("hintuse", 7), 0);
}

TEST_F(ControlGameTest, StoppingSavesOnlyALevelInPlayAndNotWon) {
  struct Case {
    const char* what;
    bool settle;
    bool win;
    std::size_t saves;
  };
  // SUN needs just two taps, so the last case is won at once. A win has already stored the next
  // level, and the stop must not write the finished one over it.
  const Case cases[] = {
      {"before the bubbles rested", false, false, 0},
      {"in play", true, false, 1},
      {"won", true, true, 0},
  };
  for (const Case& c : cases) {
    world.startLevel(1);
    if (c.settle) world.settle();
    if (c.win) {
      world.tap(0, 0);
      world.tap(0, 1);
      ASSERT_TRUE(game()->isWin) << c.what;
    }
    // Opened after the start, since a fresh start writes a save of its own that must not be
    // counted as the stop's.
    core::LogCapture log;
    game()->GameStop();
    EXPECT_EQ(log.count("[Debug]SaveGameData"), c.saves) << c.what;
    EXPECT_EQ(game()->game(), nullptr) << c.what;
    EXPECT_FALSE(game()->isStart) << c.what;
    EXPECT_EQ(game()->magnifiterNo(), -1) << c.what;
    // The board goes away some time after the stop, not within the call, so a second passes before
    // it is checked.
    world.run(1.0);
    EXPECT_EQ(game()->bubbleArea(), nullptr) << c.what;
    // A stopped level ignores taps.
    world.tap(0, 0);
    EXPECT_EQ(game()->GetSelectCount(), 0) << c.what;
    // The cases share one world, so the flag is lowered by hand to keep a win from reaching a case
    // added after this one.
    game()->isWin = false;
  }
}

// The state before the stop covers three kinds of progress: a found word, a letter in the slots
// and a piece selected by a hint. Each must come back from the save by itself.
TEST_F(ControlGameTest, ResumeRestoresFoundWordsRevealedLettersAndHintedPieces) {
  world.startLevel(0);
  world.settle();
  world.tap(0, 0);
  world.tap(0, 1);  // CAT
  world.main->SetHintCount(1);
  world.main->SetMagnifierCount(1);
  game()->OnClickButtonHint();       // H of HOME in its slots
  game()->OnClickButtonMagnifier();  // HO selected
  EXPECT_EQ(game()->magnifiterNo(), 1);
  EXPECT_EQ(game()->hintCountSave(), 1);
  game()->GameStop();  // in play: saved
  world.run(1.0);

  // The save belongs to the same level, so this start resumes it. CAT's two pieces stay away,
  // leaving 8 - 2 = 6.
  world.startLevel(0);
  ASSERT_NE(game()->game(), nullptr);
  EXPECT_EQ(game()->GetRemovedCount(), 1);
  EXPECT_EQ(game()->game()->bubbleDatas.size(), 6u);
  EXPECT_EQ(game()->bubbleArea()->bubbles.size(), 6u);
  EXPECT_EQ(game()->magnifiterNo(), 1);
  EXPECT_EQ(game()->hintCountSave(), 1);
  EXPECT_EQ(game()->magnifiterCountSave(), 0);  // not read back
  // Asserted rather than expected, because the next line reads element 0.
  ASSERT_EQ(game()->GetSelectCount(), 1);
  EXPECT_EQ(game()->game()->SelectPoints()[0], (BoardPoint{1, 0}));
  // CAT's found-word button shows at once, HOME's and CATNAP's do not; HOME shows its first letter.
  for (const auto& [no, shown] : {std::pair{0, true}, std::pair{1, false}, std::pair{2, false}}) {
    // The texts keep words in their own order, so the word number has to be turned into a position
    // before `buttons` and `images` are read.
    const int index = world.text->GetIndex(no);
    ASSERT_GE(index, 0);
    EXPECT_EQ(world.text->buttons[static_cast<std::size_t>(index)]->targetAlpha, shown ? 1.0f : 0.0f) << no;
  }
  const int home = world.text->GetIndex(1);
  const auto& homeSlots = world.text->images[static_cast<std::size_t>(home)];
  ASSERT_EQ(homeSlots.size(), 4u);
  EXPECT_TRUE(homeSlots[0]->HasText());
  // HO is selected by the bubble hint, yet O is not in its slot: only letter hints fill slots.
  EXPECT_FALSE(homeSlots[1]->HasText());
  EXPECT_EQ(world.analyticsCount(kEventGameRecoverFailed), 0u);
}

TEST_F(ControlGameTest, DamagedSaveStartsFreshAndSaysSo) {
  world.startLevel(0);
  world.settle();
  world.tap(0, 0);
  world.tap(0, 1);
  game()->GameStop();
  world.run(1.0);
  // The words still fit the level, but a piece on the board belongs to no word.
  GameCore damaged = *LevelSave::current().LoadGameData().state;
  damaged.bubbleDatas.front().content = "ZZ";
  ASSERT_TRUE(LevelSave::current().SaveGameData(damaged));

  world.startLevel(0);
  EXPECT_EQ(world.analyticsCount(kEventGameRecoverFailed), 1u);
  ASSERT_NE(game()->game(), nullptr);
  // CAT had been found before the damage. The fallback gives that progress up, so no word counts
  // as found and the board is back to 8 pieces.
  EXPECT_EQ(game()->GetRemovedCount(), 0);
  EXPECT_EQ(game()->game()->bubbleDatas.size(), 8u);
  // The fresh start overwrote the damaged save.
  EXPECT_EQ(LevelSave::current().LoadGameData().state->bubbleDatas.size(), 8u);
}

TEST_F(ControlGameTest, WinStoresTheNextLevelBeforeThePanelOpens) {
  world.startLevel(1);
  world.settle();
  // A value that no level has, so the moment the panel writes the new level can be seen.
  world.text->levelNow = -1;
  world.tap(0, 0);
  world.tap(0, 1);
  EXPECT_TRUE(game()->isWin);
  EXPECT_FALSE(game()->isStart);
  // No frame has run since the last tap: the next level is counted and stored within the tap, so
  // leaving the game before the panel opens cannot lose it.
  EXPECT_EQ(world.main->GetLevel(), 2);
  EXPECT_EQ(prefs().getInt("level", -1), 2);
  EXPECT_TRUE(world.main->isShowNext);
  EXPECT_TRUE(world.text->isLevelUp);
  EXPECT_EQ(world.main->hintWord, "");
  // A second pass through the selection display does not level up again.
  game()->ClearSelectBubble();
  game()->CheckSelectEnd();
  EXPECT_EQ(world.main->GetLevel(), 2);
  EXPECT_EQ(world.analyticsCount("NewLevelPassed_us"), 1u);

  // The panel is due 3 s after the win, between 2.9 s and 3.1 s. The confetti follows half a
  // second later, inside the last 0.5 s run.
  world.run(2.9);
  EXPECT_EQ(world.text->levelNow, -1);
  EXPECT_NE(game()->bubbleArea(), nullptr);
  world.audioDevice->plays.clear();
  world.run(0.2);
  EXPECT_EQ(world.text->levelNow, 2);
  world.run(0.5);
  EXPECT_EQ(count(world.audioDevice->plays, "Confetti"), 1u);
}

TEST_F(ControlGameTest, BackKeyWhileThePanelOpensCancelsTheConfetti) {
  world.startLevel(1);
  world.settle();
  world.tap(0, 0);
  world.tap(0, 1);
  world.run(3.1);  // the panel is open, the confetti due 0.5 s later
  world.audioDevice->plays.clear();
  // Drops the calls still waiting. The run after it reaches 4.1 s, well past the time the confetti
  // was due.
  game()->ClearInvoke();
  world.run(1.0);
  EXPECT_EQ(count(world.audioDevice->plays, "Confetti"), 0u);
}

// These cases differ in the number of levels, which is fixed when a GameWorld is built, so each
// one makes its own instead of using the fixture.
TEST(ControlGameWinTest, LevelPassedAndMilestoneEventsNeedANextLevel) {
  struct Case {
    std::size_t levelCount;
    int level;
    std::string group;  // "" when no level-passed event is sent
    bool milestone;
    int levelAfter;
  };
  // Levels count from 0 and event numbers from 1, so winning level 9 reports "10". With 11 levels
  // there is a level 10 to go to. With 10 levels, 9 is the last index, so the level stays at 9 and
  // neither event is sent.
  const Case cases[] = {
      {11, 9, "group0", true, 10},
      {10, 9, "", false, 9},  // the last level: replayed, nothing sent
      {3, 1, "group0", false, 2},
  };
  for (const Case& c : cases) {
    GameWorld world(levels(c.levelCount));
    // The text stored under this key is what the attribution service receives when the tenth level
    // is won, so it must be set before the win.
    app::Settings::global().setString("attribution_level_10", "abc123");
    world.startLevel(c.level);
    world.settle();
    world.tap(0, 0);
    world.tap(0, 1);
    EXPECT_EQ(world.main->GetLevel(), c.levelAfter) << c.level;
    const auto events = world.analytics->events();
    std::vector<sdk::RecordedEvent> passed;
    for (const auto& e : events) {
      if (e.name == "NewLevelPassed_us") passed.push_back(e);
    }
    if (c.group.empty()) {
      EXPECT_TRUE(passed.empty()) << c.level;
    } else {
      ASSERT_EQ(passed.size(), 1u) << c.level;
      EXPECT_EQ(passed[0].parameters,
                (sdk::AnalyticsParameters{{c.group, std::string(std::to_string(c.level + 1))}}));
    }
    EXPECT_EQ(world.attribution->events(),
              c.milestone ? std::vector<std::string>{"abc123"} : std::vector<std::string>{})
        << c.level;
    // The settings are global and outlive this world, so the key is removed before the next case
    // or test runs.
    app::Settings::global().remove("attribution_level_10");
  }
}

// The group comes from the number counted from 1: index 99 is level 100, and 100 / 100 gives
// group1. Using the index would give group0. 102 levels leave one to follow, without which no
// event would be sent.
TEST(ControlGameWinTest, LevelPassedGroupIsTheHundredOfTheLevelNumber) {
  GameWorld world(levels(102));
  world.startLevel(99);
  world.settle();
  world.tap(0, 0);
  world.tap(0, 1);
  const auto events = world.analytics->events();
  auto it =
      std::find_if(events.begin(), events.end(), [](const auto& e) { return e.name == "NewLevelPassed_us"; });
  ASSERT_NE(it, events.end());
  EXPECT_EQ(it->parameters, (sdk::AnalyticsParameters{{"group1", std::string("100")}}));
}

TEST_F(ControlGameTest, NextLevelOpensItsTips) {
  world.startLevel(1);
  // The start that the level's preparation calls 2 s later shows the top bar with its coin button:
  // it comes before the play, as it does in the game, not under the panel.
  world.run(2.1);
  world.settle();
  world.tap(0, 0);
  world.tap(0, 1);
  // Just past the 3 s after which the win panel opens.
  world.run(3.2);
  ui::Button* shop = shell::CanvasButtonShop::Instance->buttonShop->getComponent<ui::Button>();
  EXPECT_FALSE(shop->interactable());  // no shop while the panel is up
  game()->GameStop();
  game()->GameNext();
  EXPECT_TRUE(shop->interactable());
  EXPECT_FALSE(world.main->isShowNext);
  // The win had already moved the level from 1 to 2, so going on must not raise it again.
  EXPECT_EQ(world.main->GetLevel(), 2);
  EXPECT_EQ(prefs().getInt("level", -1), 2);
  // The tips prepared level 2; it starts fresh two seconds later.
  ASSERT_NE(game()->game(), nullptr);
  EXPECT_EQ(game()->game()->gameLevel, 2);
  EXPECT_EQ(game()->bubbleArea(), nullptr);
  world.run(2.2);
  ASSERT_NE(game()->bubbleArea(), nullptr);
  EXPECT_FALSE(game()->isWin);
  EXPECT_EQ(LevelSave::current().LoadGameData().state->gameLevel, 2);
}

// The rows cover three situations per booster: a free use with no coins, no free use but enough
// coins, and one coin too few. In the paid rows 7 - 5 leaves 2, 30 - 25 leaves 5 and 60 - 50
// leaves 10.
TEST_F(ControlGameTest, BoostersUseAFreeUseThenCoinsThenNothing) {
  enum class Booster { Shuffle, Letter, Bubble };
  struct Case {
    Booster booster;
    int free;
    int gold;
    bool applied;
    int freeAfter;
    int goldAfter;
  };
  services::GameConfig::shuffle_coins = 5;
  services::GameConfig::hint2_coins = 25;
  services::GameConfig::hint_coins = 50;
  const Case cases[] = {
      {Booster::Shuffle, 2, 0, true, 1, 0},   {Booster::Shuffle, 0, 7, true, 0, 2},
      {Booster::Shuffle, 0, 4, false, 0, 4},  {Booster::Letter, 1, 0, true, 0, 0},
      {Booster::Letter, 0, 30, true, 0, 5},   {Booster::Letter, 0, 24, false, 0, 24},
      {Booster::Bubble, 1, 0, true, 0, 0},    {Booster::Bubble, 0, 60, true, 0, 10},
      {Booster::Bubble, 0, 49, false, 0, 49},
  };
  for (const Case& c : cases) {
    world.startLevel(0);
    world.settle();
    shell::ControlMain& main = *world.main;
    // Sets the gold to the exact amount wanted. The difference may be negative, which adds coins:
    // the third row begins with the 2 left by the second and needs 4, so it pays -2.
    main.Pay(main.GetGold() - c.gold);
    // Indexed by the enum value, so the names must stay in the order Shuffle, Letter, Bubble. The
    // same names appear again in the switch.
    const char* events[] = {"TapBoost3", "TapBoost2", "TapBoost1"};
    // The recorder keeps events from earlier cases, so only the difference counts.
    const std::size_t sentBefore = world.analyticsCount(events[static_cast<int>(c.booster)]);
    world.audioDevice->plays.clear();
    core::LogCapture log;
    const char* event = "";
    const char* sound = "";
    int freeAfter = 0;
    switch (c.booster) {
      case Booster::Shuffle:
        main.SetResetCount(c.free);
        game()->OnClickButtonReset();
        event = "TapBoost3";
        sound = "ShuffleLetters";
        freeAfter = main.GetResetCount();
        break;
      case Booster::Letter:
        main.SetHintCount(c.free);
        game()->OnClickButtonHint();
        event = "TapBoost2";
        sound = "HintThunder";
        freeAfter = main.GetHintCount();
        EXPECT_EQ(game()->hintCountSave(), c.applied ? 1 : 0);
        EXPECT_EQ(game()->magnifiterNo(), c.applied ? 0 : -1);
        break;
      case Booster::Bubble:
        main.SetMagnifierCount(c.free);
        game()->OnClickButtonMagnifier();
        event = "TapBoost1";
        sound = "Hint";
        freeAfter = main.GetMagnifierCount();
        EXPECT_EQ(game()->GetSelectCount(), c.applied ? 1 : 0);
        EXPECT_EQ(game()->magnifiterCountSave(), c.applied ? 1 : 0);
        break;
    }
    const std::string what =
        std::string(event) + " free " + std::to_string(c.free) + " gold " + std::to_string(c.gold);
    // The tap is reported even when the booster cannot be paid for.
    EXPECT_EQ(world.analyticsCount(event), sentBefore + 1) << what;
    EXPECT_EQ(freeAfter, c.freeAfter) << what;
    EXPECT_EQ(main.GetGold(), c.goldAfter) << what;
    EXPECT_EQ(count(world.audioDevice->plays, sound), c.applied ? 1u : 0u) << what;
    // The hints save the level even when they cannot be paid for.
    if (c.booster != Booster::Shuffle) {
      EXPECT_GE(log.count("[Debug]SaveGameData"), 1u) << what;
    }
    game()->GameStop();
    world.run(1.0);
    // The next case starts fresh rather than resuming this one.
    ASSERT_TRUE(storage::PrivateFolder::current().writeAll(kGameDataFile, ""));
  }
}

// GameWorld stops the level it opened with, so no level is in play here. There are no free uses
// but 500 coins, so a booster that skipped the check for a level would be able to charge.
TEST_F(ControlGameTest, BoostersChargeNothingWithoutALevelInPlay) {
  world.main->SetResetCount(0);
  world.main->SetHintCount(0);
  world.main->SetMagnifierCount(0);
  world.main->Bonus(500);
  const int gold = world.main->GetGold();
  game()->OnClickButtonReset();
  game()->OnClickButtonHint();
  game()->OnClickButtonMagnifier();
  EXPECT_EQ(world.main->GetGold(), gold);
  EXPECT_EQ(world.analyticsCount("TapBoost1"), 0u);
}

TEST_F(ControlGameTest, LetterHintsFillingTheWordFindItWithBubbleHints) {
  world.startLevel(0);
  world.settle();
  // Exactly the three uses that CAT's three letters take, so no coins are involved.
  world.main->SetHintCount(3);
  for (int i = 0; i < 3; ++i) game()->OnClickButtonHint();
  // The third letter filled CAT's slots; the slots handed the word to the bubble hints, which found it.
  EXPECT_EQ(game()->GetRemovedCount(), 1);
  EXPECT_EQ(game()->magnifiterNo(), -1);
  // The count is raised after the find had reset it, and saved so.
  EXPECT_EQ(game()->hintCountSave(), 1);
  EXPECT_EQ(prefs().getInt("hintuse", -1), 1);
  EXPECT_EQ(prefs().getInt("magnifiterno", 7), -1);
}

TEST_F(ControlGameTest, GuideQueriesReadTheLevelInPlay) {
  // Replaced before startLevel, which copies its words from this list. HOME with 4 letters sorts
  // ahead of NORTH with 5.
  shell::ControlMain::listStrings[0] = testing::level({{"NO", "RTH"}, {"HO", "ME"}});
  world.startLevel(0);
  world.settle();
  EXPECT_EQ(game()->GetGuideBubbleWord({1, 0}), "NO");  // NORTH is word 1 once sorted
  // There is no word 5, and the query answers with an empty text.
  EXPECT_EQ(game()->GetGuideBubbleWord({5, 0}), "");
  const std::vector<core::Rect> rects = game()->GetGuideTransform();
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_GT(rects[0].width, 0.0f);
  const std::optional<GameCore> copy = game()->GetGameCore();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->bubbleDatas.size(), 4u);
}

TEST_F(ControlGameTest, MeaningDialogShowsFoundWordsWholeAndOnlyTheHintedWordsRevealedLetters) {
  world.startLevel(0);
  world.settle();
  world.tap(0, 0);
  world.tap(0, 1);  // CAT found
  world.main->SetHintCount(1);
  world.main->SetMagnifierCount(1);
  game()->OnClickButtonHint();       // HOME becomes the hinted word, one letter shown
  game()->OnClickButtonMagnifier();  // and its first piece, two letters
  struct Case {
    const char* word;
    std::int32_t shown;
  };
  // HOT is no word of the level and shows whole. HOME has one letter from the letter hint and two
  // from its selected piece HO. They overlap at the H, so the longer of the two counts, giving 2
  // and not 1 + 2 = 3.
  for (const Case c : {Case{"CAT", 3}, Case{"HOT", 3}, Case{"HOME", 2}, Case{"CATNAP", 0}}) {
    EXPECT_EQ(game()->GetWordShowLength(c.word), c.shown) << c.word;
  }
}

TEST_F(ControlGameTest, BannerOffsetsMoveTheBoosterRowAndAClosingBannerStepsBackInPlay) {
  ui::RectTransform* row = ui::RectTransform::of(game()->gameObjectBottom.get());
  ASSERT_NE(row, nullptr);
  const float y = row->anchoredPosition().y;
  // The case without a level comes first, since the level started in the second pass stays in
  // play.
  for (const bool inPlay : {false, true}) {
    if (inPlay) {
      world.startLevel(0);
      world.settle();
    }
    world.audioDevice->plays.clear();
    game()->MoveBottomButton(120.0f);
    EXPECT_FLOAT_EQ(row->anchoredPosition().y, y + 120.0f);
    EXPECT_FLOAT_EQ(game()->shadowY, 206.0f + 120.0f);
    // Takes off the same offset that was added, so the row returns to y and the shadow goes from
    // 326 back to 206. The caller has to pass the same amount both times.
    game()->ResetBottomButton(120.0f);
    EXPECT_FLOAT_EQ(row->anchoredPosition().y, y);
    EXPECT_FLOAT_EQ(game()->shadowY, 206.0f);
    EXPECT_EQ(count(world.audioDevice->plays, "SoundOut"), inPlay ? 1u : 0u) << inPlay;
  }
}

TEST_F(ControlGameTest, BubbleHintSparklesAtTheHintedBubbleOnTheAnimationLayer) {
  world.startLevel(0);
  world.settle();
  auto sparkles = [&] {
    std::vector<engine::GameObject*> found;
    for (engine::GameObject* child : game()->canvasAnimation2->children()) {
      if (child->name().find("GameObjectItem") != std::string::npos) found.push_back(child);
    }
    return found;
  };
  // The layer may hold such items already, so the hint is judged by the increase of one.
  const std::size_t before = sparkles().size();
  world.main->SetMagnifierCount(1);
  game()->OnClickButtonMagnifier();
  const std::vector<engine::GameObject*> after = sparkles();
  ASSERT_EQ(after.size(), before + 1);
  const core::Vector3 bubble = game()->bubbleArea()->GetBubbleRectTransform({0, 0})->transform()->position();
  // The newest child is last in the list. It is read before another frame runs, so it is still
  // where the hint placed it, at the first piece of word 0.
  const core::Vector3 at = after.back()->transform()->position();
  EXPECT_NEAR(at.x, bubble.x, 0.01f);
  EXPECT_NEAR(at.y, bubble.y, 0.01f);
}

TEST(ControlGameGuideTest, NoBonusWordWhileATutorialStepIsQueued) {
  std::vector<std::vector<WordData>> tutorial{testing::level({{"NO", "RTH"}, {"HO", "ME"}})};
  GameWorld world(tutorial, "nome\n");
  world.startLevel(0);
  world.settle();
  shell::CanvasGuide* guide = shell::CanvasGuide::Instance;
  ASSERT_NE(guide, nullptr);
  // Called by hand, because GameWorld marks the first tutorial as seen and no steps are queued by
  // themselves.
  world.main->ShowGuide();  // one step per piece of NORTH, then the closing step
  ASSERT_EQ(guide->GuideQueueCount(), 3);
  world.tap(1, 0);  // NO: the tap ends the step that pointed at it
  EXPECT_TRUE(world.game->isGuideMode);
  world.tap(0, 1);  // + ME: "NOME" is in the dictionary, yet no bonus word while guided
  EXPECT_TRUE(world.game->listBonusWords.empty());
  // Both taps were accepted, so the empty bonus list comes from the guide and not from pieces that
  // failed to select.
  EXPECT_EQ(world.game->GetSelectCount(), 2);
}

}  // namespace
}  // namespace tessalo::puzzle
