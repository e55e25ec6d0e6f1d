// What the ad facade shows the video button on and hands rewards to: the screens of the scene
// "Game" by default.
#pragma once

namespace tessalo::services {

class ControlAds;

// Called on the main thread only: the facade posts SDK-thread work to MainThreadQueue first.
class IRewardScreens {
 public:
  virtual ~IRewardScreens() = default;

  virtual void ButtonRewardVideoDisplay() = 0;
  virtual void ButtonRewardVideoDisappear() = 0;
  virtual void ButtonRewardVideoPlay() = 0;
  virtual void CanvasFreeCoinsSetIsShowImageClaim() = 0;
  virtual void CanvasFreeCoinsSetIsBack() = 0;
  virtual void CanvasCheckinFinishReward() = 0;
  virtual void CanvasGameTextFinishReward() = 0;
};

}  // namespace tessalo::services
