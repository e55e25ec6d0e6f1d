// CanvasFreeCoins: a video for coins, then the dialog closes itself.
#include "shell/screens/canvas_free_coins.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/button.hpp"
#include "services/ads/reward_request_source.hpp"
#include "services/config/game_config.hpp"
#include "shell/effects/ui_scale.hpp"
#include "shell/localization/canvas_text.hpp"
#include "shell/screens/gold_flight.hpp"
#include "shell/screens/screen_helpers.hpp"

namespace tessalo::shell {

// Offers coins for a rewarded video and closes the dialog afterwards. A tap on the video button
// shrinks the dialog, and after kVideoDelay the main controller is asked for the video while a
// no-answer timer starts. The outcome comes back as flags that update handles on its next frame:
// isBack ends the wait and closes the dialog after kBackDelay. If nothing reports,
// ReturnWithoutVideo brings the offer back. waitingForVideo spans the whole trip and blocks a
// second request.
void CanvasFreeCoins::awake() {
  Instance = this;
  screens::onClick(buttonCloseFree1, [this] { OnClickClose(); });
  screens::onClick(buttonCloseFree2, [this] { OnClickClose(); });
  screens::onClick(buttonVideo, [this] { OnClickVideo(); });
  screens::onClick(buttonClaim, [this] { OnClickClaim(); });
}

void CanvasFreeCoins::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void CanvasFreeCoins::Open() {
  waitingForVideo = false;
  // A timer left from an earlier showing would otherwise run out during this one and end a wait
  // that belongs to a new video.
  cancelInvoke("VideoNoAnswer");
  SetImageVideo();
}

void CanvasFreeCoins::SetImageVideo() {
  screens::setActive(imageVideo, true);
  screens::setActive(imageClaim, false);
}

void CanvasFreeCoins::SetImageClaim() {
  screens::setActive(imageVideo, false);
  screens::setActive(imageClaim, true);
}

void CanvasFreeCoins::ShowImageVideo() {
  screens::setActive(imageVideo, true);
  // Only the scale and the video picture are touched here; unlike SetImageVideo, the claim picture
  // is left as it is.
  if (auto* scale = gameObject()->getComponent<UIScale>()) scale->Display();
}

void CanvasFreeCoins::SetIsShowImageClaim() {
  PlayAnimationBonusWords(services::GameConfig::video_reward_coins);
}

void CanvasFreeCoins::SetIsBack() {
  isBack = true;
}

void CanvasFreeCoins::Back() {
  invoke("BackNow", kBackDelay, &CanvasFreeCoins::BackNow);
}

void CanvasFreeCoins::BackNow() {
  ControlMain* main = screens::mainOf(controlMain);
  // The player may have closed the dialog during the delay, so it is checked again before going
  // back; otherwise the call would act on whatever is open by then.
  if (main && main->IsCanvasFreeCoins()) main->CanvasBack();
}

void CanvasFreeCoins::ShowRewardVideo() {
  ControlMain* main = screens::mainOf(controlMain);
  // The video stopped being ready while the dialog shrank: nothing will report back.
  if (main == nullptr || !main->IsRewardLoaded()) {
    core::Log::info("[Screens] free coins: no video to show any more");
    ReturnWithoutVideo();
    return;
  }
  main->ShowRewardVideo(services::RewardRequestSource::CanvasFreeCoinsClaim);
  // The facade reports every video it shows, but a network that fails to show one may stay silent.
  invoke("VideoNoAnswer", kNoAnswerDelay, &CanvasFreeCoins::VideoNoAnswer);
}

void CanvasFreeCoins::VideoNoAnswer() {
  // A report that arrived in time has cleared the flag, and the timer then has nothing to do.
  if (!waitingForVideo) return;
  core::Log::warning("[Screens] free coins: the video never reported; the offer is back");
  ReturnWithoutVideo();
}

void CanvasFreeCoins::ReturnWithoutVideo() {
  // Clearing the flag first makes the video button usable again, even when the dialog is no longer
  // the open one.
  waitingForVideo = false;
  cancelInvoke("VideoNoAnswer");
  // Only the open offer comes back; a dialog closed meanwhile stays closed.
  ControlMain* main = screens::mainOf(controlMain);
  if (main == nullptr || !main->IsCanvasFreeCoins()) return;
  if (auto* scale = gameObject()->getComponent<UIScale>()) scale->Display();
}

void CanvasFreeCoins::OnClickClose() {
  ControlMain* main = screens::mainOf(controlMain);
  if (main == nullptr) return;
  main->PlaySoundClick();
  main->CanvasBack();
}

void CanvasFreeCoins::OnClickVideo() {
  ControlMain* main = screens::mainOf(controlMain);
  if (main == nullptr) return;
  main->PlaySoundClick();
  // One request at a time: a second tap while the dialog shrinks would ask for a second video.
  if (waitingForVideo || !main->IsRewardLoaded()) return;
  // Set before the delayed call is scheduled, so taps during the shrink are already refused.
  waitingForVideo = true;
  if (auto* scale = gameObject()->getComponent<UIScale>()) scale->Disappear();
  invoke("ShowRewardVideo", kVideoDelay, &CanvasFreeCoins::ShowRewardVideo);
}

void CanvasFreeCoins::OnClickClaim() {
  if (ControlMain* main = screens::mainOf(controlMain)) main->PlaySoundClick();
  PlayAnimationBonusWords(services::GameConfig::video_reward_coins);
  // The claim button locks in the same click that pays, because the dialog stays up for kBackDelay
  // and a second tap would pay again.
  screens::setInteractable(buttonClaim, false);
  Back();
}

void CanvasFreeCoins::update() {
  if (isShowImageClaim) {
    // Each flag is lowered before its work, so one raise is handled once and not on every frame.
    isShowImageClaim = false;
    SetImageClaim();
    if (auto* scale = gameObject()->getComponent<UIScale>()) scale->Display();
    screens::setInteractable(buttonClaim, true);
  }
  if (isBack) {
    isBack = false;
    waitingForVideo = false;
    // The video has reported, so the pending no-answer timer must not bring the offer back while
    // the dialog is closing.
    cancelInvoke("VideoNoAnswer");
    Back();
  }
}

void CanvasFreeCoins::PlayAnimationBonusWords(int goldCount) {
  screens::PlayCoinBurst(gameObject(), canvasAnimation1.get(), goldCount);
}

void CanvasFreeCoins::InstantiateGold(int goldCount) {
  // The flight starts at the claim picture, or at the zero vector when there is none.
  const core::Vector3 start = imageClaim ? imageClaim->transform()->position() : core::Vector3{};
  screens::InstantiateGold(preGold, canvasAnimation1.get(), imageShop.get(), start, goldCount, 0.0f);
}

void CanvasFreeCoins::RefreshTexts() {
  screens::setActive(imageVideo, true);
  screens::setActive(imageClaim, true);
  if (auto* texts = gameObject()->getComponent<CanvasText>()) texts->RefreshTexts();
  // Both pictures end up off whatever was showing before, until SetImageVideo or SetImageClaim
  // picks one.
  screens::setActive(imageVideo, false);
  screens::setActive(imageClaim, false);
}

}  // namespace tessalo::shell
