// The main controller in the real scene "Game" on a hand clock: saved values across a restart, the
// first start, the daily gift, the screen flow into a level, the back key on each screen, the bonus
// word test and the debug level input.
#include "shell/main/control_main.hpp"

#include <gtest/gtest.h>

#include "platform/android/native_ad_library.hpp"
#include "platform/app/settings.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/physics2d/world.hpp"
#include "platform/sdk/local_notifications.hpp"
#include "platform/sdk/sdk_services.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/game/control_game.hpp"
#include "puzzle/save/level_save.hpp"
#include "services/ads/control_ads.hpp"
#include "shell/loading/control_loading.hpp"
#include "shell/localization/language_code.hpp"
#include "shell/scenes/scenes.hpp"
#include "tests/services/ads/scripted_client.hpp"
#include "tests/shell/loading/shell_world.hpp"

namespace tessalo::shell {
namespace {

using testing::ShellWorld;

// Whether some text under the screen reads exactly this.
bool shows(const engine::GameObject* screen, const std::string& text) {
  if (screen == nullptr) return false;
  for (const ui::Text* label : screen->getComponentsInChildren<ui::Text>(true)) {
    if (label->text() == text) return true;
  }
  return false;
}

// The level list as the loading screen leaves it, and the scene registered.
void prepareGame(ShellWorld& world) {
  scenes::registerTemplates();
  engine::SceneManager::registerScene(scenes::kGameScene, scenes::buildGameScene);
  world.engine.manualClock()->setLocalTime(engine::normalizedDateTime(2026, 3, 10, 9));
  ControlMain::listStrings.clear();
  for (const auto& [words, tip] : {std::pair{std::vector<std::string>{"NORTH", "HOME"}, "Start"},
                                  std::pair{std::vector<std::string>{"CAT", "DOG", "SUN"}, "Pets"},
                                  std::pair{std::vector<std::string>{"RED", "BLUE"}, "Colours"}}) {
    std::vector<puzzle::WordData> level;
    for (const auto& w : words) level.emplace_back(w, static_cast<std::int32_t>(level.size()), std::vector{w});
    ControlMain::listStrings.push_back(level, tip);
  }
  ControlMain::bonusDictionary = BonusDictionary::FromText("note\nmoth\nhorn\nthorn\nrat\n");
}

// The scene as a new run finds it: the store read back from its file.
ControlMain* startGame(ShellWorld& world) {
  world.restartStore();
  engine::SceneManager::loadScene(scenes::kGameScene);
  world.engine.step(1.0 / 60.0);
  world.engine.step(1.0 / 60.0);
  return ControlMain::Instance;
}

class ControlMainTest : public ::testing::Test {
 protected:
  ControlMainTest() { prepareGame(world); }
  ControlMain* startGame() { return shell::startGame(world); }
  storage::PreferenceStore& prefs() { return storage::PreferenceStore::current(); }

  ShellWorld world;
};

TEST_F(ControlMainTest, CoinsBoostersAndSwitchesSurviveARestart) {
  services::GameConfig::init_coins = 120;
  ControlMain* main = startGame();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->GetGold(), 120);
  main->Bonus(50);
  main->Pay(30);
  main->SetResetCount(7);
  main->SetHintCount(1);
  main->SetMagnifierCount(0);
  main->SaveMusic(false);
  main->SetHintWord("NORTH");
  main->SaveFirstEnterLevel(5);

  ControlMain* again = startGame();
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again, main);
  EXPECT_EQ(again->GetGold(), 140);
  EXPECT_EQ(again->resetCount, 7);
  EXPECT_EQ(again->GetHintCount(), 1);
  EXPECT_EQ(again->GetMagnifierCount(), 0);
  EXPECT_FALSE(again->LoadMusic());
  EXPECT_TRUE(again->LoadSound());
  EXPECT_EQ(again->hintWord, "NORTH");
  EXPECT_FALSE(again->IsFirstEnterLevel(5));
  EXPECT_TRUE(again->IsFirstEnterLevel(6));
  // The top bar shows the balance read back.
  EXPECT_TRUE(shows(again->canvasButtonShop.get(), "140"));
}

