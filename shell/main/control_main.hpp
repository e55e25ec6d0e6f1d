// The main controller of the scene "Game": screen flow, back key, saved progress, coins, boosters,
// switches, ad pacing, banner layout, notifications and the level colours.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/single_instance.hpp"
#include "platform/core/math.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "puzzle/model/word_data.hpp"
#include "shell/localization/language_data.hpp"
#include "shell/resources/bonus_dictionary.hpp"
#include "shell/resources/level_list.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::puzzle {
class ControlGame;
}
namespace tessalo::services {
enum class RewardRequestSource;
}

namespace tessalo::shell {

class ControlCanvas;
class LoadingBackground;

// Where the back key goes: to the pop-up stack while it is in use, else to the screens.
enum class ControlCanvasState { Main, Game, ControlCanvas };

class ControlMain final : public engine::Component, public common::SingleInstance<ControlMain> {
 public:
  ControlMain();
  ~ControlMain() override;

  // SingleInstance<ControlMain>::Instance: set in awake, cleared when destroyed.

  // ---- level data, filled by the loading screen before the scene "Game" exists ----
  // Each level's words and its tip ("tips" of level i is listStrings.tip(i)).
  static inline LevelList listStrings;
  // Empty when the dictionary could not be read: no selection is then a bonus word.
  static inline std::optional<BonusDictionary> bonusDictionary;
  // The languages whose resources were read: a language without a level list or dictionary of its
  // own plays the English ones, and their words follow English rules (casing, the tutorial word)
  // whatever the interface language.
  static inline std::string levelsLanguage = "us";
  static inline std::string bonusDictionaryLanguage = "us";
  // The first tutorial's word: the one the first level of the list in play holds.
  static std::string GuideWord();

  // ---- looks (the saved level, not `level`, picks them) ----
  static constexpr int MAX_BG = 70;
  static constexpr int MAX_COLOR = 45;
  static inline int test_bg = -1;  // background override of the debug buttons; -1: none
  static int bgIdxByLevel(int level);
  static core::Color blockNormalColorByLevel();
  static core::Color blockHintColorByLevel();
  static core::Color uiColorByLevel();
  static core::Color blockSelectColorByLevel();
  static int bubidxByLevel();
  static int bubselidxByLevel();
  static core::Color colorByInteger(int value);
  static core::Color colorByRGBDigit(int r, int g, int b);
  core::Color nonstaticUiColorByLevel() const;
  std::vector<bool> newTheme;
  void ClearNewTheme(int i);
  void ChangeBackground(LoadingBackground* loadingBackground);
  void RefrenshBackground(const std::vector<bool>& flags);
  bool UnlockBackground(int n);
  void BuyBackground(int n);
  void SaveBackgroundUnlockAll();
  void SaveLanguageBackground();
  void AutoUnlockBackground();

  // ---- settings fixed in the scene ----
  int fps = 60;
  bool multiTouch = false;
  std::string androidKey;
  float scale = 0.0f;
  float cameraSize = 0.0f;

  // ---- screen flow state ----
  int level = 0;
  puzzle::ControlGame* game = nullptr;
  bool isCanvasMain = false;
  bool isCanvasMainNow = false;
  bool isCanvasGame = false;
  bool isCanvasTheme = false;
  bool isCanvasFreeCoins = false;
  bool isShowNext = false;
  bool isShowBonusWord = false;
  bool canEsc = true;
  engine::Handle<engine::GameObject> messageBox;
  engine::Handle<engine::GameObject> canvasPrevious;
  bool isGuide = false;
  ControlCanvasState canvasState = ControlCanvasState::Main;
  ControlCanvasState canvasStateSave = ControlCanvasState::Main;
  ControlCanvasState previousState = ControlCanvasState::Main;
  engine::Handle<ControlCanvas> controlCanvas;
  bool testFlag = false;
  engine::LocalDateTime timeEnterGame;

  // ---- saved progress (members are the working copies) ----
  int gold = 0;
  int resetCount = 0;
  int hintCount = 0;
  int magnifierCount = 0;
  std::string hintWord;
  bool isFirst = false;
  bool isShowDailyReward = false;
  bool hasGameSave = false;

  // ---- ad pacing state ----
  static inline bool isMoveBottom = false;
  int pauseCnt = 0;

  // ---- screen objects of the scene (each may be missing) ----
  engine::Handle<engine::GameObject> canvasBackground, canvasButtonBack, canvasButtonShop, canvasCheckin,
      canvasMain, canvasGameTips, canvasGame, canvasQuad, canvasImagesBottom, canvasGameText,
      canvasGameTextButton, canvasBlack, canvasBlack2, canvasRate, canvasSettings, canvasFreeCoins,
      canvasBonusWord, canvasWord, canvasQuadPool, canvasAnimation1, canvasAnimation2, canvasTest,
      mainCamera, controlAds, controlSound, controlGame, controlParticle, inputFieldTest;
  // The screens nothing in play opens: the theme picker and its price dialog, the chapter list and
  // the language screen.
  engine::Handle<engine::GameObject> canvasTheme, canvasBuyTheme, canvasLevel, canvasLanguage;
  // The tutorials' screen objects: the first tutorial's image and caption, the second one's.
  engine::Handle<engine::GameObject> imageGuide, imageGuideText, imageGuide2, imageGuideText2;

