// The bridge to the native ad and configuration library: it starts the library with the ad-priority
// document and the start-up lifecycle (on the library's UI thread), and passes the shut-down lifecycle at
// clean-up, waiting for it within a bound so an exit never hangs on it.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "platform/core/reset_event.hpp"
#include "services/ads/i_orlavent_client.hpp"

namespace tessalo::android {
class NativeAdLibrary;
}

namespace tessalo::services {

// Each kind's list of ad ids in priority order, as the library reads it. Ids of 10 characters or fewer
// are left out; a kind without ids has "ad": null.
std::string BuildAdPriorityConfig();

class BannerAdListener final : public IBannerAdListener {
 public:
  void onSuccess();
  void onFailure();
  void onClick();
};

class InterstitialAdListener final : public IInterstitialAdListener {
 public:
  void onSuccess();
  void onFailure();
  void onShow(const std::string& source, const std::string& id);
  void onClick();
  void onDismiss();
};

class RewardVideoAdListener final : public IRewardVideoAdListener {
 public:
  void onSuccess();
  void onFailure();
  void onShow(const std::string& source, const std::string& id);
  void onFinishWithReward();
  void onClick();
  void onDismiss();
};

class OrlaventClient final : public IOrlaventClient {
 public:
  // The setting with the domain-like text the library is started with.
  static constexpr const char* kDomainSetting = "native_ad_domain";
  static constexpr std::chrono::milliseconds kWaitBound{2000};

  explicit OrlaventClient(std::shared_ptr<android::NativeAdLibrary> library);
  ~OrlaventClient() override;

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
  // Blocks until the library's shut-down steps have run, or kWaitBound has passed (logged).
  void CleanUp() override;

  std::string getLocalConfig() const;
  bool isInitialed() const { return isInitialed_; }

 private:
  // Posts `step` to the UI thread and waits for it within the bound; the answer, or `fallback`.
  bool blocking(const char* what, std::function<bool()> step, bool fallback);
  engine::Routine routine(std::function<bool()> step, std::function<void(bool)> callback);

  std::shared_ptr<android::NativeAdLibrary> library_;
  bool isInitialed_ = false;
  BannerSize preferedBannerSize_ = BannerSize::Banner_Height_Adaptive;
  // The library's interstitial object: the library never hands one out, so every interstitial call
  // takes its "initial error" path.
  bool interad_ = false;
  std::shared_ptr<core::ManualResetEvent> mre_ = std::make_shared<core::ManualResetEvent>(true);
};

}  // namespace tessalo::services
