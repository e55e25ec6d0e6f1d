// The main controller of the scene "Game".
#include "shell/main/control_main.hpp"

#include <algorithm>
#include <charconv>
#include <functional>
#include <string>
#include <system_error>

#include "common/sorting_orders.hpp"
#include "platform/core/log.hpp"
#include "platform/core/utf8.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/engine/transform.hpp"
#include "puzzle/board/bubble_area.hpp"
#include "puzzle/bonus/canvas_word.hpp"
#include "puzzle/game/control_game.hpp"
#include "puzzle/grid/image_quad.hpp"
#include "puzzle/save/level_save.hpp"
#include "puzzle/slots/canvas_game_text.hpp"
#include "services/config/game_config.hpp"
#include "services/device/platform_utility.hpp"
#include "shell/banner/image_language_animation_new.hpp"
#include "shell/coins/coin_spawner.hpp"
#include "shell/coins/image_gold.hpp"
#include "shell/colors/level_colors.hpp"
#include "shell/effects/canvas_alpha.hpp"
#include "shell/guide/canvas_guide.hpp"
#include "shell/guide/guide_templates.hpp"
#include "shell/guide/guide_type.hpp"
#include "shell/input/canvas_black.hpp"
#include "shell/input/canvas_black2.hpp"
#include "shell/input/canvas_message_mox.hpp"
#include "shell/loading/loading_background.hpp"
#include "shell/localization/language_code.hpp"
#include "shell/localization/language_data.hpp"
#include "shell/localization/language_guide.hpp"
#include "shell/localization/localization.hpp"
#include "shell/localization/localization_manager.hpp"
#include "shell/main/ad_pacing.hpp"
#include "shell/main/canvas_background.hpp"
#include "shell/main/main_peers.hpp"
#include "shell/screens/canvas_button_back.hpp"
#include "shell/screens/canvas_button_shop.hpp"
#include "shell/screens/canvas_checkin.hpp"
#include "shell/screens/canvas_free_coins.hpp"
#include "shell/screens/canvas_rate.hpp"

