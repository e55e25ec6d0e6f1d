// The null ad client: every query answers false and no listener event is ever raised.
#pragma once

#include <string>
#include <vector>

#include "services/ads/i_orlavent_client.hpp"

namespace tessalo::services {

// Lets the game make its usual ad calls with no ad network behind them. The listener types add
// nothing to their bases and only give the client concrete types to create. When
// ControlAds::CreateClient returns this client, InitAds subscribes and requests as usual, but the
// readiness checks fail, so no show is started or counted.
class DummyBannerAdListener final : public IBannerAdListener {};
class DummyInterstitialAdListener final : public IInterstitialAdListener {};
class DummyRewardVideoAdListener final : public IRewardVideoAdListener {};

// Implements the contract directly, so a new pure virtual method in IOrlaventClient must be added
// here too, or this class can no longer be created.
class DummyOrlaventClient final : public IOrlaventClient {
 public:
  static inline const std::vector<std::string> BannerADID{"dummyid"};
  static inline const std::vector<std::string> InterADID{"dummyid"};

  // Call it before subscribing: until then the three inherited listener pointers are null.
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
};

}  // namespace tessalo::services