TEST_F(ControlMainTest, PayHasNoLowerBoundAndBoosterGetReadsTheStore) {
  ControlMain* main = startGame();
  main->Pay(main->GetGold() + 200);
  EXPECT_EQ(main->GetGold(), -200);
  main->SetResetCount(2);
  prefs().setInt("reset", 9);  // changed behind the member
  EXPECT_EQ(main->resetCount, 2);
  EXPECT_EQ(main->GetResetCount(), 9);
}

TEST(ControlMainFirstStartTest, FirstStartGiftsThreeOfEachBoosterOnlyWithoutAnInLevelSave) {
  struct Case {
    bool inLevelSave;
    int expected;
    bool first;
  };
  for (const Case c : {Case{false, 3, true}, Case{true, 5, false}}) {
    ShellWorld fresh;
    prepareGame(fresh);
    services::GameConfig::init_boostcnt = 5;
    if (c.inLevelSave) {
      ASSERT_TRUE(storage::PrivateFolder::current().writeAll(puzzle::kGameDataFile, "{}"));
    }
    engine::SceneManager::loadScene(scenes::kGameScene);
    fresh.engine.runFrames(2);
    ControlMain* main = ControlMain::Instance;
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->isFirst, c.first) << c.inLevelSave;
    EXPECT_EQ(main->resetCount, c.expected) << c.inLevelSave;
    EXPECT_EQ(main->hintCount, c.expected) << c.inLevelSave;
    EXPECT_EQ(main->magnifierCount, c.expected) << c.inLevelSave;
    // The run of the first install owes no daily gift; a start that found a save is no first install.
    EXPECT_EQ(main->isShowDailyReward, !c.first) << c.inLevelSave;
    EXPECT_FALSE(main->IsFirstEnterLevel(0)) << c.inLevelSave;
    // Every first read was written and reached the file.
    storage::PreferenceStore::current().reopen(fresh.dataDir() / storage::PreferenceStore::kFileName);
    auto& store = storage::PreferenceStore::current();
    EXPECT_EQ(store.getInt("gold", -1), services::GameConfig::init_coins);
    EXPECT_EQ(store.getInt("reset", -1), c.expected);
  }
}

TEST_F(ControlMainTest, TheDailyGiftIsDueOnANewDayOfTheYear) {
  struct Case {
    const char* what;
    int savedDay;  // 0: no start before
    bool due;
  };
  // 2026-03-10 is day 69.
  const Case cases[] = {
      {"the same day again", 69, false},
      {"the next day", 68, true},
      {"a day of another year with the same number", 69, false},
  };
  for (const Case& c : cases) {
    prefs().setInt("firstlevel0", 1);
    prefs().setInt("daily", c.savedDay);
    ASSERT_TRUE(prefs().flush());
    ControlMain* main = startGame();
    EXPECT_EQ(main->isShowDailyReward, c.due) << c.what;
    EXPECT_EQ(prefs().getInt("daily"), 69) << c.what;
  }
}

TEST_F(ControlMainTest, TheSecondBarOpensTheMainScreenWhichEntersTheSavedLevel) {
  puzzle::LevelSave::current().SaveGameLevel(1);
  ControlMain* main = startGame();
  EXPECT_FALSE(main->isCanvasMain);
  engine::GameObject* bar = engine::GameObject::find("CanvasLoading");
  ASSERT_NE(bar, nullptr);
  world.run(0.4);  // the second bar fills over 0.25 s
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_EQ(prefs().getInt("guide"), 1);
  EXPECT_TRUE(main->isGuide);
  // The main screen passes to the level tips at once.
  EXPECT_FALSE(main->isCanvasMainNow);
  EXPECT_EQ(main->level, 1);
  auto* tips = engine::GameObject::find("CanvasGameTips");
  EXPECT_TRUE(tips->activeSelf());
  EXPECT_EQ(tips->getComponent<ui::Canvas>()->sortingOrder(), 2);
  EXPECT_TRUE(shows(tips, "Pets"));
}