namespace tessalo::shell {

namespace {

// Runs the game scene: loads saved values and texts, switches screens, queues dialogs, and handles
// coins, boosters, the banner and reminders. DisplayCanvasMain leads on to DisplayCanvasGameTips;
// DisplayCanvasGame then opens the board and schedules DisplayCanvasGameNow, which brings up the
// game canvas and any dialog that is due. Screens are optional handles that the helpers skip when
// empty, and much of the work in other controllers goes through peers. The screen flags,
// messageBox and canEsc together steer the back key. Counters live in PreferenceStore, the level
// number in LevelSave.
constexpr float kTallAspect = 16.0f / 9.0f;
constexpr float kGameNowDelay = 1.5f;
constexpr float kTestFlagDelay = 1.5f;
// Stored for each booster in start before the counts are loaded, so the configured init_boostcnt
// does not apply to a first install.
constexpr int kFirstInstallBoosters = 3;
// IsShowUpdateDialog looks for this number in the configured update_versions.
constexpr int kVersionCode = 70;

storage::PreferenceStore& prefs() { return storage::PreferenceStore::current(); }

int savedLevel() { return puzzle::LevelSave::current().LoadGameLevel(); }

// Every write of the main controller reaches storage at once ("guide" is the one exception).
void writeInt(std::string_view key, int value) {
  prefs().setInt(key, value);
  (void)prefs().flush();  // a failure is logged by the store, and the next flush retries
}

void writeString(std::string_view key, std::string_view value) {
  prefs().setString(key, value);
  (void)prefs().flush();  // a failure is logged by the store, and the next flush retries
}

// A value whose first read stores its default.
int readWithDefault(std::string_view key, int defaultValue) {
  if (!prefs().hasKey(key)) {
    // Storing the default pins it: a later change of the configured default does not reach a
    // player whose value has been read once.
    writeInt(key, defaultValue);
    return defaultValue;
  }
  return prefs().getInt(key, defaultValue);
}

int levelCount() { return static_cast<int>(ControlMain::listStrings.size()); }

// A level that indexes the list: never negative, never past the last level.
int clampLevel(int level) { return std::clamp(level, 0, std::max(0, levelCount() - 1)); }

// The last word's find saves the won state, then the level-up: a run killed between the two writes
// leaves a won state under the old level's number, and the player would play the won level again.
// On the last level a won state is what replaying it looks like, so it stays.
int levelAfterALostLevelUp(int level) {
  // Levels count from 0, so in a list of 100 the index 99 is the last and is returned unchanged.
  if (level + 1 >= levelCount()) return level;
  const puzzle::GameDataLoad load = puzzle::LevelSave::current().LoadGameData();
  // All three must hold: a readable state, saved under this very level number, and won. A won
  // state of another level says nothing about this one.
  if (!load.state || load.state->gameLevel != level || !load.state->IsWin()) return level;
  core::Log::info("[ControlMain] level " + std::to_string(level + 1) +
                  " was won before its level-up was saved: going on at level " + std::to_string(level + 2));
  return level + 1;
}

// The level list's own records: the in-game controller sorts them in place.
std::vector<puzzle::WordData>& wordsOf(int level) {
  // Static, so that the returned reference stays valid for a level outside the list.
  static std::vector<puzzle::WordData> none;
  // Callers get a mutable reference and may have filled the vector, so it is emptied before it is
  // handed out again.
  none.clear();
  if (level < 0 || level >= levelCount()) return none;
  return ControlMain::listStrings[static_cast<std::size_t>(level)];
}

std::string tipOf(int level) {
  if (level < 0 || level >= levelCount()) return {};
  return std::string(ControlMain::listStrings.tip(static_cast<std::size_t>(level)));
}

// A screen fades through its CanvasAlpha when it has one (and stays active, so the fade can run);
// one without simply appears and goes.
void show(const engine::Handle<engine::GameObject>& screen, bool visible) {
  if (!screen) return;
  // The grid fades by its own methods and is tested first, so a CanvasAlpha on the same object
  // would not be used.
  if (auto* grid = screen->getComponent<puzzle::CanvasQuad>()) {
    if (visible) {
      grid->Display();
    } else {
      grid->Disappear();
    }
    return;
  }
  if (auto* fade = screen->getComponent<CanvasAlpha>()) {
    screen->setActive(true);
    if (visible) {
      fade->Display();
    } else {
      fade->Disappear();
    }
    return;
  }
  screen->setActive(visible);
}

// The top bar's two sides show and hide through their own components, which also give them the
// colour of the level being entered; without one a side is a plain screen.
void showCoinBar(const engine::Handle<engine::GameObject>& screen, bool visible, bool coinButton = true) {
  // An empty handle also ends up as null here, and show then ignores it.
  CanvasButtonShop* bar = screen ? screen->getComponent<CanvasButtonShop>() : nullptr;
  if (bar == nullptr) {
    show(screen, visible);
    return;
  }
  screen->setActive(true);
  if (!visible) {
    bar->Disappear();
  } else if (coinButton) {
    bar->Display();
  } else {
    bar->DisplayWithoutButtonShopEnable();
  }
}

void showBackButton(const engine::Handle<engine::GameObject>& screen, bool visible) {
  CanvasButtonBack* side = screen ? screen->getComponent<CanvasButtonBack>() : nullptr;
  if (side == nullptr) {
    show(screen, visible);
    return;
  }
  screen->setActive(true);
  if (visible) {
    side->Display();
  } else {
    side->Disappear();
  }
}

// A dialog pops through its message box when it has one, else it simply appears.
void showDialog(const engine::Handle<engine::GameObject>& dialog, int order) {
  if (!dialog) return;
  if (auto* box = dialog->getComponent<CanvasMessageMox>()) {
    // The order is set before Show, so the box is in its layer when it appears.
    box->SetOrder(order);
    box->Show();
    return;
  }
  dialog->setActive(true);
  if (auto* canvas = dialog->getComponent<ui::Canvas>()) canvas->setSortingOrder(order);
}

void hideDialog(const engine::Handle<engine::GameObject>& dialog) {
  if (!dialog) return;
  if (auto* box = dialog->getComponent<CanvasMessageMox>()) {
    box->Hide();
  } else {
    dialog->setActive(false);
  }
}

void setOrder(const engine::Handle<engine::GameObject>& screen, int order) {
  if (!screen) return;
  if (auto* canvas = screen->getComponent<ui::Canvas>()) canvas->setSortingOrder(order);
}

// The text of the first object of that name anywhere under a screen.
ui::Text* textIn(const engine::Handle<engine::GameObject>& screen, std::string_view name) {
  if (!screen) return nullptr;
  for (ui::Text* text : screen->getComponentsInChildren<ui::Text>(true)) {
    if (text->gameObject()->name() == name) return text;
  }
  return nullptr;
}

// The level tips slide their theme away as they fade; a plain tips screen just goes.
void hideTips(const engine::Handle<engine::GameObject>& tips) {
  if (!peers::TipsDisappear()) show(tips, false);
}

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search goes on behind the inserted text, so a replacement that itself contains `from` is
  // not expanded again. `from` must not be empty, since an empty string is found at every position
  // and the loop would not end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

engine::LocalDateTime localNow() {
  // Without an engine there is no clock, and a default date is returned instead.
  return engine::Engine::exists() ? engine::Engine::current().clock().localNow() : engine::LocalDateTime{};
}

}  // namespace

ControlMain::ControlMain() = default;

ControlMain::~ControlMain() {
  // Only the registered controller clears the pointer, so destroying an older one after a new one
  // has woken leaves the new one reachable.
  if (Instance == this) Instance = nullptr;
}

void ControlMain::onDestroy() {
  // Done here as well as in the destructor, so the pointer is gone by whichever of the two runs
  // first.
  if (Instance == this) Instance = nullptr;
}

// ---- creation and start ----

void ControlMain::awake() {
  // Registered before the other steps, so that code they reach can already find the controller.
  Instance = this;
  LanguageDatasInit();
  LocalizationInit();
  // Both reminders are measured from this moment, not from the pause that schedules them.
  timeEnterGame = localNow();
  // The player is back, so reminders left by an earlier run are dropped.
  peers::CancelAllNotifications();
  if (inputFieldTest) {
    if (auto* field = inputFieldTest->getComponent<ui::InputField>()) {
      // The callback holds a handle and tests it, instead of capturing `this`, so a field that
      // outlives the controller calls nothing.
      engine::Handle<ControlMain> self(this);
      field->onEndEdit.subscribe([self](const std::string& text) {
        if (self) self->ButtonTest5(text);
      });
    }
  }
  peers::StartAnalytics(androidKey);
  // The saved number can lie past the end of the list: a saved 120 with 100 levels becomes 99.
  level = clampLevel(savedLevel());
  gold = LoadGold();
  core::Log::info("before load words");
  core::Log::info("after load words");
  engine::Application::setTargetFrameRate(fps);
  input::Input::instance().multiTouchEnabled = multiTouch;

  // Width and height are raised to at least 1, because a width of 0 would be a division by zero in
  // the next step.
  const float width = static_cast<float>(std::max(1, engine::Screen::width()));
  scale = static_cast<float>(std::max(1, engine::Screen::height())) / width;
  render::Camera* camera = mainCamera ? mainCamera->getComponent<render::Camera>() : nullptr;
  const core::Vector2 canvasSize =
      services::PlatformUtility::CanvasSizeFor(width, static_cast<float>(std::max(1, engine::Screen::height())));
  // Above 16:9 the camera size follows the screen's shape. At 1080 x 2160 the scale is 2 and
  // cameraSize is 1080, half the height of a view 1080 units wide. Otherwise the size set on the
  // camera is kept and only converted by kCanvasScale.
  if (scale > kTallAspect) {
    cameraSize = 540.0f * scale;
    if (camera) camera->orthographicSize = cameraSize * ui::kCanvasScale;
    core::Log::info("Camera3:" + std::to_string(cameraSize * ui::kCanvasScale));
  } else {
    if (camera) camera->orthographicSize *= ui::kCanvasScale;
    core::Log::info("Camera4:" + std::to_string(camera ? camera->orthographicSize : 0.0f));
  }
  // All canvases get the one size worked out above, and handles left empty are passed over.
  for (const auto* screen : {&canvasBackground, &canvasButtonBack, &canvasButtonShop, &canvasCheckin, &canvasMain,
                             &canvasGameTips, &canvasGame, &canvasQuad, &canvasImagesBottom, &canvasGameText,
                             &canvasGameTextButton, &canvasBlack, &canvasBlack2, &canvasRate, &canvasSettings,
                             &canvasFreeCoins, &canvasBonusWord, &canvasWord, &canvasQuadPool, &canvasAnimation1,
                             &canvasAnimation2, &canvasTest}) {
    if (!*screen) continue;
    if (auto* canvas = (*screen)->getComponent<ui::Canvas>()) canvas->setSize(canvasSize);
  }
}

void ControlMain::start() {
  core::Log::info("in start");
  // Taken before the level and the gift are written below, because the gift depends on whether a
  // saved game was there on arrival.
  hasGameSave = HasGameData();
  hintWord = LoadHintWord();
  // The banner starts hidden; CheckBanner further down decides from the level whether it may show.
  HideBanner();
  LoadingBackground* loading = nullptr;
  if (engine::GameObject* found = engine::GameObject::find(LoadingBackground::kObjectName)) {
    // When no loading screen is found, `loading` stays null and SetBackground chooses by the saved
    // level instead.
    loading = found->getComponent<LoadingBackground>();
  }
  CanvasBackground* background = canvasBackground ? canvasBackground->getComponent<CanvasBackground>() : nullptr;
  if (background) background->SetBackground(loading);
  level = clampLevel(savedLevel());
  level = levelAfterALostLevelUp(level);
  // Saved at once because the looks and the ad rule read the stored level and not the field.
  puzzle::LevelSave::current().SaveGameLevel(level);
  // The first-install gift.
  if (IsFirstEnterLevel(0)) {
    // A player with a saved game but without the mark gets no gift, only the mark.
    if (!hasGameSave) {
      isFirst = true;
      // These saves must come before the Load calls below, which would otherwise store and return
      // the configured default.
      SaveResetCount(kFirstInstallBoosters);
      SaveHintCount(kFirstInstallBoosters);
      SaveMagnifierCount(kFirstInstallBoosters);
    }
    SaveFirstEnterLevel(0);
  }
  CheckBanner();
  gold = LoadGold();
  resetCount = LoadResetCount();
  hintCount = LoadHintCount();
  magnifierCount = LoadMagnifierCount();
  showGold();
  isCanvasGame = true;
  // The daily gift is due on a new day of the year, except in the run of the first install.
  const int today = localNow().dayOfYear;
  if (LoadDailyRewardTime() != today && !isFirst) isShowDailyReward = true;
  // Stored in the first-install run too, so another start on the same day shows no gift either.
  SaveDailyRewardTime(today);
  if (background) background->Display();
  // The button stays in the disabled layer until a later step, such as DisplayCanvasGameNow,
  // enables it.
  DisableCanvasButtonBack();
}

// The coin bar's own component is preferred; the "TextGold" text is written directly only when
// there is none.
void ControlMain::showGold() {
  if (canvasButtonShop) {
    if (auto* bar = canvasButtonShop->getComponent<CanvasButtonShop>()) {
      bar->SetGold(gold);
      return;
    }
  }
  if (ui::Text* text = textIn(canvasButtonShop, "TextGold")) text->setText(std::to_string(gold));
}

// ---- the back key ----

void ControlMain::update() {
  if (!input::Input::instance().backPressed()) return;
  // Any one of these drops the key press. canEsc is false during the daily gift and the second
  // guide, which are closed by other means.
  if (IsOperate() || !canEsc || peers::RateDisablesEscape() || peers::IsAdCovering()) return;
  // On the plain main or game screen the key leaves the game, and the reminders are scheduled
  // before quit is asked for. An open dialog has cleared these flags, so then the key goes on to
  // the branches below.
  if (isCanvasMainNow || (isCanvasGame && !isShowBonusWord)) {
    OpenNotification();
    core::Log::info("[ControlMain] back key: quit");
    engine::Application::quit();
    return;
  }
  // The word dialog can be open while the next-level button is showing; the key then closes the
  // dialog and leaves the button alone.
  if (isShowNext && !(messageBox && messageBox == canvasWord)) {
    if (!peers::TextButtonNextInteractable()) return;
    peers::TextPressButtonNext();
  } else if (isShowBonusWord) {
    peers::BonusWordHide();
  } else {
    CanvasBack();
  }
  peers::GameClearInvoke();
}

void ControlMain::CanvasBack() {
  // Between EnterControlCanvas and QuitControlCanvas the key belongs to the peer, and the dialog
  // state here is not touched.
  if (UseControlCanvas) {
    peers::ControlCanvasBack();
    return;
  }
  peers::PlayOut();
  if (messageBox) {
    // These three go through HideMessageBoxInCanvasGame, which also restores the game-screen flag
    // that openDialog cleared. Without it the next back key would not be taken as pressed on the
    // game screen.
    if (messageBox == canvasRate || messageBox == canvasWord || messageBox == canvasSettings) {
      HideMessageBoxInCanvasGame();
      peers::GameSetIsShowMessageBox(false);
    } else if (messageBox == canvasCheckin) {
      // ShowCanvasCheckin dimmed the scene through canvasBlack2 and locked the back key, so
      // closing the gift has to undo both.
      hideDialog(messageBox);
      peers::StopGiftParticles();
      peers::Black2Disappear();
      peers::GameSetIsShowMessageBox(false);
      canEsc = true;
      messageBox = nullptr;
    } else {
      hideDialog(messageBox);
      messageBox = nullptr;
      // Every dialog's opening told the in-game controller; none is open now (the back button's
      // picture reads this).
      peers::GameSetIsShowMessageBox(false);
    }
  }
  // Either remembered screen leads back to the game. canvasMain is then remembered, so another
  // CanvasBack ends in ShowCanvasGame again; an empty canvasPrevious returns to nothing.
  if (canvasPrevious && (canvasPrevious == canvasMain || canvasPrevious == canvasGame)) {
    ShowCanvasGame();
    canvasPrevious = canvasMain;
    peers::BlackDisappear();
  }
  // A dialog that asked to open while this one was up opens now.
  openWaitingDialog();
}

void ControlMain::EnterControlCanvas() {
  // The test protects the saved state when this is called twice: ControlCanvas would otherwise
  // overwrite it and QuitControlCanvas could not go back.
  if (canvasState != ControlCanvasState::ControlCanvas) canvasStateSave = canvasState;
  canvasState = ControlCanvasState::ControlCanvas;
  UseControlCanvas = true;
}

void ControlMain::QuitControlCanvas() {
  UseControlCanvas = false;
  canvasState = canvasStateSave;
}

bool ControlMain::IsOperate() const { return peers::GameIsOperate(); }

// ---- screens ----

void ControlMain::setScreenFlags(bool main, bool mainNow, bool gameFlag, bool theme) {
  // The four flags are set together so that no earlier screen stays marked. isCanvasFreeCoins is
  // not one of them, and a caller that needs it cleared does so itself.
  isCanvasMain = main;
  isCanvasMainNow = mainNow;
  isCanvasGame = gameFlag;
  isCanvasTheme = theme;
}

void ControlMain::DisplayCanvasMain() {
  setScreenFlags(true, true, false, false);
  isCanvasFreeCoins = false;
  CheckBanner();
  show(canvasMain, true);
  peers::PlayMusicMain();
  showBackButton(canvasButtonBack, false);
  showCoinBar(canvasButtonShop, true);
  hideTips(canvasGameTips);
  show(canvasGame, false);
  show(canvasQuad, false);
  show(canvasImagesBottom, false);
  peers::TextDisappear();
  // A missing or zero "guide" value marks the first visit. isGuide is then passed to GameStart and
  // lets DisplayCanvasGameText show the word guide.
  if (prefs().getInt("guide", 0) == 0) {
    prefs().setInt("guide", 1);  // not flushed: the next flush takes it along
    isGuide = true;
  }
  canvasPrevious = canvasMain;
  // The main screen leads straight on to the level's tips, so unless the level list is empty the
  // flags set above last only until setScreenFlags runs there.
  DisplayCanvasGameTips();
}

void ControlMain::DisplayCanvasGameTips() {
  CheckBanner();
  peers::PlayStart();
  // Tested before any screen changes, because an empty list has no index that clampLevel could
  // return.
  if (levelCount() == 0) {
    core::Log::error("[ControlMain] no level to enter");
    return;
  }
  // With 100 levels an index of 100 becomes 99. The test is also true at 99 itself, where clamping
  // changes nothing and the same number is saved again.
  if (level + 1 >= levelCount() || level < 0) {
    level = clampLevel(level);
    puzzle::LevelSave::current().SaveGameLevel(level);
  }
  // The background is reconsidered at indexes 0, 10, 20 and so on. SetBackground reads the saved
  // level, so the save above has to come first, and it returns early when the number is unchanged.
  if (level % 10 == 0) {
    if (auto* background = canvasBackground ? canvasBackground->getComponent<CanvasBackground>() : nullptr) {
      background->SetBackground(nullptr);
    }
  }
  // Closed without openWaitingDialog, so dialogs waiting in the queue stay there.
  if (messageBox) {
    hideDialog(messageBox);
    messageBox = nullptr;
  }
  setScreenFlags(false, false, false, false);
  EnableCanvasGameTips();
  show(canvasMain, false);
  showCoinBar(canvasButtonShop, true);
  showBackButton(canvasButtonBack, true);
  show(canvasGameTips, true);
  peers::TipsDisplay(tipOf(level));
  core::Log::info("[Debug]ShowLevel:" + std::to_string(level));
  core::Log::info("[Debug]ShowTheme:" + tipOf(level));
  peers::TextDisappear();
  show(canvasImagesBottom, true);
  setOrder(canvasImagesBottom, common::kOrderImagesBottom);
  // DisplayCanvasGame later passes the same level's records to GameStart, so preparation and start
  // use one list.
  peers::GamePreInit(wordsOf(level));
}

void ControlMain::DisplayCanvasGame() {
  setScreenFlags(false, false, true, false);
  isCanvasFreeCoins = false;
  CheckBanner();
  EnableCanvasGame();
  show(canvasMain, false);
  showBackButton(canvasButtonBack, true);
  showCoinBar(canvasButtonShop, true);
  hideTips(canvasGameTips);
  show(canvasQuad, true);
  show(canvasImagesBottom, true);
  peers::GameStart(wordsOf(level), isGuide);
  peers::TextSetText(level, tipOf(level));
  core::Log::info("[Debug]DisplayGameLevel:" + std::to_string(level));
  core::Log::info("[Debug]DisplayGameLevel:" + tipOf(level));
  // The grid is shown at once, the game canvas only after 1.5 seconds, together with a dialog that
  // may be due.
  invoke("DisplayCanvasGameNow", kGameNowDelay, &ControlMain::DisplayCanvasGameNow);
}

void ControlMain::DisplayCanvasGameNow() {
  show(canvasGame, true);
  core::Log::error("Try show dialy");
  // At most one dialog is asked for here. The update prompt goes first, and the gift's flag is
  // then left set. IsShowUpdateDialog answers true at most once per controller, so the gift gets
  // its turn at a later level.
  if (IsShowUpdateDialog()) {
    ShowCanvasRate(false);
  } else if (isShowDailyReward && level > 1) {
    core::Log::info("Show dialy");
    // Cleared before opening, so the gift is offered once. The condition needs level > 1, which
    // makes index 2, the third level, the earliest place for it.
    isShowDailyReward = false;
    ShowCanvasCheckin();
  }
  EnableCanvasButtonBack();
}

void ControlMain::ShowGameUI() {
  DisplayCanvasGameText();
  SetIsStart();
}

void ControlMain::DisplayCanvasGameText() {
  peers::TextDisplay(level, tipOf(level));
  // What may open depends on the index: the word guide at 0, the second guide at 1, and the rating
  // prompt at the configured levels after that.
  if (level == 0) {
    if (isGuide) {
      if (!hasGameSave) {
        ShowGuide();
        isGuide = false;
      }
      SaveFirstEnterLevel(1);
    }
  } else if (level == 1) {
    if (IsFirstEnterLevel(2)) {
      ShowGuide2();
      SaveFirstEnterLevel(2);
    }
  } else {
    for (const int r : services::GameConfig::review_level) {
      // review_level counts from 1 and `level` from 0, so an entry of 20 prompts at index 19. The
      // mark saved under the same number keeps it from prompting there again.
      if (r == level + 1 && IsFirstEnterLevel(r)) {
        ShowCanvasRate(true);
        SaveFirstEnterLevel(r);
      }
    }
  }
}

void ControlMain::SetIsStart() {
  peers::SetGameIsStart(true);
  // The start is recorded even while another screen or a dialog is up. The canvases then wait for
  // ShowCanvasGame, which asks GameIsStart.
  if (!isCanvasGame) return;
  EnableCanvasButtonBack();
  EnableCanvasGame();
  show(canvasGame, true);
  showBackButton(canvasButtonBack, true);
}

void ControlMain::ShowCanvasGame() {
  setScreenFlags(false, false, true, false);
  isCanvasFreeCoins = false;
  // A board that has started gets everything back. One that has not gets the coin bar without its
  // button enabled and the texts without the level, and canvasGame is left alone, because
  // SetIsStart shows it later.
  if (peers::GameIsStart()) {
    EnableCanvasButtonBack();
    EnableCanvasGame();
    show(canvasGame, true);
    showBackButton(canvasButtonBack, true);
    showCoinBar(canvasButtonShop, true);
    peers::TextDisplay();
    show(canvasQuad, true);
    show(canvasImagesBottom, true);
    show(canvasMain, false);
    hideTips(canvasGameTips);
  } else {
    show(canvasMain, false);
    showCoinBar(canvasButtonShop, true, false);
    hideTips(canvasGameTips);
    peers::TextDisplayWithoutTextLevel();
    show(canvasQuad, true);
    show(canvasImagesBottom, true);
    showBackButton(canvasButtonBack, true);
  }
}

// Closes the dialog and marks the game screen, no more: returning to the previous screen and
// opening a waiting dialog are CanvasBack's steps.
void ControlMain::HideMessageBoxInCanvasGame() {
  setScreenFlags(false, false, true, false);
  isCanvasFreeCoins = false;
  hideDialog(messageBox);
  messageBox = nullptr;
}

void ControlMain::HideCanvasGame() {
  setScreenFlags(false, false, false, false);
  isCanvasFreeCoins = false;
  EnableCanvasButtonBack();
  showBackButton(canvasButtonBack, true);
  EnableCanvasGame();
  show(canvasMain, false);
  hideTips(canvasGameTips);
  show(canvasGame, false);
  show(canvasQuad, false);
}

void ControlMain::EnableCanvasGame() {
  setOrder(canvasGame, common::kOrderGameCanvas);
  setOrder(canvasGameText, common::kOrderGameCanvas);
  setOrder(canvasQuad, common::kOrderGameCanvas);
  setOrder(canvasImagesBottom, common::kOrderImagesBottom);
}

// Moves the canvases to the disabled layer without deactivating them, so EnableCanvasGame is the
// whole way back.
void ControlMain::DisableCanvasGame() {
  setOrder(canvasGame, common::kOrderDisabled);
  setOrder(canvasGameText, common::kOrderDisabled);
  setOrder(canvasQuad, common::kOrderDisabled);
  setOrder(canvasImagesBottom, common::kOrderDisabled);
}

void ControlMain::EnableCanvasGameTips() { setOrder(canvasGameTips, common::kOrderTips); }
void ControlMain::DisableCanvasGameTips() { setOrder(canvasGameTips, common::kOrderDisabled); }
void ControlMain::EnableCanvasButtonBack() { setOrder(canvasButtonBack, common::kOrderButtonBack); }
void ControlMain::DisableCanvasButtonBack() { setOrder(canvasButtonBack, common::kOrderDisabled); }

void ControlMain::SetPreviousCanvas(engine::GameObject* screen) { canvasPrevious = screen; }
// Indexes start at 0, so standing on the last level still gives false.
bool ControlMain::GetIsAllComplete() const { return level >= levelCount(); }
// Passes false whatever isGuide holds, so a restart runs without the tutorial.
void ControlMain::RestartGame() { peers::GameStart(wordsOf(level), false); }
void ControlMain::SetIsAllComplete(bool) {}
void ControlMain::SetIsAllCompleteCollect(bool) {}
void ControlMain::ShowCanvasAskMean() {}
void ControlMain::ShowCanvasLevel() {}
void ControlMain::ShowCanvasTheme() {}
void ControlMain::DisableCanvasTheme() {}
void ControlMain::ShowCanvasBuyTheme(const std::string&, int) {}
void ControlMain::HideCanvasBuyTheme() {}
void ControlMain::DisableCanvasBuyTheme() {}

// ---- dialogs ----

void ControlMain::openDialog(const engine::Handle<engine::GameObject>& dialog, bool dimUnder) {
  // With the flags cleared, the back key goes on to CanvasBack and closes the dialog instead of
  // quitting the game.
  setScreenFlags(false, false, false, false);
  isCanvasFreeCoins = false;
  // This marks a dialog as open; from here on waitForOpenDialog queues other requests.
  messageBox = dialog;
  EnableCanvasButtonBack();
  showDialog(dialog, common::kOrderDialog);
  if (dimUnder && canvasBlack) {
    if (auto* black = canvasBlack->getComponent<CanvasBlack>()) black->Display();
  }
  peers::GameSetIsShowMessageBox(true);
}

// True means that a dialog is open, the request has been stored, and the caller must return. The
// stored function calls the same Show method again later, so that method's own checks are repeated
// when its turn comes.
bool ControlMain::waitForOpenDialog(std::function<void()> open) {
  if (!messageBox) return false;
  waitingDialogs_.push_back(std::move(open));
  return true;
}

void ControlMain::openWaitingDialog() {
  if (messageBox || waitingDialogs_.empty()) return;
  // Taken out of the queue before it runs, because opening a dialog can add to waitingDialogs_ and
  // so move the elements under a running function. Requests are served in the order they came, one
  // per call.
  std::function<void()> open = std::move(waitingDialogs_.front());
  waitingDialogs_.erase(waitingDialogs_.begin());
  open();
}

// What every dialog's opening hides: the tips, the game and the game texts.
void ControlMain::hideGameUnderDialog() {
  hideTips(canvasGameTips);
  show(canvasGame, false);
  peers::TextDisappear();
}

void ControlMain::ShowCanvasCheckin() {
  if (!canvasCheckin) return;  // the daily gift is not in this scene
  // Tested before canvasPrevious, sounds or flags change, so a request that has to wait leaves no
  // trace on the dialog that is open.
  if (waitForOpenDialog([this] { ShowCanvasCheckin(); })) return;
  canvasPrevious = canvasGame;
  peers::PlayIn();
  // No dimming by canvasBlack here, since the gift dims the scene through canvasBlack2 below.
  openDialog(canvasCheckin, false);
  hideGameUnderDialog();
  if (canvasBlack2) {
    if (auto* black = canvasBlack2->getComponent<CanvasBlack2>()) {
      black->SetOrder(common::kOrderCanvasBlack2);
      black->Display();
    }
  }
  if (auto* gift = canvasCheckin->getComponent<CanvasCheckin>()) gift->Open();
  canEsc = false;  // the gift's own buttons close it
}

void ControlMain::ShowCanvasFreeCoins() {
  if (!canvasFreeCoins) return;
  if (waitForOpenDialog([this] { ShowCanvasFreeCoins(); })) return;
  openDialog(canvasFreeCoins, false);
  // openDialog clears this flag, so it can only be set after that call.
  isCanvasFreeCoins = true;
  if (auto* freeCoins = canvasFreeCoins->getComponent<CanvasFreeCoins>()) freeCoins->Open();
  show(canvasMain, false);
  showBackButton(canvasButtonBack, false);
  showCoinBar(canvasButtonShop, true);
  hideGameUnderDialog();
}

void ControlMain::ShowCanvasSettings() {
  if (!canvasSettings) return;
  if (waitForOpenDialog([this] { ShowCanvasSettings(); })) return;
  peers::PlayIn();
  // canvasPrevious is not set here, so closing the settings returns to whatever screen was
  // remembered before.
  openDialog(canvasSettings, true);
  hideGameUnderDialog();
}

void ControlMain::ShowCanvasRate(bool rateflag) {
  if (!canvasRate) return;
  // A stored "rted" above 0 stops only requests made with true. The update prompt passes false and
  // still opens. A queued request meets this test again when its turn comes.
  if (rateflag && prefs().getInt("rted", 0) > 0) return;
  if (waitForOpenDialog([this, rateflag] { ShowCanvasRate(rateflag); })) return;
  canvasPrevious = canvasGame;
  peers::PlayIn();
  // Given its flag before openDialog puts it on the screen.
  if (auto* rate = canvasRate->getComponent<CanvasRate>()) rate->Open(rateflag);
  openDialog(canvasRate, true);
}

bool ControlMain::IsShowUpdateDialog() {
  // The question is answered in earnest once per controller; further calls return false whatever
  // the configuration says.
  if (updateAsked_) return false;
  updateAsked_ = true;
  const auto& versions = services::GameConfig::update_versions;
  const int reminded = prefs().getInt("updateremindtimes", 0);
  // The prompt needs a positive update_type, fewer reminders than update_times, and this version
  // in the list. With update_times 3 and a stored 2 it passes and 3 is stored, so the next run is
  // refused.
  if (services::GameConfig::update_type <= 0 || reminded >= services::GameConfig::update_times ||
      std::find(versions.begin(), versions.end(), kVersionCode) == versions.end()) {
    return false;
  }
  // Counted when the answer is given, not when the dialog opens.
  writeInt("updateremindtimes", reminded + 1);
  return true;
}

void ControlMain::ShowCanvasWord(const std::string& word) {
  if (!canvasWord) return;
  // The word is captured by value, because the caller's string may be gone when a queued request
  // runs.
  if (waitForOpenDialog([this, word] { ShowCanvasWord(word); })) return;
  peers::PlayIn();
  canvasPrevious = canvasGame;
  // The word is handed over first, because openDialog shows the dialog at once.
  puzzle::CanvasWord::Prepare(word);
  openDialog(canvasWord, true);
}

// Adds one guide step for each piece of the tutorial's word, then a closing step. A word in three
// pieces, each with its bubble, makes four AddGuide calls.
void ControlMain::ShowGuide() {
  CanvasGuide* guide = CanvasGuide::Instance;
  puzzle::ControlGame* inGame = puzzle::ControlGame::Instance;
  if (guide == nullptr || inGame == nullptr || inGame->game() == nullptr || inGame->bubbleArea() == nullptr) return;
  const puzzle::GameCore& core = *inGame->game();
  const std::int32_t w = core.GetWordIndex(GuideWord());
  if (w == -1) return;  // a first level without the tutorial's word has no tutorial
  engine::Handle<engine::Transform> tipsText;
  if (auto* text = puzzle::CanvasGameText::Instance; text && text->textGameTipsText) {
    tipsText = text->textGameTipsText->transform();
  }
  for (const puzzle::WordData& word : core.wordDatas) {
    // w is compared with the record's own index and is not used as a position in wordDatas, so the
    // order of the list does not matter.
    if (word.index != w) continue;
    for (std::size_t k = 0; k < word.pieces().size(); ++k) {
      // A bubble is named by its word's index and the piece's number. A piece without a bubble
      // gets no step, and the others are still added.
      ui::RectTransform* bubble = inGame->bubbleArea()->GetBubbleRectTransform({w, static_cast<std::int32_t>(k)});
      if (bubble == nullptr) continue;
      // The tips text is raised along with the bubble; its handle stays empty when the text is
      // absent.
      std::vector<engine::Handle<engine::Transform>> lifted{engine::Handle<engine::Transform>(bubble), tipsText};
      guide->AddGuide(GuideType::RemoveWord, lifted, common::kOrderGuidePopup, true);
    }
  }
  guide->AddGuide(GuideType::RemoveWordComplete, std::vector<engine::Handle<engine::Transform>>{}, common::kOrderGuidePopup,
                  false);
}

void ControlMain::ShowGuide2() {
  if (canvasBlack2) {
    if (auto* black = canvasBlack2->getComponent<CanvasBlack2>()) {
      black->SetOrder(common::kOrderCanvasBlack2);
      black->Display();
    }
  }
  // Only the guide's end may release the back key: HideGuide2 sets this to true again.
  canEsc = false;
  if (imageGuide2) imageGuide2->setActive(true);
  if (imageGuideText2) imageGuideText2->setActive(true);
  if (auto* text = puzzle::CanvasGameText::Instance) {
    text->Guide();
    GuideTemplates::PointGuide2At(imageGuide2.get(), text->textGameTipsText.get());
  }
  if (auto* inGame = puzzle::ControlGame::Instance) inGame->isGuideMode2 = true;
}

// The counterpart of ShowGuide2. Whatever is shown, locked or marked there has to be undone here,
// or the back key would stay off and the board in guide mode.
void ControlMain::HideGuide2() {
  peers::Black2Disappear();
  canEsc = true;
  if (imageGuide2) imageGuide2->setActive(false);
  if (imageGuideText2) imageGuideText2->setActive(false);
  if (auto* text = puzzle::CanvasGameText::Instance) text->ClearGuide();
  if (auto* inGame = puzzle::ControlGame::Instance) inGame->isGuideMode2 = false;
}

void ControlMain::HideGuide() {
  peers::Black2Disappear();
  canEsc = true;
  if (imageGuide) imageGuide->setActive(false);
  if (imageGuideText) imageGuideText->setActive(false);
  if (canvasAnimation2) {
    if (auto* rect = ui::RectTransform::of(canvasAnimation2.get())) rect->setAnchoredPosition({0.0f, 0.0f});
  }
  if (auto* inGame = puzzle::ControlGame::Instance) inGame->ResetLayersSorting();
}

// ---- language ----

void ControlMain::LanguageDatasInit() { languageData_ = LanguageData::forCode(LanguageCode::getSystemLanguageCode()); }

// The texts are installed before the banner asks for "JumpText"; in the other order it would
// receive TEXT ERROR.
void ControlMain::LocalizationInit() {
  LocalizationManager::Instance().SetLocalization(Localization::loadFromResources(LanguageCode::getSystemLanguageCode()));
  // The word banner is set up as it is built, so it has its word before the first win.
  if (ImageLanguageAnimationNew* banner = ImageLanguageAnimationNew::Instance) {
    banner->SetWord(LocalizationManager::Instance().GetText("JumpText"));
  }
}

// Goes by levelsLanguage, while languageData_ goes by the device's code, so the two words can
// differ. ShowGuide needs a word that is in the level list.
std::string ControlMain::GuideWord() {
  return LanguageGuide::forCode(levelsLanguage).word;
}

void ControlMain::ChangeLanguage(const std::string&) {}
void ControlMain::ShowCanvasLanguage() {}
void ControlMain::SaveLanguage() {}

// ---- bonus words ----

bool ControlMain::CompareListBonusWord(const std::string& s) const {
  // Counts characters and not bytes: "ПТ" is 2 long and refused, though it takes 4 bytes in UTF-8.
  if (core::utf8::length(s) < 3) return false;
  if (level < 0 || level >= levelCount()) return false;
  for (const puzzle::WordData& word : ControlMain::listStrings[static_cast<std::size_t>(level)]) {
    // A word the level itself asks for is no bonus word. The comparison is exact, without folding
    // case.
    if (word.content == s) return false;
  }
  if (!bonusDictionary) return false;
  // Lower case depends on the language: Turkish turns "I" into a dotless letter, English into "i".
  // The dictionary's own language is therefore passed along.
  return bonusDictionary->ContainsKey(core::utf8::toLower(s, bonusDictionaryLanguage));
}

// ---- sound and particles ----

void ControlMain::PlayParticle() { peers::PlayParticles(); }
void ControlMain::StopParticle() { peers::StopParticles(); }
void ControlMain::PlaySoundClick() { peers::PlayClick(); }

// ---- debug buttons ----

void ControlMain::ButtonTest1() {
  Bonus(100);
  // test_bg goes into the background number, so it is raised before SetBackground works that
  // number out.
  test_bg += 1;
  if (auto* background = canvasBackground ? canvasBackground->getComponent<CanvasBackground>() : nullptr) {
    background->SetBackground(nullptr);
  }
  CloseBanner();
}

void ControlMain::ButtonTest2() {
  peers::GameSkipLevel();
  show(canvasGame, false);
}

void ControlMain::ButtonTest3() {
  // Presses are ignored for 1.5 seconds after one that counted, until ResetTestFlag runs.
  if (testFlag) return;
  peers::PlayHint();
  peers::GameTest();
  testFlag = true;
  invoke("ResetTestFlag", kTestFlagDelay, &ControlMain::ResetTestFlag);
}

void ControlMain::ButtonTest4() { ButtonTest2(); }

void ControlMain::ButtonTest5(const std::string& text) {
  int n = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  // Parsing stops at the first character that does not fit, so for "12a" `end` points at the
  // letter and the text is refused below.
  const auto [end, error] = std::from_chars(first, last, n);
  // Empty text, anything that is not a whole number, an overflow and n <= 0 change nothing.
  if (text.empty() || error != std::errc() || end != last || n <= 0) return;
  // The typed number counts from 1: "12" gives index 11. A number past the end of the list is
  // brought back by DisplayCanvasGameTips, which DisplayCanvasMain calls.
  level = n - 1;
  puzzle::LevelSave::current().SaveGameLevel(level);
  DisplayCanvasMain();
}

void ControlMain::ResetTestFlag() { testFlag = false; }

// ---- looks ----

int ControlMain::bgIdxByLevel(int lv) { return LevelColors::bgIdxByLevel(lv, test_bg); }
// These looks follow the saved level and not the `level` field, so a new level has to be saved
// before a screen asks for its colours.
core::Color ControlMain::blockNormalColorByLevel() { return LevelColors::blockNormalColorByLevel(savedLevel(), test_bg); }
core::Color ControlMain::blockHintColorByLevel() { return LevelColors::blockHintColorByLevel(savedLevel(), test_bg); }
core::Color ControlMain::uiColorByLevel() { return LevelColors::uiColorByLevel(savedLevel(), test_bg); }
core::Color ControlMain::blockSelectColorByLevel() { return LevelColors::blockSelectColorByLevel(); }
int ControlMain::bubidxByLevel() { return LevelColors::bubidxByLevel(savedLevel(), test_bg); }
int ControlMain::bubselidxByLevel() { return LevelColors::bubselidxByLevel(savedLevel(), test_bg); }
core::Color ControlMain::colorByInteger(int value) { return LevelColors::colorByInteger(value); }
core::Color ControlMain::colorByRGBDigit(int r, int g, int b) { return LevelColors::colorByRGBDigit(r, g, b); }
core::Color ControlMain::nonstaticUiColorByLevel() const { return uiColorByLevel(); }

void ControlMain::ClearNewTheme(int i) {
  if (i >= 0 && static_cast<std::size_t>(i) < newTheme.size()) newTheme[static_cast<std::size_t>(i)] = false;
}

void ControlMain::ChangeBackground(LoadingBackground* loadingBackground) {
  if (auto* background = canvasBackground ? canvasBackground->getComponent<CanvasBackground>() : nullptr) {
    background->SetBackground(loadingBackground);
  }
}

void ControlMain::RefrenshBackground(const std::vector<bool>&) {}
bool ControlMain::UnlockBackground(int) { return false; }
void ControlMain::BuyBackground(int) {}
void ControlMain::SaveBackgroundUnlockAll() {}
void ControlMain::SaveLanguageBackground() {}
void ControlMain::AutoUnlockBackground() {}

// ---- coins ----

int ControlMain::LoadGold() { return readWithDefault("gold", services::GameConfig::init_coins); }
void ControlMain::SaveGold(int i) { writeInt("gold", i); }

void ControlMain::Pay(int i) {
  gold -= i;
  showGold();
  SaveGold(gold);
  // Comes last, when the field, the display and the stored balance already agree.
  peers::SynchronizeStatistics();
}

void ControlMain::Bonus(int i) {
  gold += i;
  showGold();
  SaveGold(gold);
  peers::SynchronizeStatistics();
}

void ControlMain::InstantiateGold(core::Vector3 position, int goldCount, float goldScale, float delay) {
  engine::GameObject* coinIcon = CoinSpawner::coinIcon.get();
  if (!canvasAnimation1 || coinIcon == nullptr) {
    Bonus(goldCount);  // nowhere to fly: the coins are not lost
    return;
  }
  engine::GameObject* coin = engine::GameObject::create<ui::RectTransform>("preGold", canvasAnimation1.get());
  ui::RectTransform::of(coin)->setSizeDelta({84.0f, 84.0f});
  coin->addComponent<ui::Image>()->setSprite("coin");
  coin->addComponent<ui::CanvasGroup>();
  auto* flight = coin->addComponent<ImageGold>();
  coin->transform()->setPosition(position);
  // The flying coin carries the amount. On this path the method does not call Bonus itself, unlike
  // the branch above.
  flight->SetGold(goldCount);
  flight->SetTargetPosition(coinIcon->transform()->position());
  flight->controlMain = gameObject();
  // Started last, because the amount, the target and the controller have to be in place before the
  // flight begins.
  flight->Move(goldScale, delay);
}

// ---- boosters ----

int ControlMain::LoadResetCount() { return readWithDefault("reset", services::GameConfig::init_boostcnt); }
void ControlMain::SaveResetCount(int count) { writeInt("reset", count); }
// Changes the field and the stored count together. SaveResetCount alone leaves the field as it was
// until the count is loaded again, which is what start relies on for the gift. The other two
// boosters work the same way.
void ControlMain::SetResetCount(int count) {
  resetCount = count;
  SaveResetCount(count);
}
// Answers from storage and not from the field, so a count written by SaveResetCount is seen at
// once.
int ControlMain::GetResetCount() { return LoadResetCount(); }

int ControlMain::LoadHintCount() { return readWithDefault("hint", services::GameConfig::init_boostcnt); }
void ControlMain::SaveHintCount(int count) { writeInt("hint", count); }
void ControlMain::SetHintCount(int count) {
  hintCount = count;
  SaveHintCount(count);
}
int ControlMain::GetHintCount() { return LoadHintCount(); }

int ControlMain::LoadMagnifierCount() { return readWithDefault("magnifier", services::GameConfig::init_boostcnt); }
void ControlMain::SaveMagnifierCount(int count) { writeInt("magnifier", count); }
void ControlMain::SetMagnifierCount(int count) {
  magnifierCount = count;
  SaveMagnifierCount(count);
}
int ControlMain::GetMagnifierCount() { return LoadMagnifierCount(); }

// ---- other saved values ----

bool ControlMain::IsFirstEnterLevel(int n) const { return !prefs().hasKey("firstlevel" + std::to_string(n)); }
// IsFirstEnterLevel tests only whether the key exists, so the value written here plays no part in
// its answer.
void ControlMain::SaveFirstEnterLevel(int n) { writeInt("firstlevel" + std::to_string(n), 1); }
int ControlMain::LoadDailyRewardTime() const { return prefs().getInt("daily", 0); }
void ControlMain::SaveDailyRewardTime(int day) { writeInt("daily", day); }
std::string ControlMain::LoadHintWord() const { return prefs().getString("hintword", ""); }

void ControlMain::SetHintWord(const std::string& s) {
  hintWord = s;
  SaveHintWord(s);
}

void ControlMain::SaveHintWord(const std::string& s) { writeString("hintword", s); }

void ControlMain::ClearHintWord() {
  hintWord.clear();
  ClearSaveHintWord();
}

// The key is kept with an empty text, which LoadHintWord returns just as it would for a missing
// key.
void ControlMain::ClearSaveHintWord() { writeString("hintword", ""); }
// On by default: the first read stores 1, and a value above 0 counts as on.
bool ControlMain::LoadMusic() { return readWithDefault("music", 1) > 0; }
bool ControlMain::LoadSound() { return readWithDefault("sound", 1) > 0; }
void ControlMain::SaveMusic(bool flag) { writeInt("music", flag ? 1 : 0); }
void ControlMain::SaveSound(bool flag) { writeInt("sound", flag ? 1 : 0); }

// n is stored as given, without clamping; start and DisplayCanvasGameTips bring the number into
// the list's range.
void ControlMain::SetLevel(int n) {
  level = n;
  puzzle::LevelSave::current().SaveGameLevel(n);
}

bool ControlMain::HasGameData() const { return puzzle::LevelSave::current().HasGameData(); }

// ---- ads, banner, notifications ----

bool ControlMain::isShowAds() {
  // The saved index counts from 0, so with after_level 5 ads begin at index 5, the sixth level.
  if (savedLevel() >= services::GameConfig::after_level) {
    core::Log::info("<<Ads>>1");
    return true;
  }
  core::Log::info("<<Ads>>0");
  return false;
}

void ControlMain::ShowInterstitial() {
  // Request raises adscnt itself, so this is to be called once per occasion. With after_level 5,
  // every_level 3 and after_level_every_one 30, requests at level 10 that find the counts 0, 1, 2
  // and 3 are shown, skipped, skipped and shown.
  if (AdPacing::Request(level, services::GameConfig::adscnt, services::GameConfig::after_level,
                        services::GameConfig::every_level, services::GameConfig::after_level_every_one)) {
    peers::ShowInterstitial();
  }
}

void ControlMain::ShowRewardVideo(services::RewardRequestSource source) { peers::ShowRewardVideo(source); }
bool ControlMain::IsRewardLoaded() const { return peers::IsRewardLoaded(); }

// Called from many screen changes. Repeating it in the same state shifts nothing twice, because
// moving and resetting both test isMoveBottom.
void ControlMain::CheckBanner() {
  if (isShowAds()) {
    OpenBanner();
  } else {
    CloseBanner();
  }
}

// BannerShift uses this height to turn screen pixels into canvas units. Without a main canvas or
// its rect the reference height is taken.
float ControlMain::mainCanvasHeight() const {
  if (canvasMain) {
    if (auto* canvas = canvasMain->getComponent<ui::Canvas>()) {
      if (auto* rect = canvas->rectTransform()) return rect->rect().height;
    }
  }
  return ui::referenceResolution().y;
}

void ControlMain::OpenBanner() {
  if (!peers::IsBannerLoaded()) return;
  // A banner whose height is not known yet moves nothing; the next check tries again.
  const auto f = AdPacing::BannerShift(peers::SuggestBannerHeightPx(), engine::Screen::width(),
                                       engine::Screen::height(), mainCanvasHeight());
  if (!f) return;
  // A banner of 150 pixels on a 1080 x 2400 screen with a canvas 2400 high: the ratio 2.22 is
  // above 1.93, so the shift is 150 / 2400 * 2400 * 1.06 = 159.
  MoveBottomButton(*f);
  ShowBanner();
}

void ControlMain::CloseBanner() {
  HideBanner();
  // Undo exactly the shift that was applied, whatever the banner reports now.
  ResetBottomButton(appliedShift_);
}

void ControlMain::MoveBottomButton(float f) {
  // One shift at a time: while it is applied, a call with another height is ignored until
  // ResetBottomButton has run.
  if (isMoveBottom) return;
  peers::GameMoveBottomButton(f);
  peers::BonusWordMoveBottomButton(f);
  peers::TextMoveBottomButton(f);
  peers::ImagesBottomMoveBottomButton(f);
  appliedShift_ = f;
  isMoveBottom = true;
  core::Log::error("[MoveBottomButton]");
}

void ControlMain::ResetBottomButton(float f) {
  // CloseBanner runs at each check below the ad level, and there is nothing to take back unless a
  // shift was applied.
  if (!isMoveBottom) return;
  peers::BonusWordResetBottomButton(f);
  peers::TextResetBottomButton(f);
  peers::ImagesBottomResetBottomButton(f);
  peers::GameResetBottomButton(f);
  appliedShift_ = 0.0f;
  isMoveBottom = false;
}

void ControlMain::ShowBanner() { peers::SetBannerVisibility(true); }
void ControlMain::HideBanner() { peers::SetBannerVisibility(false); }

// The reward reminder is scheduled each time, the hint reminder only while a hint word is set.
void ControlMain::OpenNotification() {
  SendReward();
  if (!hintWord.empty()) SendHint(hintWord);
}

void ControlMain::SendReward() {
  // At least one day after entry: coming in at 10:00 and leaving at 10:30 gives 23.5 hours, or
  // 84600 seconds.
  const double delay = AdPacing::ReminderDelay(timeEnterGame, localNow(), 1);
  SendNotificationAndroid(1, delay, LocalizationManager::Instance().GetText("Message Reward"));
}

void ControlMain::SendHint(const std::string& word) {
  // Starts from two days, so after a visit shorter than a day it falls one day behind the reward
  // reminder.
  const double delay = AdPacing::ReminderDelay(timeEnterGame, localNow(), 2);
  // The word goes in literally, so braces elsewhere in a translation stay as they are.
  SendNotificationAndroid(2, delay, replaceAll(LocalizationManager::Instance().GetText("Message Hint"), "{0}", word));
}

void ControlMain::SendNotificationAndroid(int id, double delaySeconds, const std::string& message) {
  peers::ScheduleNotification(id, delaySeconds, "Tessalo", message);
}

void ControlMain::CancelNotification() { peers::CancelAllNotifications(); }
void ControlMain::SendNotificationIOS(int, double, const std::string&) {}

// Leaving schedules the reminders and coming back cancels them, so they are pending only while the
// player is away.
void ControlMain::onApplicationPause(bool paused) {
  if (paused) {
    OpenNotification();
    return;
  }
  peers::CancelAllNotifications();
  if (peers::TakeApplicationPauseByAd()) {
    // The pause came from an ad, a store page or the support mail: no pause ad for it.
  } else if (isShowAds() && pauseCnt > 0) {
    peers::ShowPauseAd();
  }
  // Each return is counted, one from an ad included. The test above needs a count over 0, so a
  // return that finds 0 shows no pause ad.
  pauseCnt += 1;
}

}  // namespace tessalo::shell
