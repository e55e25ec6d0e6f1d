/*
 * Builds the ad-priority JSON from GameConfig and runs the calls of a native ad library on that
 * library's UI thread. Work goes there as posted steps in three ways: without waiting, blocking
 * within a time bound, or as a routine that looks for the answer once per frame. The steps share
 * ownership of the library and of their result, so they can finish after the caller has stopped
 * waiting. initialize comes first, since it starts the library and creates the listeners. Without
 * a library, the calls that need one do nothing or answer false.
 */
#include "services/ads/orlavent_client.hpp"

#include <atomic>
#include <optional>

#include "platform/android/native_ad_library.hpp"
#include "platform/app/settings.hpp"
#include "platform/core/json.hpp"
#include "platform/core/log.hpp"
#include "platform/core/utf8.hpp"
#include "services/config/game_config.hpp"

namespace tessalo::services {
namespace {

constexpr const char* kTag = "OrlaventClient";

// One ad format's row: its key in the document, pointers to its four ids, and which network leads.
// The ids are pointers, so priorityList reads the current values and a missing one stays
// distinguishable until then.
struct Kind {
  const char* name;
  const std::optional<std::string>* highGoogle;
  const std::optional<std::string>* highFacebook;
  const std::optional<std::string>* google;
  const std::optional<std::string>* facebook;
  bool googleFirst;
};

// The high ids come before the plain ones in both orders; googleFirst only swaps the networks
// within each pair. For example, with google first, an empty highGoogle and three long ids, the
// list is facebook (high), google, facebook.
core::Json priorityList(const Kind& kind) {
  const std::pair<const char*, const std::optional<std::string>*> googleFirst[] = {
      {"google", kind.highGoogle},
      {"facebook", kind.highFacebook},
      {"google", kind.google},
      {"facebook", kind.facebook}};
  const std::pair<const char*, const std::optional<std::string>*> facebookFirst[] = {
      {"facebook", kind.highFacebook},
      {"google", kind.highGoogle},
      {"facebook", kind.facebook},
      {"google", kind.google}};
  core::Json list = core::Json::array();
  // The conditional picks one of two arrays by reference, which works only while both have the
  // same element type and length. An entry added to one has to be added to the other.
  for (const auto& [type, id] : kind.googleFirst ? googleFirst : facebookFirst) {
    const std::string value = id->value_or("");
    // A missing id becomes "" with length 0 and is skipped here too. An id of 10 characters is
    // dropped and one of 11 is kept.
    if (core::utf8::length(value) <= 10) continue;
    core::Json entry = core::Json::object();
    entry["type"] = type;
    entry["id"] = value;
    list.push_back(std::move(entry));
  }
  return list.empty() ? core::Json(nullptr) : list;
}

}  // namespace

std::string BuildAdPriorityConfig() {
  using G = GameConfig;
  // Built anew on each call, so a changed GameConfig value shows in the next document.
  const Kind kinds[] = {
      {"banner", &G::high_admob_banner_id, &G::high_fb_banner_id, &G::banner_id, &G::fb_banner_id,
       G::admob_banner_first},
      {"inter", &G::high_admob_full_id, &G::high_fb_full_id, &G::full_id, &G::fb_full_id,
       G::admob_full_first},
      {"_rewarded", &G::high_admob_reward_id, &G::high_fb_reward_id, &G::reward_id, &G::fb_reward_id,
       G::admob_reward_first},
  };
  core::Json ad = core::Json::object();
  for (const Kind& kind : kinds) {
    core::Json entry = core::Json::object();
    entry["type"] = "priority";
    entry["ad"] = priorityList(kind);
    ad[kind.name] = std::move(entry);
  }
  core::Json document = core::Json::object();
  document["ad"] = std::move(ad);
  return core::dumpJson(document);
}

void BannerAdListener::onSuccess() {
  core::Log::info("banner ad loaded");
  Raise(OnSuccess);
}
void BannerAdListener::onFailure() {
  Raise(OnFailure);
}
void BannerAdListener::onClick() {
  Raise(OnClick);
}

void InterstitialAdListener::onSuccess() {
  core::Log::info("inter ad loaded");
  Raise(OnSuccess);
}
void InterstitialAdListener::onFailure() {
  core::Log::info("inter ad failed to load");
  Raise(OnFailure);
}
void InterstitialAdListener::onShow(const std::string& source, const std::string& id) {
  // Source and id are packed into one argument object, so subscribers learn which ad was shown.
  AdLoadedEventArgs args;
  args.Source = source;
  args.Id = id;
  Raise(OnShow, args);
}
void InterstitialAdListener::onClick() {
  Raise(OnClick);
}
void InterstitialAdListener::onDismiss() {
  Raise(OnDismiss);
}

void RewardVideoAdListener::onSuccess() {
  core::Log::info("reward ad loaded");
  Raise(OnSuccess);
}
void RewardVideoAdListener::onFailure() {
  Raise(OnFailure);
}
void RewardVideoAdListener::onShow(const std::string& source, const std::string& id) {
  AdLoadedEventArgs args;
  args.Source = source;
  args.Id = id;
  Raise(OnShow, args);
}
void RewardVideoAdListener::onFinishWithReward() {
  Raise(OnFinishWithReward);
}
void RewardVideoAdListener::onClick() {
  Raise(OnClick);
}
void RewardVideoAdListener::onDismiss() {
  Raise(OnDismiss);
}

OrlaventClient::OrlaventClient(std::shared_ptr<android::NativeAdLibrary> library)
    : library_(std::move(library)) {}
OrlaventClient::~OrlaventClient() = default;

std::string OrlaventClient::getLocalConfig() const {
  const std::string document = BuildAdPriorityConfig();
  core::Log::info("AdDebug");
  core::Log::info(document);
  return document;
}

void OrlaventClient::initialize() {
  // Set before the library check, so a later SetPreferedBannerSize logs its error even when there
  // is no library. In that case the listeners are not created.
  isInitialed_ = true;
  if (!library_) return;
  library_->initialize(app::Settings::global().getString(kDomainSetting, "ads.tessalo.app"),
                       getLocalConfig());
  library_->setPreferedBannerSize(static_cast<int>(preferedBannerSize_));
  interadListener = std::make_shared<InterstitialAdListener>();
  bannerListener = std::make_shared<BannerAdListener>();
  rewardListener = std::make_shared<RewardVideoAdListener>();
  interad_ = false;
  // The step captures its own shared pointer instead of this, so the library stays alive until the
  // step has run, even if the client is gone by then.
  std::shared_ptr<android::NativeAdLibrary> library = library_;
  library_->uiThread().post([library] {
    library->onCreate();
    library->onStart();
    library->onResume();
  });
}

void OrlaventClient::CleanUp() {
  if (!library_) return;
  // Reset before posting: an event still set would end the wait at once, and a reset after posting
  // could wipe out the signal of a quick step.
  mre_->reset();
  std::shared_ptr<android::NativeAdLibrary> library = library_;
  std::shared_ptr<core::ManualResetEvent> done = mre_;
  library_->uiThread().post([library, done] {
    library->onPause();
    library->onStop();
    library->onDestroy();
    done->set();
  });
  if (!mre_->wait(kWaitBound)) {
    core::Log::error(
        kTag, "the native ad library did not finish its shut-down steps within 2 s: going on without it");
  }
}

// The answer lives in a shared atomic that starts as the fallback. After a timeout the posted step
// may still run, and it then writes into memory it co-owns, not into a stack frame that has ended.
// An empty step counts as false.
bool OrlaventClient::blocking(const char* what, std::function<bool()> step, bool fallback) {
  if (!library_) return fallback;
  mre_->reset();
  auto answer = std::make_shared<std::atomic<bool>>(fallback);
  std::shared_ptr<core::ManualResetEvent> done = mre_;
  library_->uiThread().post([step = std::move(step), answer, done] {
    *answer = step ? step() : false;
    done->set();
  });
  if (!mre_->wait(kWaitBound)) {
    core::Log::error(kTag, std::string(what) + ": the native ad library did not answer within 2 s");
    return fallback;
  }
  return answer->load();
}

// Waits by yielding a frame at a time, so the main thread is not blocked, but there is no time
// bound as in blocking(). Without a library the answer is false at once. Without a callback the
// step is still posted and nobody waits for it.
engine::Routine OrlaventClient::routine(std::function<bool()> step, std::function<void(bool)> callback) {
  struct Answer {
    std::atomic<bool> finished{false};
    std::atomic<bool> value{false};
  };
  auto answer = std::make_shared<Answer>();
  if (library_) {
    library_->uiThread().post([step = std::move(step), answer] {
      // The value is stored before finished is raised. The other way round, the waiting routine
      // could read the value too early.
      answer->value = step ? step() : false;
      answer->finished = true;
    });
  } else {
    answer->finished = true;
  }
  if (!callback) co_return;
  while (!answer->finished.load()) co_await engine::nextFrame();
  callback(answer->value.load());
}

void OrlaventClient::UpdateOrientation(int targetOri) {
  if (!library_) return;
  std::shared_ptr<android::NativeAdLibrary> library = library_;
  library_->uiThread().post([library, targetOri] { library->onOritationChange(targetOri); });
}

// The library draws no banner of its own here: the mediation client's networks do.
void OrlaventClient::ShowBanner(int, BannerPosition) {}
void OrlaventClient::SetBannerVisibility(bool) {}
void OrlaventClient::SetBannerVisibility(bool, bool) {}
void OrlaventClient::ForceUpdateBannerPosition(BannerPosition) {}

// The size reaches the library only in initialize. A later call changes the field and logs the
// error, but is not passed on.
void OrlaventClient::SetPreferedBannerSize(BannerSize size) {
  preferedBannerSize_ = size;
  if (isInitialed_)
    core::Log::error("SetPreferedBannerSize should called before OrlaventClient.initialize()");
}

bool OrlaventClient::IsBannerLoaded() {
  // The round trip to the UI thread is made, but its result is not used: the answer is false
  // either way.
  blocking(
      "IsBannerLoaded", [] { return false; }, false);
  return false;
}

engine::Routine OrlaventClient::IsBannerLoadedCo(std::function<void(bool)> callback) {
  return routine([] { return false; }, std::move(callback));
}

void OrlaventClient::LoadInterstitial() {
  // Only an interstitial object of the library could load, and the library never gives one.
}

bool OrlaventClient::IsInterstitialLoaded(int) {
  if (!interad_) {
    core::Log::info("initial error");
    return false;
  }
  return false;
}

engine::Routine OrlaventClient::IsInterstitialLoadedCo(int, std::function<void(bool)> callback) {
  core::Log::info("initial error");
  // The trivial step still goes through the UI thread when there is a library, so the callback
  // gets its false only after the steps queued there have had their turn.
  return routine([] { return false; }, std::move(callback));
}

bool OrlaventClient::ShowInterstitial(int plaiceid) {
  if (!interad_) {
    core::Log::info("initial error");
    return false;
  }
  std::shared_ptr<android::NativeAdLibrary> library = library_;
  return blocking(
      "ShowInterstitial", [library, plaiceid] { return library->showInterAd("inter", plaiceid); }, false);
}

engine::Routine OrlaventClient::ShowInterstitialCo(int, std::function<void(bool)> callback) {
  core::Log::info("initial error");
  return routine([] { return false; }, std::move(callback));
}

void OrlaventClient::LoadRewardVideo() {
  if (!library_) return;
  std::shared_ptr<android::NativeAdLibrary> library = library_;
  // Nothing is waited for. Whether the load worked is seen through IsRewardLoaded.
  library_->uiThread().post([library] { library->loadRewardAd(); });
}

bool OrlaventClient::IsRewardLoaded() {
  // This pointer may be null. The lambda that uses it is then not run, because blocking returns
  // its fallback first.
  std::shared_ptr<android::NativeAdLibrary> library = library_;
  return blocking(
      "IsRewardLoaded", [library] { return library->isRewardAdLoaded(); }, false);
}

engine::Routine OrlaventClient::IsRewardLoadedCo(std::function<void(bool)> callback) {
  std::shared_ptr<android::NativeAdLibrary> library = library_;
  return routine([library] { return library->isRewardAdLoaded(); }, std::move(callback));
}

bool OrlaventClient::ShowRewardAd() {
  std::shared_ptr<android::NativeAdLibrary> library = library_;
  // False can also mean that the 2 s bound passed. The step is not withdrawn then, so the ad may
  // still appear after a false answer.
  return blocking(
      "ShowRewardAd", [library] { return library->showReward(); }, false);
}

engine::Routine OrlaventClient::ShowRewardAdCo(std::function<void(bool)> callback) {
  std::shared_ptr<android::NativeAdLibrary> library = library_;
  return routine([library] { return library->showReward(); }, std::move(callback));
}

}  // namespace tessalo::services
