// The mediation ad client: the first network serves the banner, interstitials and rewarded videos and
// is always tried first; the second keeps a backup interstitial and rewarded video loaded and takes
// the banner over after three failed banner loads of the first.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/sdk/ad_network.hpp"
#include "services/ads/admob_adaptor_listeners.hpp"
#include "services/ads/i_orlavent_client.hpp"

namespace tessalo::services {

// Both networks call back on their own threads. Their handlers only set this client's fields and the
// facade's marks, call the networks, and raise listener events; every delayed step (retries, the
// second network's start) goes through TryInvoke to a routine on the host, on the main thread.
// Held by shared pointer: callbacks keep it weakly, so a late one after the client went does nothing.
class OrlaventClientAdmobAdaptor final : public IOrlaventClient,
                                         public std::enable_shared_from_this<OrlaventClientAdmobAdaptor> {
 public:
  // Settings of the ad unit ids and the second network's SDK key, with their built-in values.
  static constexpr const char* kBannerUnitSetting = "ads_first_banner_unit";
  static constexpr const char* kInterstitialUnitSetting = "ads_first_interstitial_unit";
  static constexpr const char* kRewardedUnitSetting = "ads_first_rewarded_unit";
  static constexpr const char* kSecondBannerUnitSetting = "ads_second_banner_unit";
  static constexpr const char* kSecondInterstitialUnitSetting = "ads_second_interstitial_unit";
  static constexpr const char* kSecondRewardedUnitSetting = "ads_second_rewarded_unit";
  static constexpr const char* kSecondSdkKeySetting = "ads_second_sdk_key";
  // Seconds after initialize() before the second network starts.
  static constexpr float kSecondNetworkDelay = 8.0f;
  // The first network's banner is tried again this long after a failed load.
  static constexpr float kBannerRetryDelay = 6.0f;

  // `adconfigclient` is the native ad library's bridge, started and released with this client; it
  // may be null where there is none.
  OrlaventClientAdmobAdaptor(std::shared_ptr<sdk::IAdNetwork> first, std::shared_ptr<sdk::IAdNetwork> second,
                             std::shared_ptr<IOrlaventClient> adconfigclient = nullptr);
  ~OrlaventClientAdmobAdaptor() override;

  // ---- the contract ----
  void initialize() override;
  void UpdateOrientation(int targetOri) override;
  void ShowBanner(int placeid, BannerPosition pos) override;
  void SetBannerVisibility(bool show) override;
  void SetBannerVisibility(bool show, bool autopause) override;
  void SetPreferedBannerSize(BannerSize size) override;
  void ForceUpdateBannerPosition(BannerPosition pos) override;
  bool IsBannerLoaded() override;
  engine::Routine IsBannerLoadedCo(std::function<void(bool)> callback) override;
  void LoadInterstitial() override;
  bool IsInterstitialLoaded(int placeid) override;
  engine::Routine IsInterstitialLoadedCo(int placeid, std::function<void(bool)> callback) override;
  bool ShowInterstitial(int plaiceid) override;
  engine::Routine ShowInterstitialCo(int plaiceid, std::function<void(bool)> callback) override;
  void LoadRewardVideo() override;
  bool IsRewardLoaded() override;
  engine::Routine IsRewardLoadedCo(std::function<void(bool)> callback) override;
  bool ShowRewardAd() override;
  engine::Routine ShowRewardAdCo(std::function<void(bool)> callback) override;
  void CleanUp() override;

  // ---- further operations ----
  // Main thread, before initialize(): the host of the delayed routines; it must outlive scene changes.
  void setMonBeheviour(engine::Component* host);
  // Any thread: runs `action` on the main thread `delay` seconds of game time from the next frame.
  void TryInvoke(std::function<void()> action, float delay);
  void InitMax();
  void LoadBannerAgain();
  void AlLoadInterstitial();
  void AlLoadRewardedAd();
  // Create and load each kind when it was asked for before the first network was ready.
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();

  // Handlers of an older form of the first network's interface; nothing subscribes them.
  void RewardedVideoLoadedEvent();
  void RewardedVideoFailedToLoadedEvent();
  void RewardedAd_OnAdFailedToLoad();
  void RewardedVideoAdRewardedEvent();
  void RewardedVideoAdClickedEvent();
  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent();
  void InterstitialAdClickedEvent();

  // 2^min(6, attempts): 2, 4, 8, 16, 32, then 64 seconds.
  static float RetryDelay(int attempts);

  // ---- state ----
  std::atomic<bool> isInitialed{false};
  std::atomic<bool> admobInitialFinished{false};
  std::atomic<BannerSize> preferedBannerSize{BannerSize::Banner_Height_Adaptive};
  std::atomic<sdk::BannerPlacement> currBannerPos{sdk::BannerPlacement::Bottom};
  std::atomic<bool> bannerLoaded{false};
  std::atomic<bool> bannerAlreadyLoaded{false};
  std::atomic<bool> needHideAfterLoaded{false};
  engine::Handle<engine::Component> gameobject;  // main thread
  std::atomic<bool> loadBannerAfterInit{false}, loadInterstitialAfterInit{false}, loadRewardAfterInit{false};
  std::atomic<int> interstitialRetryAttempt{0}, rewardedRetryAttempt{0};
  std::atomic<int> alFullRetryAttempt{0}, alVideoRetryAttempt{0};
  std::atomic<bool> alFullIsReady{false}, alVideoIsReady{false};
  const std::string alBannerAdasID, alFullAdsID, alVideoAdsID;
  const std::string BannerAdUnitId, InterstitialAdUnitId, RewardedAdUnitId;
  const std::string alSdkKey;
  std::shared_ptr<IOrlaventClient> adconfigclient;

  // The banner is the second network's for the rest of the process once switched.
  static inline std::atomic<bool> useapplovinbanner{false};
  static inline std::atomic<int> admobbannertrycnt{0};
  static constexpr int admobbannermaxtry = 3;
  // Tests: the process-wide banner switch back to its start.
  static void ResetStatics();

  // The current ad objects (any thread).
  std::shared_ptr<sdk::IBannerView> bannerView() const;
  std::shared_ptr<sdk::IFullScreenAd> interstitial() const;
  std::shared_ptr<sdk::IFullScreenAd> rewardedAd() const;

 private:
  AdmobAdaptorBannerAdListener* bannerEvents() const;
  AdmobAdaptorInterstitialAdListener* interstitialEvents() const;
  AdmobAdaptorRewardVideoAdListener* rewardEvents() const;

  void OnFirstNetworkReady();
  void LoadFirstInterstitialNow();
  void LoadFirstRewardedNow();
  void CreateBannerView();
  void OnBannerLoaded();
  void OnBannerFailed(const sdk::AdError& error);
  void SwitchToSecondBanner();
  void OnSecondBannerLoaded();
  static engine::Routine ActionWrapper(std::function<void()> action, float delay);
  engine::Routine AnswerNextFrame(std::function<bool()> question, std::function<void(bool)> callback);

  std::shared_ptr<sdk::IAdNetwork> first_;
  std::shared_ptr<sdk::IAdNetwork> second_;

  // Guards the ad objects and the hand-over between "not ready yet" and "ready" of the first network.
  mutable std::mutex mutex_;
  std::shared_ptr<sdk::IBannerView> bannerView_;
  std::shared_ptr<sdk::IFullScreenAd> interstitial_;
  std::shared_ptr<sdk::IFullScreenAd> rewardedAd_;
  std::shared_ptr<sdk::IBannerView> alBanner_;
  std::shared_ptr<sdk::IFullScreenAd> alInterstitial_;
  std::shared_ptr<sdk::IFullScreenAd> alRewarded_;
};

}  // namespace tessalo::services
