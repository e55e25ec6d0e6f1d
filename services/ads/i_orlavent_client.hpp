// The ad client contract: one banner, interstitials and rewarded videos, reported through listeners.
#pragma once

#include <functional>
#include <memory>

#include "platform/engine/routine.hpp"
#include "services/ads/ad_listeners.hpp"
#include "services/ads/ad_types.hpp"

namespace tessalo::services {

// The listeners exist from initialize() on; subscribe after it. The routine forms (…Co) wait one frame,
// then pass their answer to the callback when one is given; the caller runs them on a host component.
class IOrlaventClient {
 public:
  virtual ~IOrlaventClient() = default;

  std::shared_ptr<IBannerAdListener> bannerListener;
  std::shared_ptr<IInterstitialAdListener> interadListener;
  std::shared_ptr<IRewardVideoAdListener> rewardListener;

  virtual void initialize() = 0;
  virtual void UpdateOrientation(int targetOri) = 0;
  virtual void ShowBanner(int placeid, BannerPosition pos) = 0;
  virtual void SetBannerVisibility(bool show) = 0;
  virtual void SetBannerVisibility(bool show, bool autopause) = 0;
  // Only before initialize().
  virtual void SetPreferedBannerSize(BannerSize size) = 0;
  virtual void ForceUpdateBannerPosition(BannerPosition pos) = 0;
  virtual bool IsBannerLoaded() = 0;
  virtual engine::Routine IsBannerLoadedCo(std::function<void(bool)> callback) = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialLoaded(int placeid) = 0;
  virtual engine::Routine IsInterstitialLoadedCo(int placeid, std::function<void(bool)> callback) = 0;
  // True when a show was started.
  virtual bool ShowInterstitial(int plaiceid) = 0;
  virtual engine::Routine ShowInterstitialCo(int plaiceid, std::function<void(bool)> callback) = 0;
  virtual void LoadRewardVideo() = 0;
  virtual bool IsRewardLoaded() = 0;
  virtual engine::Routine IsRewardLoadedCo(std::function<void(bool)> callback) = 0;
  // True when a show was started.
  virtual bool ShowRewardAd() = 0;
  virtual engine::Routine ShowRewardAdCo(std::function<void(bool)> callback) = 0;
  // Releases everything; may block until the native side has stopped.
  virtual void CleanUp() = 0;
};

}  // namespace tessalo::services
