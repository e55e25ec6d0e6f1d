// The three listener contracts through which an ad client reports loads, shows and rewards.
#pragma once

#include "services/ads/ad_types.hpp"

namespace tessalo::services {

class IAdListener {
 public:
  virtual ~IAdListener() = default;

 protected:
  // Raises `event` with this listener as sender, if it has handlers.
  void Raise(const AdEvent& event, const AdEventArgs& args = AdEventArgs{}) const;
};

class IBannerAdListener : public IAdListener {
 public:
  AdEvent OnSuccess;  // loaded
  AdEvent OnFailure;  // failed to load
  AdEvent OnClick;
};

class IInterstitialAdListener : public IAdListener {
 public:
  AdEvent OnSuccess;
  AdEvent OnFailure;
  AdEvent OnShow;  // opened
  AdEvent OnClick;
  AdEvent OnDismiss;  // closed
};

class IRewardVideoAdListener : public IAdListener {
 public:
  AdEvent OnSuccess;
  AdEvent OnFailure;
  AdEvent OnShow;
  AdEvent OnFinishWithReward;  // the reward was earned
  AdEvent OnClick;
  AdEvent OnDismiss;
};

}  // namespace tessalo::services
