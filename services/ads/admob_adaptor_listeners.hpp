// The mediation client's listeners: plain listener events with raising operations.
#pragma once

#include "services/ads/ad_listeners.hpp"

namespace tessalo::services {

// Gives the mediation client public calls that fire listener events, because the raising operation
// in the base class is protected. Each call passes only its event, so handlers get this listener
// as sender and default arguments, and an event without handlers is skipped.
class AdmobAdaptorBannerAdListener final : public IBannerAdListener {
 public:
  void onALBannerSuccess() const { Raise(OnSuccess); }
  void onALBannerFailure() const { Raise(OnFailure); }
  void onALBannerClick() const { Raise(OnClick); }
};

class AdmobAdaptorInterstitialAdListener final : public IInterstitialAdListener {
 public:
  void onALInterstitialSuccess() const { Raise(OnSuccess); }
  void onALInterstitialFailure() const { Raise(OnFailure); }
  void onALInterstitialShow() const { Raise(OnShow); }
  void onALInterstitialClick() const { Raise(OnClick); }
  void onALInterstitialDismiss() const { Raise(OnDismiss); }
};

class AdmobAdaptorRewardVideoAdListener final : public IRewardVideoAdListener {
 public:
  void onALRewardVideoSuccess() const { Raise(OnSuccess); }
  void onALRewardVideoFailure() const { Raise(OnFailure); }
  void onALRewardVideoShow() const { Raise(OnShow); }
  // Raise this before the dismissal: ControlAds marks the reward here and queues the hand-over
  // that reads the mark on dismissal.
  void onALRewardVideoFinishWithReward() const { Raise(OnFinishWithReward); }
  void onALRewardVideoClick() const { Raise(OnClick); }
  void onALRewardVideoDismiss() const { Raise(OnDismiss); }
};

}  // namespace tessalo::services
