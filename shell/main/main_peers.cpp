// The main controller's calls into its peers.
#include "shell/main/main_peers.hpp"

#include "platform/android/native_ad_library.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "puzzle/bonus/canvas_bonus_word.hpp"
#include "puzzle/canvases/canvas_game.hpp"
#include "puzzle/canvases/canvas_game_tips.hpp"
#include "puzzle/canvases/canvas_images_bottom.hpp"
#include "puzzle/game/control_game.hpp"
#include "puzzle/slots/canvas_game_text.hpp"
#include "services/ads/control_ads.hpp"
#include "services/analytics/game_analytics.hpp"
#include "services/analytics/game_notifications.hpp"
#include "services/report/facebook_model.hpp"
#include "shell/input/canvas_black.hpp"
#include "shell/input/canvas_black2.hpp"
#include "shell/input/control_canvas.hpp"
#include "shell/main/control_main.hpp"
#include "shell/screens/canvas_checkin.hpp"
#include "shell/screens/canvas_rate.hpp"
#include "shell/sound/control_particle.hpp"
#include "shell/sound/control_sound.hpp"

namespace tessalo::shell::peers {

namespace {

// Resolves a screen component at call time: the pointer to member picks one of ControlMain's
// object handles, and the component of type T is looked up on that object. Nothing is cached, so a
// handle filled or emptied later is seen by the next call. Callers test the result for null.
template <class T>
T* on(engine::Handle<engine::GameObject> ControlMain::*member) {
  ControlMain* main = ControlMain::Instance;
  // The controller is tested first because ->* through a null pointer is undefined. The
  // parentheses matter too: without them ! would apply to main instead of to the handle.
  if (main == nullptr || !(main->*member)) return nullptr;
  return (main->*member)->getComponent<T>();
}

// Takes a pointer to a ControlSound member function without arguments, so the sound hub is looked
// up only when a sound is asked for.
template <class F>
void sound(F play) {
  if (ControlSound* s = ControlSound::Instance) (s->*play)();
}

}  // namespace

// Found through ControlGame's own Instance, not through ControlMain, so these calls also work
// without a main controller.
puzzle::ControlGame* game() { return puzzle::ControlGame::Instance; }

// False means either not started or no in-game controller, so it does not prove that a controller
// exists.
bool GameIsStart() { return game() != nullptr && game()->isStart; }

// Without a controller the flag is dropped, not kept for later: GameIsStart still returns false
// after setting true.
void SetGameIsStart(bool flag) {
  if (game()) game()->isStart = flag;
}

bool GameIsOperate() { return game() != nullptr && game()->isOperate; }

void GamePreInit(std::vector<puzzle::WordData>& words) {
  if (game()) game()->GamePreInit(words);
}

void GameStart(std::vector<puzzle::WordData>& words, bool isGuide) {
  if (game()) game()->GameStart(words, isGuide);
}

void GameClearInvoke() {
  if (game()) game()->ClearInvoke();
}

// The flag is a static member, so it is written even when no in-game controller exists.
void GameSetIsShowMessageBox(bool flag) { puzzle::ControlGame::isShowMessageBox = flag; }

// The controller is tested once but looked up again for each step, so Instance must stay set until
// GameNext has been called.
void GameSkipLevel() {
  if (!game()) return;
  game()->GameStop();
  game()->GameLevelUp();
  game()->GameNext();
}

void GameTest() {
  if (game()) game()->Test();
}

void GameMoveBottomButton(float f) {
  if (game()) game()->MoveBottomButton(f);
}

// The shift is passed on unchanged and not remembered here, so the caller must supply the amount
// to undo.
void GameResetBottomButton(float f) {
  if (game()) game()->ResetBottomButton(f);
}

void TextSetText(int level, const std::string& tip) {
  if (auto* text = puzzle::CanvasGameText::Instance) text->SetText(level, tip);
}
void TextDisplay(int level, const std::string& tip) {
  if (auto* text = puzzle::CanvasGameText::Instance) text->Display(level, tip);
}
void TextDisplay() {
  if (auto* text = puzzle::CanvasGameText::Instance) text->Display();
}
void TextDisplayWithoutTextLevel() {
  if (auto* text = puzzle::CanvasGameText::Instance) text->DisplayWithoutTextLevel();
}
void TextDisappear() {
  if (auto* text = puzzle::CanvasGameText::Instance) text->Disappear();
}
void TextPressButtonNext() {
  if (auto* text = puzzle::CanvasGameText::Instance) text->PressButtonNext();
}
// A missing text panel counts as a button that can't be pressed.
bool TextButtonNextInteractable() {
  auto* text = puzzle::CanvasGameText::Instance;
  return text != nullptr && text->GetButtonNextInteractable();
}
void TextMoveBottomButton(float f) {
  if (auto* text = puzzle::CanvasGameText::Instance) text->MoveBottomButton(f);
}
void TextResetBottomButton(float f) {
  if (auto* text = puzzle::CanvasGameText::Instance) text->ResetBottomButton(f);
}

// Reached through ControlMain's canvasGameTips handle, so it needs the main controller as well as
// the tips screen.
void TipsDisplay(const std::string& tip) {
  if (auto* tips = on<puzzle::CanvasGameTips>(&ControlMain::canvasGameTips)) tips->Display(tip);
}

// True only says that Disappear was called on the component, not that the tips are gone. A missing
// main controller or an empty handle also gives false.
bool TipsDisappear() {
  auto* tips = on<puzzle::CanvasGameTips>(&ControlMain::canvasGameTips);
  if (tips == nullptr) return false;
  tips->Disappear();
  return true;
}

void TipsMoveBottomButton(float f) {
  if (auto* tips = on<puzzle::CanvasGameTips>(&ControlMain::canvasGameTips)) tips->MoveBottomButton(f);
}

void TipsResetBottomButton(float f) {
  if (auto* tips = on<puzzle::CanvasGameTips>(&ControlMain::canvasGameTips)) tips->ResetBottomButton(f);
}

void CanvasGameDisplay() {
  if (auto* canvas = on<puzzle::CanvasGame>(&ControlMain::canvasGame)) canvas->Display();
}

void ImagesBottomDisplay() {
  if (auto* canvas = on<puzzle::CanvasImagesBottom>(&ControlMain::canvasImagesBottom)) canvas->Display();
}

void BonusWordHide() {
  if (auto* panel = puzzle::CanvasBonusWord::Instance) panel->Hide();
}

void BonusWordMoveBottomButton(float f) {
  if (auto* panel = puzzle::CanvasBonusWord::Instance) panel->MoveBottomButton(f);
}

void BonusWordResetBottomButton(float f) {
  if (auto* panel = puzzle::CanvasBonusWord::Instance) panel->ResetBottomButton(f);
}
void ImagesBottomMoveBottomButton(float f) {
  if (auto* canvas = on<puzzle::CanvasImagesBottom>(&ControlMain::canvasImagesBottom)) canvas->MoveBottomButton(f);
}

void ImagesBottomResetBottomButton(float f) {
  if (auto* canvas = on<puzzle::CanvasImagesBottom>(&ControlMain::canvasImagesBottom)) canvas->ResetBottomButton(f);
}

// Instance is loaded once into a local, so the null test and the call use the same pointer even if
// Instance changes in between.
void SetBannerVisibility(bool visible) {
  if (services::ControlAds* ads = services::ControlAds::Instance.load()) ads->SetBannerVisibility(visible);
}

bool IsBannerLoaded() {
  services::ControlAds* ads = services::ControlAds::Instance.load();
  return ads != nullptr && ads->IsBannerLoaded();
}

// Asks the Android library directly, so the answer does not depend on a ControlAds instance.
int SuggestBannerHeightPx() { return android::nativeAdLibrary()->getSuggestBannerAdHeight(); }

void ShowInterstitial() { services::ControlAds::ShowInterstitial(); }

// Without a ControlAds instance the request is dropped, and the void return does not tell the
// caller.
void ShowRewardVideo(services::RewardRequestSource source) {
  if (services::ControlAds* ads = services::ControlAds::Instance.load()) ads->ShowRewardVideo(source);
}

bool IsRewardLoaded() { return services::ControlAds::IsRewardLoaded(); }

void ShowPauseAd() {
  if (services::ControlAds* ads = services::ControlAds::Instance.load()) ads->showPauseAd();
}

// The exchange reads and clears in one atomic step, so each time the flag is set only one call
// gets true. A separate read and write could erase a true stored between them.
bool TakeApplicationPauseByAd() { return services::ControlAds::applicationPauseByAd.exchange(false); }
// Unlike TakeApplicationPauseByAd, this leaves its flag as it is and can be asked repeatedly.
bool IsAdCovering() { return services::ControlAds::isADcovering.load(); }

void CancelAllNotifications() { services::GameNotifications::CancelAll(); }

void ScheduleNotification(int id, double delaySeconds, const std::string& title, const std::string& text) {
  services::GameNotifications::Schedule(id, delaySeconds, title, text);
}

void StartAnalytics(const std::string& key) { services::GameAnalytics::Start(key, true, true); }
void SynchronizeStatistics() {
  if (services::FacebookModel* report = services::FacebookModel::Instance) report->SynchronizeData();
}

void PlayClick() { sound(&ControlSound::PlayClick); }
void PlayOut() { sound(&ControlSound::PlaySoundOut); }
void PlayIn() { sound(&ControlSound::PlaySoundIn); }
void PlayStart() { sound(&ControlSound::PlaySoundStart); }
void PlayHint() { sound(&ControlSound::PlayHint); }
void PlayMusicMain() { sound(&ControlSound::SetCurrentMusicMain); }

// Uses the hub's own Instance, not ControlMain's controlParticle handle.
void PlayParticles() {
  if (ControlParticle* p = ControlParticle::Instance) p->Play();
}

void StopParticles() {
  if (ControlParticle* p = ControlParticle::Instance) p->Stop();
}

void ControlCanvasBack() {
  ControlMain* main = ControlMain::Instance;
  // The stack held by the main controller comes first; ControlCanvas::Instance is the fallback
  // when there is no main controller or its handle is empty. With neither a stack nor a main
  // controller, the call does nothing.
  ControlCanvas* stack = main && main->controlCanvas ? main->controlCanvas.get() : ControlCanvas::Instance;
  if (stack != nullptr) {
    stack->CanvasBack();
  } else if (main != nullptr) {
    main->QuitControlCanvas();  // no stack to step back in
  }
}

void BlackDisappear() {
  if (auto* black = on<CanvasBlack>(&ControlMain::canvasBlack)) black->Disappear();
}

void Black2Disappear() {
  if (auto* black = on<CanvasBlack2>(&ControlMain::canvasBlack2)) black->Disappear();
}
// Reads a static flag, so it answers even when no rate screen exists.
bool RateDisablesEscape() { return CanvasRate::Disable_Escape; }

void StopGiftParticles() {
  if (auto* gift = on<CanvasCheckin>(&ControlMain::canvasCheckin)) gift->StopParticleSystemGift();
}

}  // namespace tessalo::shell::peers