TEST_F(ControlMainTest, TheScreenFlowFromTheMainScreenIntoALevel) {
  physics2d::World physics(world.engine);  // the board's bubbles need a world
  ControlMain* main = startGame();
  auto order = [](const engine::Handle<engine::GameObject>& screen) {
    return screen->getComponent<ui::Canvas>()->sortingOrder();
  };
  EXPECT_EQ(order(main->canvasButtonBack), -1);  // disabled from the start
  world.run(0.4);                                 // the second bar opens the main screen, then the tips
  EXPECT_FALSE(main->isCanvasGame);
  EXPECT_EQ(order(main->canvasGameTips), 2);
  EXPECT_EQ(order(main->canvasImagesBottom), 2);
  // The in-game controller prepares the level and lets it start at least 2 s later.
  for (int i = 0; i < 600 && !main->isCanvasGame; ++i) world.engine.step(1.0 / 60.0);
  ASSERT_TRUE(main->isCanvasGame);
  EXPECT_FALSE(main->isCanvasMain);
  EXPECT_EQ(order(main->canvasGame), 3);
  EXPECT_EQ(order(main->canvasGameText), 3);
  EXPECT_EQ(order(main->canvasButtonBack), -1);
  world.run(1.6);  // the game screen settles, then the back button comes
  EXPECT_EQ(order(main->canvasButtonBack), 100);
  // Once the bubbles rest the level is in play.
  for (int i = 0; i < 900 && !(main->game && main->game->isStart); ++i) world.engine.step(1.0 / 60.0);
  ASSERT_NE(main->game, nullptr);
  EXPECT_TRUE(main->game->isStart);
  EXPECT_FALSE(main->IsFirstEnterLevel(1));  // the first level's once-flag
}

TEST_F(ControlMainTest, ASavedLevelPastTheListIsClampedAndStoredWhenEntered) {
  for (const int saved : {99, -4}) {
    puzzle::LevelSave::current().SaveGameLevel(saved);
    ControlMain* main = startGame();
    main->level = saved;
    main->DisplayCanvasGameTips();
    const int expected = saved < 0 ? 0 : 2;
    EXPECT_EQ(main->level, expected) << saved;
    EXPECT_EQ(puzzle::LevelSave::current().LoadGameLevel(), expected) << saved;
  }
}

// A run killed after the last word's find saved the won state but before the level-up was saved goes
// on at the next level; on the last level, or with words left, the saved level stands.
TEST_F(ControlMainTest, AWonLevelWhoseLevelUpWasLostGoesOnAtTheNextLevel) {
  const struct {
    int saved;
    bool won;
    int expected;
  } cases[] = {{1, true, 2}, {1, false, 1}, {2, true, 2}, {0, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "saved level " << c.saved << (c.won ? ", won" : ", words left"));
    std::vector<puzzle::WordData> words = ControlMain::listStrings[static_cast<std::size_t>(c.saved)];
    puzzle::GameCore state(c.saved, words);
    state.Generate();
    if (c.won) {
      state.wordExists.clear();
      state.bubbleDatas.clear();
    }
    ASSERT_TRUE(puzzle::LevelSave::current().SaveGameData(state));
    puzzle::LevelSave::current().SaveGameLevel(c.saved);
    ControlMain* main = startGame();
    EXPECT_EQ(main->level, c.expected);
    EXPECT_EQ(puzzle::LevelSave::current().LoadGameLevel(), c.expected);
  }
}

