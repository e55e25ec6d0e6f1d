// The ad facade: starts the ad client, shows the banner, interstitials and rewarded videos, hands the
// requesting screen its reward, and shows the pause ad behind a short cover.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"
#include "services/ads/i_orlavent_client.hpp"
#include "services/ads/reward_request_source.hpp"
#include "services/ads/reward_screens.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::shell {
class ControlMain;
}

namespace tessalo::services {

// Statics live for the process; the component belongs to the scene "Game". The client is made from
// the loading scene before the component exists, so every handler works without it.
//
// Threads: the listener handlers run on SDK threads. They only write the atomic marks below or post
// to MainThreadQueue; the video button's show after a load, the reward hand-over, the banner check
// after a banner load, the per-frame banner repositioning, the 2 s video check and the cover run on
// the main thread.
class ControlAds final : public engine::Component {
 public:
  // ---- scene references (set by the scene builder; each may be missing) ----
  engine::Handle<engine::GameObject> buttonRewardVideo, controlMain, canvasFreeCoins;
  engine::Handle<engine::GameObject> canvasCheckin, canvasGameText;
  // The template path of the cover shown before a pause interstitial.
  std::string ADcover = "Prefabs/ADcover";

  // The main controller of `controlMain`, resolved at creation.
  engine::Handle<shell::ControlMain> control;

  RewardRequestSource requestSource = RewardRequestSource::CanvasFreeCoinsClaim;
  engine::Handle<engine::GameObject> currentCover;

  // ---- process-wide state ----
  static inline std::shared_ptr<IOrlaventClient> configClient;
  static inline std::atomic<bool> isFinished{false};
  static inline std::atomic<bool> refresh{false};
  static inline int refreshCount = 0;  // main thread
  static inline std::atomic<bool> admob_full_ok{false};
  static inline std::atomic<bool> admob_video_ok{false};
  static inline std::atomic<bool> applovin_full_ok{false};
  static inline std::atomic<bool> applovin_video_ok{false};
  // The next return to the app was caused by the app itself (an ad, a store page, the support mail).
  static inline std::atomic<bool> applicationPauseByAd{false};
  // The pause-ad cover is up; the main controller ignores the back key meanwhile.
  static inline std::atomic<bool> isADcovering{false};
  static inline std::atomic<ControlAds*> Instance{nullptr};
  static inline const std::string placementId = "rewardedVideo";

  // Makes the client InitAds starts; null makes the mediation client over the two networks of
  // sdk::SdkServices. A mediation client gets InitAds's host for its delayed routines.
  static inline std::function<std::shared_ptr<IOrlaventClient>()> CreateClient;
  // Where rewards go; null means the scene's own screens through Instance's references.
  static void SetRewardScreens(std::shared_ptr<IRewardScreens> screens);
  static IRewardScreens& RewardScreens();

  // ---- process-wide operations ----
  // Once, from the loading screen, with a host for the client's delayed routines that outlives the
  // scene change. Makes the MainThreadQueue object if the scene has none yet.
  static void InitAds(engine::Component* host);
  static void ShowBanner();
  static void LoadInterstitial();
  static void LoadRewardVideo();
  static bool IsRewardLoaded();
  static void ShowInterstitial();

  // ---- operations of the component ----
  bool IsBannerLoaded();
  void SetBannerVisibility(bool flag);
  void ShowRewardVideo(RewardRequestSource source);
  void showPauseAd();
  void Loadbanner();
  void checkVideo();

  // ---- listener handlers (any thread) ----
  static void BannerOnSuccess(const IAdListener* sender, const AdEventArgs& args);
  static void InterstitialOnClosed(const IAdListener* sender, const AdEventArgs& args);
  static void Full_HandleOnAdLoaded(const IAdListener* sender, const AdEventArgs& args);
  static void Full_HandleOnAdFailed(const IAdListener* sender, const AdEventArgs& args);
  static void RewardAdOnFinishWithRewarded(const IAdListener* sender, const AdEventArgs& args);
  static void RewardAdOnClosed(const IAdListener* sender, const AdEventArgs& args);
  static void RewardAdOnShow(const IAdListener* sender, const AdEventArgs& args);
  static void RewardAdOnSuccess(const IAdListener* sender, const AdEventArgs& args);
  static void Instance_OnAdRewarded();

  // Tests: every static back to its start value; the client and the listener subscriptions dropped.
  static void ResetStatics();

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  // Main thread, started from the queue after a rewarded video closed.
  static engine::Routine RewardHandOver();
  void ProcessCanvasFreeCoinsClaim();
  void ProcessCanvasGameReward();
  void ProcessCanvasCheckinReward();
  void ProcessCanvasGameTextReward();
  engine::Routine ADcoverAction();
};

}  // namespace tessalo::services
