// CanvasFreeCoins: the dialog that pays video_reward_coins for a rewarded video.
#pragma once

#include <string>

#include "common/single_instance.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::shell {

class CanvasFreeCoins final : public engine::Component, public common::SingleInstance<CanvasFreeCoins> {
 public:
  static constexpr float kVideoDelay = 0.3f;
  static constexpr float kBackDelay = 0.5f;
  // How long a shrunk dialog waits for the ad facade's report before it pops back in, in game
  // seconds. A network may fail without a word; an ad that does show covers the dialog anyway and
  // its late report still closes it.
  static constexpr float kNoAnswerDelay = 5.0f;

  engine::Handle<engine::GameObject> controlSound, canvasAnimation1, imageShop, control, controlMain,
      imageVideo, imageClaim, buttonCloseFree1, buttonCloseFree2, buttonVideo, buttonClaim;
  // The single flying coin's template (an ImageGold on its root).
  std::string preGold = "Prefabs/Pre_ImageGold";
  bool isShowImageClaim = false;
  bool isBack = false;

  // What the main controller's opening runs: the offer picture, with no video awaited.
  void Open();
  void SetImageVideo();
  void SetImageClaim();
  void ShowImageVideo();
  void SetIsShowImageClaim();
  void SetIsBack();
  void Back();
  void BackNow();
  void ShowRewardVideo();
  // The dialog is shrunk for a video and no report has come yet.
  bool IsWaitingForVideo() const { return waitingForVideo; }
  void OnClickClose();
  void OnClickVideo();
  void OnClickClaim();
  void PlayAnimationBonusWords(int goldCount);
  void InstantiateGold(int goldCount);
  void RefreshTexts();

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void VideoNoAnswer();
  // Pops the dialog back in, usable again, when no video came of the request.
  void ReturnWithoutVideo();

  bool waitingForVideo = false;
};

}  // namespace tessalo::shell