TEST(ControlMainBackKeyTest, TheBackKeyOnEachScreen) {
  struct Case {
    const char* what;
    void (*arrange)(ControlMain&, engine::GameObject* dialog);
    bool quits;
    bool dialogStaysOpen;
  };
  const Case cases[] = {
      {"main screen", [](ControlMain& m, engine::GameObject*) { m.isCanvasMainNow = true; }, true, false},
      {"game screen", [](ControlMain& m, engine::GameObject*) { m.isCanvasGame = true; }, true, false},
      {"game screen with the level-complete panel",
       [](ControlMain& m, engine::GameObject*) {
         m.isCanvasGame = true;
         m.isShowNext = true;
       },
       true, false},
      {"bonus-word panel open",
       [](ControlMain& m, engine::GameObject*) {
         m.isCanvasGame = true;
         m.isShowBonusWord = true;
       },
       false, false},
      {"daily gift open (back key off)",
       [](ControlMain& m, engine::GameObject* d) {
         m.canvasCheckin = d;
         m.ShowCanvasCheckin();
       },
       false, true},
      {"level-complete panel under a dialog, next not pressable",
       [](ControlMain& m, engine::GameObject* d) {
         m.canvasSettings = d;
         m.ShowCanvasSettings();
         m.isShowNext = true;
       },
       false, true},
      {"settings dialog",
       [](ControlMain& m, engine::GameObject* d) {
         m.canvasSettings = d;
         m.canvasPrevious = m.canvasMain;
         m.ShowCanvasSettings();
       },
       false, false},
      {"level tips",
       [](ControlMain& m, engine::GameObject*) {
         m.canvasPrevious = m.canvasMain;
         m.DisplayCanvasGameTips();
       },
       false, false},
  };
  for (const Case& c : cases) {
    ShellWorld world;  // a new engine: no quit request yet
    prepareGame(world);
    ControlMain* main = startGame(world);
    ASSERT_NE(main, nullptr);
    main->isCanvasGame = false;
    engine::GameObject* dialog = engine::GameObject::create<ui::RectTransform>("Dialog");
    dialog->addComponent<ui::Canvas>();
    c.arrange(*main, dialog);
    const bool opened = main->messageBox == dialog;
    input::Input::instance().pressBack();
    world.engine.runFrames(2);
    EXPECT_EQ(engine::Application::quitRequested(), c.quits) << c.what;
    if (opened) {
      EXPECT_EQ(dialog->activeSelf(), c.dialogStaysOpen) << c.what;
    }
    EXPECT_EQ(main->messageBox == dialog, c.dialogStaysOpen) << c.what;
    if (!c.quits && !c.dialogStaysOpen && main->canEsc && !main->isShowBonusWord) {
      EXPECT_TRUE(main->isCanvasGame) << c.what << ": one step back lands on the game screen";
    }
  }
}

TEST_F(ControlMainTest, CanvasBackFromTheDailyGiftGivesTheBackKeyBack) {
  ControlMain* main = startGame();
  engine::GameObject* gift = engine::GameObject::create<ui::RectTransform>("Gift");
  main->canvasCheckin = gift;
  main->canvasPrevious = main->canvasMain;
  main->ShowCanvasCheckin();
  EXPECT_FALSE(main->canEsc);
  EXPECT_EQ(main->messageBox, gift);
  main->CanvasBack();
  EXPECT_TRUE(main->canEsc);
  EXPECT_FALSE(main->messageBox);
  EXPECT_FALSE(gift->activeSelf());
  EXPECT_TRUE(main->isCanvasGame);
  EXPECT_EQ(main->canvasPrevious, main->canvasMain);
}

TEST_F(ControlMainTest, ADialogAskedForWhileAnotherIsOpenWaitsForItToClose) {
  ControlMain* main = startGame();
  engine::GameObject* gift = engine::GameObject::create<ui::RectTransform>("Gift");
  engine::GameObject* rate = engine::GameObject::create<ui::RectTransform>("Rate");
  rate->setActive(false);
  main->canvasCheckin = gift;
  main->canvasRate = rate;
  main->canvasPrevious = main->canvasMain;
  main->ShowCanvasCheckin();
  main->ShowCanvasRate(true);  // the fifth level's rate dialog while the daily gift is up
  EXPECT_EQ(main->messageBox, gift);
  EXPECT_FALSE(rate->activeSelf());
  main->CanvasBack();  // the gift's own close button
  EXPECT_EQ(main->messageBox, rate);
  EXPECT_TRUE(rate->activeSelf());
  main->CanvasBack();
  EXPECT_FALSE(main->messageBox);
}

TEST_F(ControlMainTest, TheWordMeaningDialogOpensOverTheGameAndClosesWithOneStepBack) {
  ControlMain* main = startGame();
  main->canvasPrevious = main->canvasMain;
  main->ShowCanvasWord("THORN");
  EXPECT_EQ(main->messageBox, main->canvasWord);
  EXPECT_TRUE(puzzle::ControlGame::isShowMessageBox);
  EXPECT_TRUE(shows(main->canvasWord.get(), "THORN"));  // a bonus word shows all its letters
  main->CanvasBack();
  EXPECT_FALSE(main->messageBox);
  EXPECT_FALSE(puzzle::ControlGame::isShowMessageBox);
  EXPECT_TRUE(main->isCanvasGame);
}

