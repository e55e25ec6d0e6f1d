// The null ad client.
#include "services/ads/dummy_orlavent_client.hpp"

namespace tessalo::services {

namespace {

// Answers the whole ad client contract without any ad: plain calls do nothing or return false, and
// the routine forms share this helper, which waits one frame and then passes false to the
// callback, if there is one. The callback is taken by value, so the routine keeps its own copy
// alive across the wait.
engine::Routine answerFalseNextFrame(std::function<void(bool)> callback) {
  co_await engine::nextFrame();
  if (callback) callback(false);
}

}  // namespace

void DummyOrlaventClient::initialize() {
  // Real listener objects let callers subscribe as with any other client. A second call replaces
  // them, and the subscriptions made on the old ones no longer belong to this client.
  interadListener = std::make_shared<DummyInterstitialAdListener>();
  rewardListener = std::make_shared<DummyRewardVideoAdListener>();
  bannerListener = std::make_shared<DummyBannerAdListener>();
}

void DummyOrlaventClient::UpdateOrientation(int) {}
void DummyOrlaventClient::ShowBanner(int, BannerPosition) {}
void DummyOrlaventClient::SetBannerVisibility(bool) {}
void DummyOrlaventClient::SetBannerVisibility(bool, bool) {}
void DummyOrlaventClient::SetPreferedBannerSize(BannerSize) {}
void DummyOrlaventClient::ForceUpdateBannerPosition(BannerPosition) {}
bool DummyOrlaventClient::IsBannerLoaded() {
  return false;
}
engine::Routine DummyOrlaventClient::IsBannerLoadedCo(std::function<void(bool)> callback) {
  // This is no coroutine itself: it moves the callback into the helper and returns the helper's
  // routine for the caller to run.
  return answerFalseNextFrame(std::move(callback));
}
void DummyOrlaventClient::LoadInterstitial() {}
bool DummyOrlaventClient::IsInterstitialLoaded(int) {
  return false;
}
engine::Routine DummyOrlaventClient::IsInterstitialLoadedCo(int, std::function<void(bool)> callback) {
  return answerFalseNextFrame(std::move(callback));
}
bool DummyOrlaventClient::ShowInterstitial(int) {
  return false;
}
engine::Routine DummyOrlaventClient::ShowInterstitialCo(int, std::function<void(bool)> callback) {
  return answerFalseNextFrame(std::move(callback));
}
void DummyOrlaventClient::LoadRewardVideo() {}
// This false ends ControlAds::IsRewardLoaded before it looks at its marks.
bool DummyOrlaventClient::IsRewardLoaded() {
  return false;
}
engine::Routine DummyOrlaventClient::IsRewardLoadedCo(std::function<void(bool)> callback) {
  return answerFalseNextFrame(std::move(callback));
}
bool DummyOrlaventClient::ShowRewardAd() {
  return false;
}
engine::Routine DummyOrlaventClient::ShowRewardAdCo(std::function<void(bool)> callback) {
  return answerFalseNextFrame(std::move(callback));
}
void DummyOrlaventClient::CleanUp() {}

}  // namespace tessalo::services
