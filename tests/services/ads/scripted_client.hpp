// An ad client the facade tests script: readiness and show results are set by the test, listener
// events are raised by the test (from any thread), and every call is counted.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "services/ads/dummy_orlavent_client.hpp"
#include "services/ads/i_orlavent_client.hpp"
#include "services/ads/reward_screens.hpp"

namespace tessalo::services::testing {

class ScriptedClient final : public IOrlaventClient {
 public:
  // Atomic, so that a test may change them while another thread reads them. Ads start out not
  // ready, while a show succeeds unless the test sets showStarts to false.
  std::atomic<bool> interstitialReady{false}, rewardReady{false}, bannerReady{false};
  std::atomic<bool> showStarts{true};
  std::atomic<int> interstitialShows{0}, rewardShows{0}, forceUpdates{0}, cleanUps{0};
  std::atomic<int> bannerShows{0}, hides{0}, reveals{0}, interstitialLoads{0}, rewardLoads{0};

  void initialize() override {
    // A second call makes fresh listeners, so handlers added to the earlier ones are not carried
    // over.
    interadListener = std::make_shared<DummyInterstitialAdListener>();
    rewardListener = std::make_shared<DummyRewardVideoAdListener>();
    bannerListener = std::make_shared<DummyBannerAdListener>();
  }
  void UpdateOrientation(int) override {}
  void ShowBanner(int, BannerPosition) override { ++bannerShows; }
  // The condition picks the counter and the increment then acts on it: true counts as a reveal,
  // false as a hide.
  void SetBannerVisibility(bool show) override { ++(show ? reveals : hides); }
  // Drops the second flag and counts through the form above, so both add to the same counters.
  void SetBannerVisibility(bool show, bool) override { SetBannerVisibility(show); }
  void SetPreferedBannerSize(BannerSize) override {}
  void ForceUpdateBannerPosition(BannerPosition) override { ++forceUpdates; }
  bool IsBannerLoaded() override { return bannerReady; }
  // The routine forms go to the dummy client. They read none of the flags above and add to none of
  // the counters, so a test that uses them sees the dummy's answers.
  engine::Routine IsBannerLoadedCo(std::function<void(bool)> callback) override {
    return dummy_.IsBannerLoadedCo(callback);
  }
  void LoadInterstitial() override { ++interstitialLoads; }
  bool IsInterstitialLoaded(int) override { return interstitialReady; }
  engine::Routine IsInterstitialLoadedCo(int id, std::function<void(bool)> callback) override {
    return dummy_.IsInterstitialLoadedCo(id, callback);
  }
  bool ShowInterstitial(int) override {
    // Counted before the answer, so an attempt refused with showStarts false still shows up.
    ++interstitialShows;
    return showStarts;
  }
  engine::Routine ShowInterstitialCo(int id, std::function<void(bool)> callback) override {
    return dummy_.ShowInterstitialCo(id, callback);
  }
  void LoadRewardVideo() override { ++rewardLoads; }
  bool IsRewardLoaded() override { return rewardReady; }
  engine::Routine IsRewardLoadedCo(std::function<void(bool)> callback) override {
    return dummy_.IsRewardLoadedCo(callback);
  }
  bool ShowRewardAd() override {
    ++rewardShows;
    return showStarts;
  }
  engine::Routine ShowRewardAdCo(std::function<void(bool)> callback) override {
    return dummy_.ShowRewardAdCo(callback);
  }
  void CleanUp() override { ++cleanUps; }

  // The sender is null and the arguments are the defaults, so a handler tested through this cannot
  // depend on either.
  void raise(const AdEvent& event) const { event.raise(nullptr, AdEventArgs{}); }

 private:
  DummyOrlaventClient dummy_;
};

// Records each call and whether it came on the main thread.
class RecordingScreens final : public IRewardScreens {
 public:
  // The test names the main thread; the constructing thread is not assumed to be it.
  explicit RecordingScreens(std::thread::id mainThread) : main_(mainThread) {}

  void ButtonRewardVideoDisplay() override { note("Display"); }
  void ButtonRewardVideoDisappear() override { note("Disappear"); }
  void ButtonRewardVideoPlay() override { note("Play"); }
  void CanvasFreeCoinsSetIsShowImageClaim() override { note("SetIsShowImageClaim"); }
  void CanvasFreeCoinsSetIsBack() override { note("SetIsBack"); }
  void CanvasCheckinFinishReward() override { note("CheckinFinishReward"); }
  void CanvasGameTextFinishReward() override { note("GameTextFinishReward"); }

  // Returns a copy made under the lock, so the caller can walk it while other threads still add
  // calls.
  std::vector<std::string> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  // The calls other than the video button's show and hide.
  std::vector<std::string> rewards() const {
    std::vector<std::string> out;
    for (const auto& c : calls())
      if (c != "Display" && c != "Disappear") out.push_back(c);
    return out;
  }
  int count(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls()) n += c == name;
    return n;
  }
  // True as well when nothing was called, so pair it with a check on calls().
  bool allOnMainThread() const { return offMain_ == 0; }
  void clear() {
    std::lock_guard lock(mutex_);
    // Only the names go. offMain_ keeps its count, so a call from a wrong thread before clear()
    // still makes allOnMainThread() false later.
    calls_.clear();
  }

 private:
  void note(const char* name) {
    // Counted before the name is stored: a reader that finds the name under the lock also sees
    // that it came from another thread.
    if (std::this_thread::get_id() != main_) ++offMain_;
    std::lock_guard lock(mutex_);
    calls_.push_back(name);
  }
  std::thread::id main_;
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
  std::atomic<int> offMain_{0};
};

}  // namespace tessalo::services::testing