TEST_F(ControlMainTest, EveryDialogClosedWithAStepBackLeavesNoneReportedOpen) {
  ControlMain* main = startGame();
  engine::GameObject* freeCoins = engine::GameObject::create<ui::RectTransform>("FreeCoins");
  main->canvasFreeCoins = freeCoins;
  main->canvasPrevious = main->canvasMain;
  main->ShowCanvasFreeCoins();
  EXPECT_EQ(main->messageBox, freeCoins);
  EXPECT_TRUE(puzzle::ControlGame::isShowMessageBox);
  main->CanvasBack();
  EXPECT_FALSE(main->messageBox);
  EXPECT_FALSE(puzzle::ControlGame::isShowMessageBox);
}

// Where every rectangle of the scene sits.
std::vector<core::Vector2> layout() {
  std::vector<core::Vector2> at;
  for (engine::GameObject* root : engine::GameObject::roots()) {
    for (ui::RectTransform* rect : root->getComponentsInChildren<ui::RectTransform>(true)) {
      at.push_back(rect->anchoredPosition());
    }
  }
  return at;
}

TEST_F(ControlMainTest, TheBannerShiftIsAppliedOnceAndUndoneExactly) {
  ControlMain* main = startGame();
  world.engine.runFrames(2);
  const std::vector<core::Vector2> before = layout();
  main->MoveBottomButton(154.5f);
  const std::vector<core::Vector2> moved = layout();
  EXPECT_NE(moved, before);
  main->MoveBottomButton(154.5f);  // a second check with the banner up moves nothing more
  EXPECT_EQ(layout(), moved);
  main->CloseBanner();  // undoes the shift in place, whatever the banner reports now
  EXPECT_FALSE(main->IsMoveBottom());
  EXPECT_EQ(layout(), before);
  main->CloseBanner();
  EXPECT_EQ(layout(), before);
}

// The banner layout against the desktop's native ad library and a loaded banner: the booster row
// moves up by the shift worked out from the library's height, and back by the shift it moved.
class BannerLayoutTest : public ControlMainTest {
 protected:
  BannerLayoutTest() {
    services::ControlAds::configClient = client;
    client->bannerReady = true;
    android::setNativeAdLibrary(std::make_shared<android::DesktopNativeAdLibrary>());
  }
  ~BannerLayoutTest() override {
    app::Settings::global().remove("screen_density");
    engine::Screen::setSize(1080, 1920);
    services::ControlAds::configClient.reset();
    android::setNativeAdLibrary(nullptr);
  }
  float boosterRowY() {
    puzzle::ControlGame* game = puzzle::ControlGame::Instance;
    if (game == nullptr || !game->gameObjectBottom) return 0.0f;
    return ui::RectTransform::of(game->gameObjectBottom.get())->anchoredPosition().y;
  }

  std::shared_ptr<services::testing::ScriptedClient> client =
      std::make_shared<services::testing::ScriptedClient>();
};