  // ---- screens ----
  void DisplayCanvasMain();
  void DisplayCanvasGameTips();
  void DisplayCanvasGame();
  void DisplayCanvasGameNow();
  void ShowGameUI();
  void DisplayCanvasGameText();
  void SetIsStart();
  void ShowCanvasGame();
  void HideMessageBoxInCanvasGame();
  void HideCanvasGame();
  void EnableCanvasGame();
  void DisableCanvasGame();
  void EnableCanvasGameTips();
  void DisableCanvasGameTips();
  void EnableCanvasButtonBack();
  void DisableCanvasButtonBack();

  // ---- back navigation and the pop-up stack ----
  void CanvasBack();
  void EnterControlCanvas();
  void QuitControlCanvas();
  bool IsOperate() const;
  ControlCanvasState CanvasState() const { return canvasState; }
  bool UseControlCanvas = false;

  // ---- accessors ----
  bool IsCanvasGame() const { return isCanvasGame; }
  bool IsCanvasMain() const { return isCanvasMain; }
  bool IsCanvasTheme() const { return isCanvasTheme; }
  bool IsCanvasFreeCoins() const { return isCanvasFreeCoins; }
  int GetLevel() const { return level; }
  const LevelList& GetTips() const { return listStrings; }
  void SetPreviousCanvas(engine::GameObject* screen);
  void SetIsShowNext(bool flag) { isShowNext = flag; }
  void SetIsShowBonusWord(bool flag) { isShowBonusWord = flag; }
  bool GetIsAllComplete() const;
  bool GetIsAllCompleteCollect() const { return false; }
  void RestartGame();
  // Kept for the screens that call them; they change nothing.
  void SetIsAllComplete(bool flag);
  void SetIsAllCompleteCollect(bool flag);
  void ShowCanvasAskMean();
  void ShowCanvasLevel();
  void ShowCanvasTheme();
  void DisableCanvasTheme();
  void ShowCanvasBuyTheme(const std::string& sprite, int count);
  void HideCanvasBuyTheme();
  void DisableCanvasBuyTheme();

  // ---- dialogs and tutorials (their screens open through these) ----
  void ShowCanvasCheckin();
  void ShowCanvasFreeCoins();
  void ShowCanvasSettings();
  void ShowCanvasRate(bool rateflag);
  bool IsShowUpdateDialog();
  void ShowCanvasWord(const std::string& word);
  void ShowGuide();
  void ShowGuide2();
  void HideGuide();
  void HideGuide2();

  // ---- language ----
  void LanguageDatasInit();
  void LocalizationInit();
  void ChangeLanguage(const std::string& lang);
  void ShowCanvasLanguage();
  void SaveLanguage();

  // ---- bonus words ----
  // Whether a selection that is no word left counts as a bonus word of the current level.
  bool CompareListBonusWord(const std::string& s) const;

  // ---- sound and particles ----
  void PlayParticle();
  void StopParticle();
  void PlaySoundClick();

  // ---- debug buttons ----
  void ButtonTest1();
  void ButtonTest2();
  void ButtonTest3();
  void ButtonTest4();
  void ButtonTest5(const std::string& text);
  void ResetTestFlag();

  // ---- coins ----
  int LoadGold();
  void SaveGold(int i);
  void Pay(int i);
  void Bonus(int i);
  int GetGold() const { return gold; }
  void InstantiateGold(core::Vector3 position, int goldCount, float goldScale, float delay);

  // ---- boosters: get reads the saved count again ----
  int LoadResetCount();
  void SaveResetCount(int count);
  void SetResetCount(int count);
  int GetResetCount();
  int LoadHintCount();
  void SaveHintCount(int count);
  void SetHintCount(int count);
  int GetHintCount();
  int LoadMagnifierCount();
  void SaveMagnifierCount(int count);
  void SetMagnifierCount(int count);
  int GetMagnifierCount();

  // ---- other saved values ----
  bool IsFirstEnterLevel(int n) const;
  void SaveFirstEnterLevel(int n);
  int LoadDailyRewardTime() const;
  void SaveDailyRewardTime(int day);
  std::string LoadHintWord() const;
  void SetHintWord(const std::string& s);
  void SaveHintWord(const std::string& s);
  void ClearHintWord();
  void ClearSaveHintWord();
  bool LoadMusic();
  bool LoadSound();
  void SaveMusic(bool flag);
  void SaveSound(bool flag);
  void SetLevel(int n);
  bool HasGameData() const;

  // ---- ads, banner, notifications ----
  static bool isShowAds();
  void ShowInterstitial();
  void ShowRewardVideo(services::RewardRequestSource source);
  bool IsRewardLoaded() const;
  void CheckBanner();
  void OpenBanner();
  void CloseBanner();
  void MoveBottomButton(float f);
  void ResetBottomButton(float f);
  void ShowBanner();
  void HideBanner();
  bool IsMoveBottom() const { return isMoveBottom; }
  void OpenNotification();
  void SendReward();
  void SendHint(const std::string& word);
  void SendNotificationAndroid(int id, double delaySeconds, const std::string& message);
  void CancelNotification();
  void SendNotificationIOS(int id, double delaySeconds, const std::string& message);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;

 private:
  void showGold();
  void setScreenFlags(bool main, bool mainNow, bool gameFlag, bool theme);
  void openDialog(const engine::Handle<engine::GameObject>& dialog, bool dimUnder);
  void hideGameUnderDialog();
  float mainCanvasHeight() const;
  // Two dialogs never share the screen: one asked for while another is open waits for it to close.
  bool waitForOpenDialog(std::function<void()> open);
  void openWaitingDialog();

  std::optional<LanguageData> languageData_;
  bool updateAsked_ = false;
  float appliedShift_ = 0.0f;  // the banner shift in place, undone exactly on close
  std::vector<std::function<void()>> waitingDialogs_;
};

}  // namespace tessalo::shell
