// The main controller of the scene "Game".
#include "shell/main/control_main.hpp"

#include <string>

#include "platform/storage/preference_store.hpp"
#include "platform/storage/private_folder.hpp"
#include "puzzle/save/level_save.hpp"
#include "services/config/game_config.hpp"
#include "shell/colors/level_colors.hpp"

namespace tessalo::shell {

namespace {

storage::PreferenceStore& prefs() { return storage::PreferenceStore::current(); }

int savedLevel() { return puzzle::LevelSave::current().LoadGameLevel(); }

// Every write of the main controller reaches storage at once.
void writeInt(std::string_view key, int value) {
  prefs().setInt(key, value);
  prefs().flush();
}

void writeString(std::string_view key, std::string_view value) {
  prefs().setString(key, value);
  prefs().flush();
}

// A count whose first read stores its default.
int readWithDefault(std::string_view key, int defaultValue) {
  if (!prefs().hasKey(key)) {
    writeInt(key, defaultValue);
    return defaultValue;
  }
  return prefs().getInt(key, defaultValue);
}

}  // namespace

ControlMain::ControlMain() = default;

ControlMain::~ControlMain() {
  if (Instance == this) Instance = nullptr;
}

void ControlMain::awake() { Instance = this; }
void ControlMain::start() {}
void ControlMain::update() {}
void ControlMain::onDestroy() {
  if (Instance == this) Instance = nullptr;
}
void ControlMain::onApplicationPause(bool) {}

// ---- looks ----
int ControlMain::bgIdxByLevel(int lv) { return LevelColors::bgIdxByLevel(lv, test_bg); }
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
void ControlMain::ChangeBackground(LoadingBackground*) {}
void ControlMain::RefrenshBackground(const std::vector<bool>&) {}
bool ControlMain::UnlockBackground(int) { return false; }
void ControlMain::BuyBackground(int) {}
void ControlMain::SaveBackgroundUnlockAll() {}
void ControlMain::SaveLanguageBackground() {}
void ControlMain::AutoUnlockBackground() {}

// ---- screens (filled in with the screens) ----
void ControlMain::DisplayCanvasMain() {}
void ControlMain::DisplayCanvasGameTips() {}
void ControlMain::DisplayCanvasGame() {}
void ControlMain::DisplayCanvasGameNow() {}
void ControlMain::ShowGameUI() {}
void ControlMain::DisplayCanvasGameText() {}
void ControlMain::SetIsStart() {}
void ControlMain::ShowCanvasGame() {}
void ControlMain::HideMessageBoxInCanvasGame() {}
void ControlMain::HideCanvasGame() {}
void ControlMain::EnableCanvasGame() {}
void ControlMain::DisableCanvasGame() {}
void ControlMain::EnableCanvasGameTips() {}
void ControlMain::DisableCanvasGameTips() {}
void ControlMain::EnableCanvasButtonBack() {}
void ControlMain::DisableCanvasButtonBack() {}
void ControlMain::CanvasBack() {}
void ControlMain::EnterControlCanvas() {
  if (canvasState != ControlCanvasState::ControlCanvas) canvasStateSave = canvasState;
  canvasState = ControlCanvasState::ControlCanvas;
  UseControlCanvas = true;
}
void ControlMain::QuitControlCanvas() {
  UseControlCanvas = false;
  canvasState = canvasStateSave;
}
bool ControlMain::IsOperate() const { return false; }
void ControlMain::SetPreviousCanvas(engine::GameObject* screen) { canvasPrevious = screen; }
bool ControlMain::GetIsAllComplete() const { return level >= static_cast<int>(listStrings.size()); }
void ControlMain::RestartGame() {}
void ControlMain::SetIsAllComplete(bool) {}
void ControlMain::SetIsAllCompleteCollect(bool) {}
void ControlMain::ShowCanvasAskMean() {}
void ControlMain::ShowCanvasLevel() {}
void ControlMain::ShowCanvasTheme() {}
void ControlMain::DisableCanvasTheme() {}
void ControlMain::ShowCanvasBuyTheme(const std::string&, int) {}
void ControlMain::HideCanvasBuyTheme() {}
void ControlMain::DisableCanvasBuyTheme() {}
void ControlMain::ShowCanvasCheckin() {}
void ControlMain::ShowCanvasFreeCoins() {}
void ControlMain::ShowCanvasSettings() {}
void ControlMain::ShowCanvasRate(bool) {}
bool ControlMain::IsShowUpdateDialog() { return false; }
void ControlMain::ShowCanvasWord(const std::string&) {}
void ControlMain::ShowGuide() {}
void ControlMain::ShowGuide2() {}
void ControlMain::HideGuide() {}
void ControlMain::HideGuide2() {}
void ControlMain::LanguageDatasInit() {}
void ControlMain::LocalizationInit() {}
void ControlMain::ChangeLanguage(const std::string&) {}
void ControlMain::ShowCanvasLanguage() {}
void ControlMain::SaveLanguage() {}
bool ControlMain::CompareListBonusWord(const std::string&) const { return false; }
void ControlMain::PlayParticle() {}
void ControlMain::StopParticle() {}
void ControlMain::PlaySoundClick() {}
void ControlMain::ButtonTest1() {}
void ControlMain::ButtonTest2() {}
void ControlMain::ButtonTest3() {}
void ControlMain::ButtonTest4() {}
void ControlMain::ButtonTest5(const std::string&) {}
void ControlMain::ResetTestFlag() { testFlag = false; }

// ---- coins ----
int ControlMain::LoadGold() { return readWithDefault("gold", services::GameConfig::init_coins); }
void ControlMain::SaveGold(int i) { writeInt("gold", i); }
void ControlMain::Pay(int i) {
  gold -= i;
  SaveGold(gold);
}
void ControlMain::Bonus(int i) {
  gold += i;
  SaveGold(gold);
}
void ControlMain::InstantiateGold(core::Vector3, int, float, float) {}

// ---- boosters ----
int ControlMain::LoadResetCount() { return readWithDefault("reset", services::GameConfig::init_boostcnt); }
void ControlMain::SaveResetCount(int count) { writeInt("reset", count); }
void ControlMain::SetResetCount(int count) {
  resetCount = count;
  SaveResetCount(count);
}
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
void ControlMain::ClearSaveHintWord() { writeString("hintword", ""); }
bool ControlMain::LoadMusic() { return readWithDefault("music", 1) > 0; }
bool ControlMain::LoadSound() { return readWithDefault("sound", 1) > 0; }
void ControlMain::SaveMusic(bool flag) { writeInt("music", flag ? 1 : 0); }
void ControlMain::SaveSound(bool flag) { writeInt("sound", flag ? 1 : 0); }
void ControlMain::SetLevel(int n) {
  level = n;
  puzzle::LevelSave::current().SaveGameLevel(n);
}
bool ControlMain::HasGameData() const { return puzzle::LevelSave::current().HasGameData(); }

// ---- ads, banner, notifications (filled in with the ad facade) ----
bool ControlMain::isShowAds() { return false; }
void ControlMain::ShowInterstitial() {}
void ControlMain::ShowRewardVideo(services::RewardRequestSource) {}
bool ControlMain::IsRewardLoaded() const { return false; }
void ControlMain::CheckBanner() {}
void ControlMain::OpenBanner() {}
void ControlMain::CloseBanner() {}
void ControlMain::MoveBottomButton(float) {}
void ControlMain::ResetBottomButton(float) {}
void ControlMain::ShowBanner() {}
void ControlMain::HideBanner() {}
void ControlMain::OpenNotification() {}
void ControlMain::SendReward() {}
void ControlMain::SendHint(const std::string&) {}
void ControlMain::SendNotificationAndroid(int, double, const std::string&) {}
void ControlMain::CancelNotification() {}
void ControlMain::SendNotificationIOS(int, double, const std::string&) {}

}  // namespace tessalo::shell