TEST_F(BannerLayoutTest, TheBottomMovesUpForTheLibrarysBannerHeight) {
  struct Case {
    const char* what;
    int width, height;
    double density;  // 0: the desktop's default for the window
    int bannerPx;
    float shift;
  };
  const Case cases[] = {
      {"a 1080 x 1920 phone's 150-pixel banner", 1080, 1920, 3.0, 150, 154.5f},
      {"the desktop default in a 540 x 960 window", 540, 960, 0.0, 65, 65.0f / 960.0f * 1920.0f * 1.03f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Screen::setSize(c.width, c.height);
    if (c.density > 0.0) {
      app::Settings::global().setDouble("screen_density", c.density);
    } else {
      app::Settings::global().remove("screen_density");
    }
    ControlMain* main = startGame();
    ASSERT_NE(main, nullptr);
    world.engine.runFrames(2);
    ASSERT_NE(puzzle::ControlGame::Instance, nullptr);
    ASSERT_EQ(android::nativeAdLibrary()->getSuggestBannerAdHeight(), c.bannerPx);
    const float before = boosterRowY();
    const int reveals = client->reveals;
    main->OpenBanner();
    EXPECT_TRUE(main->IsMoveBottom());
    EXPECT_NEAR(boosterRowY() - before, c.shift, 1e-3f);
    EXPECT_EQ(client->reveals, reveals + 1) << "the banner is shown once there is room for it";
    main->OpenBanner();
    EXPECT_NEAR(boosterRowY() - before, c.shift, 1e-3f) << "moved once";
    // The height changes while the banner is up: closing moves back by what was moved.
    app::Settings::global().setDouble("screen_density", 1.0);
    main->CloseBanner();
    EXPECT_FALSE(main->IsMoveBottom());
    EXPECT_FLOAT_EQ(boosterRowY(), before);
  }
}

TEST_F(BannerLayoutTest, AHeightNotKnownYetMovesNothingAndTheNextCheckTriesAgain) {
  ControlMain* main = startGame();
  world.engine.runFrames(2);
  const float before = boosterRowY();
  app::Settings::global().setDouble("screen_density", 0.0);  // the library is not ready
  ASSERT_EQ(android::nativeAdLibrary()->getSuggestBannerAdHeight(), 0);
  main->OpenBanner();
  EXPECT_FALSE(main->IsMoveBottom());
  EXPECT_EQ(boosterRowY(), before);
  EXPECT_EQ(client->reveals, 0) << "no banner over a layout that made no room";
  app::Settings::global().setDouble("screen_density", 2.625);
  main->OpenBanner();
  EXPECT_TRUE(main->IsMoveBottom());
  EXPECT_NEAR(boosterRowY() - before, 131.0f / 1920.0f * 1920.0f * 1.03f, 1e-3f);
  main->CloseBanner();
  // A banner that is not loaded leaves the layout alone.
  client->bannerReady = false;
  main->OpenBanner();
  EXPECT_FALSE(main->IsMoveBottom());
  EXPECT_FLOAT_EQ(boosterRowY(), before);
}

TEST_F(ControlMainTest, BonusWordTest) {
  ControlMain* main = startGame();
  main->level = 0;  // NORTH, HOME
  struct Case {
    const char* text;
    bool bonus;
  };
  const Case cases[] = {
      {"THORN", true},   {"thorn", true}, {"HORN", true},  {"NORTH", false},  // a word of the level
      {"NO", false},                                                          // fewer than 3 letters
      {"XYZ", false},                                                         // not in the dictionary
  };
  for (const Case& c : cases) EXPECT_EQ(main->CompareListBonusWord(c.text), c.bonus) << c.text;
  ControlMain::bonusDictionary.reset();
  EXPECT_FALSE(main->CompareListBonusWord("THORN"));
}

// A selection is lower-cased by the rules of the dictionary's language, not the interface's: Turkish
// and Azerbaijani players, who play the English dictionary, once turned every "I" into a dotless one.
TEST_F(ControlMainTest, BonusWordsAreLowerCasedByTheRulesOfTheDictionaryInUse) {
  ControlMain* main = startGame();
  main->level = 0;  // NORTH, HOME
  struct Case {
    const char* interfaceLanguage;
    const char* dictionaryLanguage;
    const char* dictionary;
    const char* selection;
    bool bonus;
  };
  const Case cases[] = {
      {"tr", "us", "thin\nlight\n", "THIN", true},
      {"az", "us", "thin\nlight\n", "LIGHT", true},
      {"us", "us", "thin\nlight\n", "LIGHT", true},
      // A Turkish dictionary of its own reads "I" as the dotless letter it is in Turkish.
      {"tr", "tr", "ıslak\nişte\n", "ISLAK", true},
      {"tr", "tr", "ıslak\nişte\n", "İŞTE", true},
      {"us", "tr", "thin\n", "THIN", false},
  };
  for (const Case& c : cases) {
    LanguageCode::setOverride(std::string(c.interfaceLanguage));
    ControlMain::bonusDictionary = BonusDictionary::FromText(c.dictionary);
    ControlMain::bonusDictionaryLanguage = c.dictionaryLanguage;
    EXPECT_EQ(main->CompareListBonusWord(c.selection), c.bonus)
        << c.selection << " in " << c.interfaceLanguage << " with the " << c.dictionaryLanguage
        << " dictionary";
  }
  LanguageCode::setOverride("us");
  ControlMain::bonusDictionaryLanguage = "us";
}

TEST_F(ControlMainTest, TheDebugLevelInputTakesOnlyWholeNumbersAboveZero) {
  ControlMain* main = startGame();
  for (const char* ignored : {"", "0", "-3", "abc", "12x", "99999999999"}) {
    main->level = 1;
    main->ButtonTest5(ignored);
    EXPECT_EQ(main->level, 1) << ignored;
  }
  main->ButtonTest5("3");
  EXPECT_EQ(main->level, 2);
  EXPECT_EQ(puzzle::LevelSave::current().LoadGameLevel(), 2);
  // Through the main screen straight into the level's tips.
  EXPECT_TRUE(shows(engine::GameObject::find("CanvasGameTips"), "Colours"));
}

TEST_F(ControlMainTest, TheRateDialogAndTutorialsAreOnceFlags) {
  services::GameConfig::review_level = {5};
  ControlMain* main = startGame();
  main->level = 4;
  main->DisplayCanvasGameText();
  EXPECT_FALSE(main->IsFirstEnterLevel(5));
  main->level = 1;
  main->DisplayCanvasGameText();
  EXPECT_FALSE(main->IsFirstEnterLevel(2));
  services::GameConfig::review_level.clear();
}

// The phone's notification service, which cannot exist here: what was scheduled and cancelled.
class Notifications final : public sdk::ILocalNotifications {
 public:
  void schedule(const sdk::LocalNotification& n) override { scheduled.push_back(n); }
  void cancelAll() override { ++cancels; }
  std::vector<sdk::LocalNotification> scheduled;
  int cancels = 0;
};

TEST_F(ControlMainTest, PausingSchedulesTheRemindersFromTheStartAndResumingCancelsThem) {
  auto notifications = std::make_shared<Notifications>();
  sdk::SdkServices::setNotifications(notifications);
  ControlMain* main = startGame();  // created at 09:00
  EXPECT_GE(notifications->cancels, 1);
  const int cancelsAtStart = notifications->cancels;

  struct Case {
    const char* what;
    engine::LocalDateTime pausedAt;
    std::string hintWord;
    std::vector<std::pair<int, double>> idAndHours;
  };
  const Case cases[] = {
      {"the same evening", engine::normalizedDateTime(2026, 3, 10, 21), "NORTH", {{1, 12.0}, {2, 36.0}}},
      {"three days later", engine::normalizedDateTime(2026, 3, 13, 10), "NORTH", {{1, 23.0}, {2, 23.0}}},
      {"without a hint word", engine::normalizedDateTime(2026, 3, 10, 21), "", {{1, 12.0}}},
  };
  for (const Case& c : cases) {
    notifications->scheduled.clear();
    main->hintWord = c.hintWord;
    world.engine.manualClock()->setLocalTime(c.pausedAt);
    world.engine.setPaused(true);
    ASSERT_EQ(notifications->scheduled.size(), c.idAndHours.size()) << c.what;
    for (std::size_t i = 0; i < c.idAndHours.size(); ++i) {
      const sdk::LocalNotification& n = notifications->scheduled[i];
      EXPECT_EQ(n.id, c.idAndHours[i].first) << c.what;
      EXPECT_NEAR(n.delaySeconds, c.idAndHours[i].second * 3600.0, 1.0) << c.what;
      EXPECT_EQ(n.title, "Tessalo") << c.what;
    }
    EXPECT_EQ(notifications->scheduled[0].text, "Your daily gift is ready. Come back and open it!") << c.what;
    if (c.idAndHours.size() > 1) {
      EXPECT_EQ(notifications->scheduled[1].text, "Stuck? Try the word NORTH!") << c.what;
    }
    world.engine.setPaused(false);
  }
  EXPECT_EQ(notifications->cancels, cancelsAtStart + 3);
  // A pause the game itself caused (an ad, a store page) is answered by no pause ad; its mark is used up.
  services::ControlAds::applicationPauseByAd = true;
  const int resumes = main->pauseCnt;
  world.engine.setPaused(true);
  world.engine.setPaused(false);
  EXPECT_FALSE(services::ControlAds::applicationPauseByAd.load());
  EXPECT_EQ(main->pauseCnt, resumes + 1);
  sdk::SdkServices::reset();
}

}  // namespace
}  // namespace tessalo::shell
