// The main controller's calls into its peers.
#include "shell/main/main_peers.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "puzzle/slots/canvas_game_text.hpp"
#include "shell/input/canvas_black.hpp"
#include "shell/input/canvas_black2.hpp"
#include "shell/input/control_canvas.hpp"
#include "shell/main/control_main.hpp"
#include "shell/sound/control_particle.hpp"
#include "shell/sound/control_sound.hpp"

namespace tessalo::shell::peers {

namespace {

template <class T>
T* on(engine::Handle<engine::GameObject> ControlMain::*member) {
  ControlMain* main = ControlMain::Instance;
  if (main == nullptr || !(main->*member)) return nullptr;
  return (main->*member)->getComponent<T>();
}

template <class F>
void sound(F play) {
  if (ControlSound* s = ControlSound::Instance) (s->*play)();
}

}  // namespace

bool GameIsStart() { return false; }
void SetGameIsStart(bool) {}
bool GameIsOperate() { return false; }
void GamePreInit(const std::vector<puzzle::WordData>&) {}
void GameStart(const std::vector<puzzle::WordData>&, bool) {}
void GameClearInvoke() {}
void GameSetIsShowMessageBox(bool) {}
void GameSkipLevel() {}
void GameTest() {}
void GameMoveBottomButton(float) {}
void GameResetBottomButton(float) {}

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

void BonusWordHide() {}
void BonusWordMoveBottomButton(float) {}
void BonusWordResetBottomButton(float) {}
void ImagesBottomMoveBottomButton(float) {}
void ImagesBottomResetBottomButton(float) {}

void SetBannerVisibility(bool) {}
bool IsBannerLoaded() { return false; }
int SuggestBannerHeightPx() { return 0; }
void ShowInterstitial() {}
void ShowRewardVideo(services::RewardRequestSource) {}
bool IsRewardLoaded() { return false; }
void ShowPauseAd() {}
bool TakeApplicationPauseByAd() { return false; }
bool IsAdCovering() { return false; }

void CancelAllNotifications() {}
void ScheduleNotification(int id, double delaySeconds, const std::string& title, const std::string& text) {
  core::Log::info("[Notification] " + std::to_string(id) + " in " + std::to_string(delaySeconds) + " s: " + title +
                  ": " + text);
}
void StartAnalytics(const std::string&) {}
void SynchronizeStatistics() {}

void PlayClick() { sound(&ControlSound::PlayClick); }
void PlayOut() { sound(&ControlSound::PlaySoundOut); }
void PlayStart() { sound(&ControlSound::PlaySoundStart); }
void PlayHint() { sound(&ControlSound::PlayHint); }
void PlayMusicMain() { sound(&ControlSound::SetCurrentMusicMain); }

void PlayParticles() {
  if (ControlParticle* p = ControlParticle::Instance) p->Play();
}

void StopParticles() {
  if (ControlParticle* p = ControlParticle::Instance) p->Stop();
}

void ControlCanvasBack() {
  ControlMain* main = ControlMain::Instance;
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
bool RateDisablesEscape() { return false; }
void StopGiftParticles() {}

}  // namespace tessalo::shell::peers
