// The mediation ad client over two networks.
#include "services/ads/orlavent_client_admob_adaptor.hpp"

#include <algorithm>
#include <exception>

#include "platform/app/settings.hpp"
#include "platform/core/log.hpp"
#include "services/ads/ad_revenue_report.hpp"
#include "services/ads/control_ads.hpp"
#include "services/ads/main_thread_queue.hpp"
#include "shell/main/control_main.hpp"

namespace tessalo::services {

namespace {

std::string setting(const char* key, const char* fallback) {
  return app::Settings::global().getString(key, fallback);
}

// A size without a case of its own gets the default of 320 and 50, so a new enum value compiles
// but takes that size until it is given a case.
sdk::BannerSize bannerSizeFor(BannerSize size) {
  switch (size) {
    case BannerSize::Banner_Height_Adaptive:
      return {0, 50, true};
    case BannerSize::Banner_Height_90:
      return {0, 90, false};
    case BannerSize::Banner_Height_50:
      return {0, 50, false};
    default:
      return {320, 50, false};
  }
}

// Every position other than Bottom becomes Top, since the two sides are the only placements used
// here.
sdk::BannerPlacement placementFor(BannerPosition pos) {
  return pos == BannerPosition::Bottom ? sdk::BannerPlacement::Bottom : sdk::BannerPlacement::Top;
}

}  // namespace

// The unit ids and the key are read from the settings once, here. A setting changed later has no
// effect on this object. weak_from_this is not usable yet in a constructor, so the networks are
// only stored and are started in initialize.
OrlaventClientAdmobAdaptor::OrlaventClientAdmobAdaptor(std::shared_ptr<sdk::IAdNetwork> first,
                                                       std::shared_ptr<sdk::IAdNetwork> second,
                                                       std::shared_ptr<IOrlaventClient> nativeClient)
    : alBannerAdasID(setting(kSecondBannerUnitSetting, "0000000000000001")),
      alFullAdsID(setting(kSecondInterstitialUnitSetting, "0000000000000002")),
      alVideoAdsID(setting(kSecondRewardedUnitSetting, "0000000000000003")),
      BannerAdUnitId(setting(kBannerUnitSetting, "first-banner-unit")),
      InterstitialAdUnitId(setting(kInterstitialUnitSetting, "first-interstitial-unit")),
      RewardedAdUnitId(setting(kRewardedUnitSetting, "first-rewarded-unit")),
      alSdkKey(setting(kSecondSdkKeySetting, "")),
      adconfigclient(std::move(nativeClient)),
      first_(std::move(first)),
      second_(std::move(second)) {}

OrlaventClientAdmobAdaptor::~OrlaventClientAdmobAdaptor() = default;

// The cast is unchecked. It holds because initialize stores exactly this listener type in the base
// class pointer, and the same goes for the two accessors below. Before initialize the result is
// null, which is why callers test it. The pointer does not own the listener.
AdmobAdaptorBannerAdListener* OrlaventClientAdmobAdaptor::bannerEvents() const {
  return static_cast<AdmobAdaptorBannerAdListener*>(bannerListener.get());
}
AdmobAdaptorInterstitialAdListener* OrlaventClientAdmobAdaptor::interstitialEvents() const {
  return static_cast<AdmobAdaptorInterstitialAdListener*>(interadListener.get());
}
AdmobAdaptorRewardVideoAdListener* OrlaventClientAdmobAdaptor::rewardEvents() const {
  return static_cast<AdmobAdaptorRewardVideoAdListener*>(rewardListener.get());
}

// Doubles the wait with each failure in a row, in seconds, up to a ceiling. The first failure
// raises the counter to 1 and waits 2 s, the third waits 8 s, and from the sixth on it stays at 64
// s. The clamp also keeps the shift within the range of an int for large or negative counts.
float OrlaventClientAdmobAdaptor::RetryDelay(int attempts) {
  return static_cast<float>(1 << std::clamp(attempts, 0, 6));
}

void OrlaventClientAdmobAdaptor::ResetStatics() {
  // Both have to be cleared together. With the count left at its limit, the next failure of the
  // first network could switch banners again at once.
  useapplovinbanner = false;
  admobbannertrycnt = 0;
}

std::shared_ptr<sdk::IBannerView> OrlaventClientAdmobAdaptor::bannerView() const {
  // The ad and banner pointers are replaced in network callbacks while other code reads them.
  // These getters return a copy, so the object stays alive for the caller even if the field is
  // cleared straight after. The mutex is not recursive, so they must not be called with mutex_
  // already held.
  std::lock_guard lock(mutex_);
  return bannerView_;
}
std::shared_ptr<sdk::IFullScreenAd> OrlaventClientAdmobAdaptor::interstitial() const {
  std::lock_guard lock(mutex_);
  return interstitial_;
}
std::shared_ptr<sdk::IFullScreenAd> OrlaventClientAdmobAdaptor::rewardedAd() const {
  std::lock_guard lock(mutex_);
  return rewardedAd_;
}

// ---- start ----

void OrlaventClientAdmobAdaptor::setMonBeheviour(engine::Component* host) {
  // The host runs the delayed steps. TryInvoke looks it up again at its turn and drops the step if
  // the host has gone.
  gameobject = host;
}

void OrlaventClientAdmobAdaptor::initialize() {
  if (!gameobject) {
    core::Log::error(
        "<Admob Mediation>: a host component must be given through setMonBeheviour before initialize");
    return;
  }
  // The listeners come first, so a network that reports ready at once finds them.
  interadListener = std::make_shared<AdmobAdaptorInterstitialAdListener>();
  bannerListener = std::make_shared<AdmobAdaptorBannerAdListener>();
  rewardListener = std::make_shared<AdmobAdaptorRewardVideoAdListener>();
  isInitialed = true;
  // The callbacks hold weak pointers, so a network that outlives this client does not keep it
  // alive, and late events do nothing. This needs the client to be owned by a shared_ptr;
  // otherwise weak_from_this yields an empty pointer and the callbacks and delayed steps are
  // silently skipped.
  std::weak_ptr<OrlaventClientAdmobAdaptor> weak = weak_from_this();
  first_->initialize("", [weak] {
    if (auto self = weak.lock()) self->OnFirstNetworkReady();
  });
  if (adconfigclient) adconfigclient->initialize();
  // The second network starts later, as a delayed step on the host. Until its ads are loaded,
  // showing an ad relies on the first network alone.
  TryInvoke(
      [weak] {
        if (auto self = weak.lock()) self->InitMax();
      },
      kSecondNetworkDelay);
}

void OrlaventClientAdmobAdaptor::OnFirstNetworkReady() {
  core::Log::info("<Admob Mediation>: Admob SDK Initialized");
  bool interstitialWanted = false, rewardWanted = false, bannerWanted = false;
  {
    // A load asked for on the main thread meanwhile either set its flag before this point or sees
    // the network ready after it: none is lost.
    std::lock_guard lock(mutex_);
    admobInitialFinished = true;
    interstitialWanted = loadInterstitialAfterInit;
    rewardWanted = loadRewardAfterInit;
    bannerWanted = loadBannerAfterInit;
  }
  // The loads run after the lock is released, because their callbacks lock mutex_ themselves and a
  // network may answer before load returns. An exception from one load skips those after it in
  // this block and is logged instead of reaching the network's thread.
  try {
    if (interstitialWanted) LoadFirstInterstitialNow();
    if (rewardWanted) LoadFirstRewardedNow();
    if (bannerWanted) CreateBannerView();
  } catch (const std::exception& e) {
    // Later loads still work: the network counts as ready.
    core::Log::error("<Admob Mediation>: Error occoured when initial admob");
    core::Log::error("<Admob Mediation>", e.what());
  }
}

void OrlaventClientAdmobAdaptor::InitializeInterstitialAds() {
  // Does for one format what OnFirstNetworkReady does for all three: it loads only if a request
  // was noted while the network was still starting. The two methods below work the same way.
  if (loadInterstitialAfterInit) LoadFirstInterstitialNow();
}
void OrlaventClientAdmobAdaptor::InitializeRewardedAds() {
  if (loadRewardAfterInit) LoadFirstRewardedNow();
}
void OrlaventClientAdmobAdaptor::InitializeBannerAds() {
  if (loadBannerAfterInit) CreateBannerView();
}

// ---- delayed steps ----

engine::Routine OrlaventClientAdmobAdaptor::ActionWrapper(std::function<void()> action, float delay) {
  // The parameters are taken by value, because the routine outlives the call that made it; a
  // reference would dangle after the first suspension. An empty action just ends the wait.
  co_await engine::waitSeconds(delay);
  if (action) action();
}

// Runs an action on the main thread after a delay, and may be called from a network callback. The
// step goes through MainThreadQueue, which starts a routine on the host, so the delay counts from
// the moment the queue reaches it. If the client or the host has gone by then, the step is
// dropped. The log shows the delay cut to whole seconds.
void OrlaventClientAdmobAdaptor::TryInvoke(std::function<void()> action, float delay) {
  core::Log::info("Delay Run function in " + std::to_string(static_cast<int>(delay)) + " second");
  std::weak_ptr<OrlaventClientAdmobAdaptor> weak = weak_from_this();
  MainThreadQueue::Enqueue([weak, action = std::move(action), delay] {
    auto self = weak.lock();
    if (!self) return;
    engine::Component* host = self->gameobject.get();
    if (!host) return;
    host->startRoutine(ActionWrapper(action, delay));
  });
}

// Asks the question one frame later and always on the routine's side, so callers get their answer
// through the callback and not during the call. The question is asked even without a callback,
// which matters for the show calls, since asking is what shows the ad.
engine::Routine OrlaventClientAdmobAdaptor::AnswerNextFrame(std::function<bool()> question,
                                                            std::function<void(bool)> callback) {
  co_await engine::nextFrame();
  const bool answer = question();
  if (callback) callback(answer);
}

// ---- banner ----

void OrlaventClientAdmobAdaptor::ShowBanner(int, BannerPosition pos) {
  // Once the second network has taken over, its own banner is steered through SetBannerVisibility,
  // and the first network's must not come up beside it.
  if (useapplovinbanner) return;
  // Kept before the readiness check, so a banner that has to wait for the network is created later
  // at the position asked for.
  currBannerPos = placementFor(pos);
  {
    std::lock_guard lock(mutex_);
    if (!admobInitialFinished) {
      loadBannerAfterInit = true;
      return;
    }
  }
  // The view is made once and then reused. It is fetched again after creation, because
  // createBanner may have returned nothing. Calling show() before the load has finished is allowed
  // for here: OnBannerLoaded settles the visibility when the first load arrives.
  if (!bannerView()) CreateBannerView();
  if (auto view = bannerView()) {
    view->setPlacement(currBannerPos);
    view->show();
  }
}

void OrlaventClientAdmobAdaptor::CreateBannerView() {
  auto view = first_->createBanner(BannerAdUnitId, bannerSizeFor(preferedBannerSize), currBannerPos);
  if (!view) return;
  std::weak_ptr<OrlaventClientAdmobAdaptor> weak = weak_from_this();
  view->loaded += [weak] {
    if (auto self = weak.lock()) self->OnBannerLoaded();
  };
  view->loadFailed += [weak](const sdk::AdError& error) {
    if (auto self = weak.lock()) self->OnBannerFailed(error);
  };
  view->clicked += [weak] {
    // The click, like the other banner events, is passed to the listener only while the client
    // still exists.
    core::Log::info("<Admob Mediation>: banner ad clicked");
    if (auto self = weak.lock(); self && self->bannerEvents()) self->bannerEvents()->onALBannerClick();
  };
  // Captures nothing of the client, so revenue is still reported for an event that comes after the
  // client has gone.
  view->paid += [](const sdk::AdValue& value) { AdRevenueReport::FirstNetwork("banner", value); };
  {
    // The view is stored before load() is called, and the lock is released first. A load that
    // reports back at once then finds the view through bannerView() and can take the lock.
    std::lock_guard lock(mutex_);
    bannerView_ = view;
  }
  view->load();
}

// Decides the visibility on the first load only: exchange(true) returns false just once, so later
// loads leave the banner as the game has set it. For example, hidden before loading sets
// needHideAfterLoaded; the first load then hides the view and clears that flag. With no such
// request the view is shown. The listener is told of each load.
void OrlaventClientAdmobAdaptor::OnBannerLoaded() {
  core::Log::info("<Admob Mediation>: banner ad loaded");
  bannerLoaded = true;
  if (!bannerAlreadyLoaded.exchange(true)) {
    auto view = bannerView();
    if (needHideAfterLoaded.exchange(false)) {
      if (view) view->hide();
      core::Log::info("<Admob Mediation>: call applovin hide banner after loaded");
    } else if (view) {
      view->show();
    }
  }
  if (bannerEvents()) bannerEvents()->onALBannerSuccess();
}

// Counts failures and either retries or changes network. With a limit of 3, for instance, the
// first two failures each schedule LoadBannerAgain, and the third switches to the second network.
// If ads are turned off in ControlMain at that point, it keeps retrying with the first.
// bannerLoaded follows the latest result, while bannerAlreadyLoaded stays set after a failure.
void OrlaventClientAdmobAdaptor::OnBannerFailed(const sdk::AdError& error) {
  core::Log::info("<Admob Mediation>: Banner failed to display with error code: " + error.message);
  bannerLoaded = false;
  const int failures = ++admobbannertrycnt;
  if (failures >= admobbannermaxtry && shell::ControlMain::isShowAds()) {
    SwitchToSecondBanner();
  } else {
    std::weak_ptr<OrlaventClientAdmobAdaptor> weak = weak_from_this();
    TryInvoke(
        [weak] {
          if (auto self = weak.lock()) self->LoadBannerAgain();
        },
        kBannerRetryDelay);
  }
  if (bannerEvents()) bannerEvents()->onALBannerFailure();
}

void OrlaventClientAdmobAdaptor::LoadBannerAgain() {
  // Loads the existing view again, so its handlers are attached only once, in CreateBannerView.
  // After CleanUp there is no view and the pending retry does nothing.
  if (auto view = bannerView()) view->load();
}

void OrlaventClientAdmobAdaptor::SwitchToSecondBanner() {
  // Set before the banner exists. From here on ShowBanner returns at once and SetBannerVisibility
  // addresses the second banner, where a hide that comes too early is remembered for its first
  // load.
  useapplovinbanner = true;
  std::shared_ptr<sdk::IBannerView> banner;
  {
    std::lock_guard lock(mutex_);
    banner = alBanner_;
  }
  // A later failure of the first network's view switches again: the second network's banner is then
  // loaded again rather than doubled.
  if (!banner) {
    banner = second_->createBanner(alBannerAdasID, sdk::BannerSize{}, sdk::BannerPlacement::Bottom);
    if (!banner) return;
    std::weak_ptr<OrlaventClientAdmobAdaptor> weak = weak_from_this();
    banner->loaded += [weak] {
      if (auto self = weak.lock()) self->OnSecondBannerLoaded();
    };
    banner->loadFailed += [weak](const sdk::AdError& error) {
      core::Log::info("<Admob Applovin>: Banner failed to display with error code: " + error.message);
      auto self = weak.lock();
      if (!self) return;
      // Only the state and the listener are updated here. The count that decides about switching
      // belongs to the first network's view.
      self->bannerLoaded = false;
      if (self->bannerEvents()) self->bannerEvents()->onALBannerFailure();
    };
    banner->paid += [](const sdk::AdValue& value) { AdRevenueReport::SecondNetwork("banner", value); };
    // This lock ends with the enclosing block, so load() below runs without it and its callback
    // can lock mutex_ to read alBanner_.
    std::lock_guard lock(mutex_);
    alBanner_ = banner;
  }
  banner->load();
}

// Brings the second banner forward once it really has an ad, so the first network's view stays in
// place until then. The first view is hidden, and the new banner is shown or, if a hide is
// pending, hidden and the request cleared. If there is no first view and a load was already
// handled, only the success is reported and the visibility is left alone.
void OrlaventClientAdmobAdaptor::OnSecondBannerLoaded() {
  core::Log::info("<Admob Applovin>: I got BannerAdLoadedEvent");
  bannerLoaded = true;
  std::shared_ptr<sdk::IBannerView> banner;
  {
    std::lock_guard lock(mutex_);
    banner = alBanner_;
  }
  if (auto view = bannerView()) {
    view->hide();
    bannerAlreadyLoaded = false;
  } else if (bannerAlreadyLoaded) {
    if (bannerEvents()) bannerEvents()->onALBannerSuccess();
    return;
  }
  const bool hide = needHideAfterLoaded;
  bannerAlreadyLoaded = true;
  if (hide) {
    needHideAfterLoaded = false;
    if (banner) banner->hide();
    core::Log::info("<Admob Applovin> call applovin hide banner after loaded");
  } else if (banner) {
    banner->show();
  }
  if (bannerEvents()) bannerEvents()->onALBannerSuccess();
}

// Acts on the banner of the network in use. A hide before the first load cannot rely on the view
// alone, because the load handler would show it, so it is noted in needHideAfterLoaded. A show
// clears that note: hide, then show, then load leaves the banner visible, while show, then hide,
// then load leaves it hidden.
void OrlaventClientAdmobAdaptor::SetBannerVisibility(bool show) {
  if (useapplovinbanner) {
    std::shared_ptr<sdk::IBannerView> banner;
    {
      std::lock_guard lock(mutex_);
      banner = alBanner_;
    }
    if (show) {
      if (banner) banner->show();
      needHideAfterLoaded = false;
    } else {
      if (banner) banner->hide();
      if (!bannerAlreadyLoaded) {
        core::Log::info("<Admob Applovin> delay hide applovin banner");
        needHideAfterLoaded = true;
      }
    }
    return;
  }
  auto view = bannerView();
  if (show) {
    if (view) view->show();
    needHideAfterLoaded = false;
  } else {
    if (view) view->hide();
    if (!bannerAlreadyLoaded) needHideAfterLoaded = true;
  }
}

void OrlaventClientAdmobAdaptor::SetBannerVisibility(bool show, bool) {
  // The second argument is not used; the client makes no difference between the two forms.
  SetBannerVisibility(show);
}

void OrlaventClientAdmobAdaptor::SetPreferedBannerSize(BannerSize size) {
  // The size is read only when CreateBannerView makes the view. A late call logs the error but
  // still stores the value, which then counts only if no view has been made yet.
  preferedBannerSize = size;
  if (isInitialed)
    core::Log::error(
        "<Admob Mediation>: SetPreferedBannerSize should called before OrlaventClient.initialize()");
}

void OrlaventClientAdmobAdaptor::ForceUpdateBannerPosition(BannerPosition pos) {
  // Remembered as well as applied, so a view created later starts at this position. Only the first
  // network's view is moved; the second banner is created at the bottom.
  currBannerPos = placementFor(pos);
  if (auto view = bannerView()) view->setPlacement(currBannerPos);
}

bool OrlaventClientAdmobAdaptor::IsBannerLoaded() {
  return bannerLoaded;
}

void OrlaventClientAdmobAdaptor::UpdateOrientation(int) {}

// ---- interstitial ----

void OrlaventClientAdmobAdaptor::LoadInterstitial() {
  {
    // The readiness check and the noted request share one lock with OnFirstNetworkReady. An ad
    // already held needs no new request, so repeated calls cost nothing. The lock ends before the
    // load, whose callback takes it again.
    std::lock_guard lock(mutex_);
    if (!admobInitialFinished) {
      loadInterstitialAfterInit = true;
      return;
    }
    if (interstitial_) return;
  }
  LoadFirstInterstitialNow();
}

// Sends the request without the checks of LoadInterstitial. On success the ad is stored, the
// listener is told, and handlers are attached that lead to the next load when the ad has been
// used. On failure a delayed LoadInterstitial tries again. Either way the format keeps itself
// supplied after the first request.
void OrlaventClientAdmobAdaptor::LoadFirstInterstitialNow() {
  std::weak_ptr<OrlaventClientAdmobAdaptor> weak = weak_from_this();
  first_->load(sdk::AdFormat::Interstitial, InterstitialAdUnitId,
               [weak](std::shared_ptr<sdk::IFullScreenAd> ad, std::optional<sdk::AdError> error) {
                 auto self = weak.lock();
                 if (!self) return;
                 // Either sign counts as a failure: no ad, or an error even with an ad. With
                 // neither ad nor error the log says "no ad".
                 if (!ad || error) {
                   core::Log::error("<Admob Mediation>: interstitial ad failed to load an ad with error : " +
                                    (error ? error->message : std::string("no ad")));
                   const int attempts = ++self->interstitialRetryAttempt;
                   self->TryInvoke(
                       [weak] {
                         // The retry goes through LoadInterstitial, not straight to the load, so
                         // it does nothing if another request has filled the slot during the wait.
                         if (auto again = weak.lock()) again->LoadInterstitial();
                       },
                       RetryDelay(attempts));
                   if (self->interstitialEvents()) self->interstitialEvents()->onALInterstitialFailure();
                   return;
                 }
                 {
                   std::lock_guard lock(self->mutex_);
                   self->interstitial_ = ad;
                 }
                 core::Log::info("<Admob Mediation>: Interstitial loaded");
                 // Starts the waiting times afresh: the next failure waits 2 s again, however long
                 // the last series was.
                 self->interstitialRetryAttempt = 0;
                 ControlAds::admob_full_ok = true;
                 if (self->interstitialEvents()) self->interstitialEvents()->onALInterstitialSuccess();
                 // Shared by the closed and failedToShow events. The raw pointer is only compared,
                 // never followed: it tells whether the slot still holds this ad, so a late event
                 // cannot throw out a newer one. Capturing the shared_ptr instead would make the
                 // ad own itself through its handlers. The slot has to be emptied before
                 // LoadInterstitial, which returns early while an ad is held.
                 auto forget = [weak, raw = ad.get()] {
                   auto owner = weak.lock();
                   if (!owner) return;
                   std::shared_ptr<sdk::IFullScreenAd> gone;
                   {
                     std::lock_guard lock(owner->mutex_);
                     if (owner->interstitial_.get() == raw) gone = std::move(owner->interstitial_);
                   }
                   // Destroyed outside the lock, so an event raised by destroy() could still lock
                   // mutex_. The local pointer keeps the ad alive until then.
                   if (gone) gone->destroy();
                   owner->LoadInterstitial();
                   if (owner->interstitialEvents()) owner->interstitialEvents()->onALInterstitialDismiss();
                 };
                 ad->opened += [weak] {
                   core::Log::info("<Admob Mediation>: I got InterstitialAdShowSucceededEvent");
                   if (auto owner = weak.lock(); owner && owner->interstitialEvents())
                     owner->interstitialEvents()->onALInterstitialShow();
                 };
                 ad->closed += [forget] {
                   core::Log::info("<Admob Mediation>: Interstitial dismissed");
                   forget();
                 };
                 ad->failedToShow += [forget](const sdk::AdError&) { forget(); };
                 ad->paid += [](const sdk::AdValue& value) { AdRevenueReport::FirstNetwork("full", value); };
               });
}

bool OrlaventClientAdmobAdaptor::IsInterstitialLoaded(int) {
  // A stored ad is not enough, since canShowAd() may refuse it. The second network's ad is the
  // fallback, and its flag alone tells whether it is ready.
  if (auto ad = interstitial(); ad && ad->canShowAd()) return true;
  return alFullIsReady;
}

// Tries the first network, then the second. True means that a show was started, not that the ad
// was seen; the listener reports that later through its show and dismiss events.
bool OrlaventClientAdmobAdaptor::ShowInterstitial(int) {
  if (auto ad = interstitial(); ad && ad->canShowAd()) {
    ad->show();
    core::Log::info("<Admob Mediation>Show full");
    return true;
  }
  // exchange(false) reads and claims the ad in one step, so two calls cannot both take the same
  // one. The flag rises again when AlLoadInterstitial has stored the next ad.
  if (alFullIsReady.exchange(false)) {
    std::shared_ptr<sdk::IFullScreenAd> backup;
    {
      std::lock_guard lock(mutex_);
      backup = alInterstitial_;
    }
    if (backup) backup->show();
    core::Log::info("<Admob Applovin>Show full");
    return true;
  }
  return false;
}

// ---- rewarded video ----

void OrlaventClientAdmobAdaptor::LoadRewardVideo() {
  {
    // Works as LoadInterstitial does: a request made too early is noted for OnFirstNetworkReady,
    // and an ad already held ends the call.
    std::lock_guard lock(mutex_);
    if (!admobInitialFinished) {
      loadRewardAfterInit = true;
      return;
    }
    if (rewardedAd_) return;
  }
  LoadFirstRewardedNow();
}

// The rewarded counterpart of LoadFirstInterstitialNow, with its own retry count, so trouble with
// one format does not lengthen the waits of the other.
void OrlaventClientAdmobAdaptor::LoadFirstRewardedNow() {
  std::weak_ptr<OrlaventClientAdmobAdaptor> weak = weak_from_this();
  first_->load(sdk::AdFormat::Rewarded, RewardedAdUnitId,
               [weak](std::shared_ptr<sdk::IFullScreenAd> ad, std::optional<sdk::AdError> error) {
                 auto self = weak.lock();
                 if (!self) return;
                 if (!ad || error) {
                   const std::string why = error ? error->message : std::string("no ad");
                   core::Log::error("Rewarded ad failed to load an ad with error : " + why);
                   core::Log::info("<Admob Mediation>: Rewarded ad failed to load with error code: " + why);
                   const int attempts = ++self->rewardedRetryAttempt;
                   self->TryInvoke(
                       [weak] {
                         if (auto again = weak.lock()) again->LoadRewardVideo();
                       },
                       RetryDelay(attempts));
                   if (self->rewardEvents()) self->rewardEvents()->onALRewardVideoFailure();
                   return;
                 }
                 {
                   std::lock_guard lock(self->mutex_);
                   self->rewardedAd_ = ad;
                 }
                 core::Log::info("<Admob Mediation>: Rewarded ad loaded");
                 self->rewardedRetryAttempt = 0;
                 ControlAds::admob_video_ok = true;
                 if (self->rewardEvents()) self->rewardEvents()->onALRewardVideoSuccess();
                 auto forget = [weak, raw = ad.get()] {
                   auto owner = weak.lock();
                   if (!owner) return;
                   {
                     std::lock_guard lock(owner->mutex_);
                     // Only this ad's own slot is emptied, as with the interstitial. It must
                     // happen before LoadRewardVideo, which would otherwise see an ad held and ask
                     // for no new one.
                     if (owner->rewardedAd_.get() == raw) owner->rewardedAd_.reset();
                   }
                   owner->LoadRewardVideo();
                   if (owner->rewardEvents()) owner->rewardEvents()->onALRewardVideoDismiss();
                 };
                 ad->opened += [weak] {
                   core::Log::info("<Admob Mediation>: Rewarded ad displayed");
                   if (auto owner = weak.lock(); owner && owner->rewardEvents())
                     owner->rewardEvents()->onALRewardVideoShow();
                 };
                 ad->rewardEarned += [weak] {
                   core::Log::info("<Admob Mediation>: Rewarded ad received reward");
                   // The reward has its own event, apart from the dismissal. A listener must not
                   // take a dismissed report as proof that the reward was earned.
                   if (auto owner = weak.lock(); owner && owner->rewardEvents())
                     owner->rewardEvents()->onALRewardVideoFinishWithReward();
                 };
                 ad->failedToShow += [forget](const sdk::AdError& failure) {
                   core::Log::info("<Admob Mediation>: Rewarded ad failed to display with error code: " +
                                   failure.message);
                   forget();
                 };
                 ad->closed += [forget] {
                   core::Log::info("<Admob Mediation>: Rewarded ad dismissed");
                   forget();
                 };
                 ad->paid += [](const sdk::AdValue& value) { AdRevenueReport::FirstNetwork("video", value); };
               });
}

bool OrlaventClientAdmobAdaptor::IsRewardLoaded() {
  if (auto ad = rewardedAd(); ad && ad->canShowAd()) return true;
  return alVideoIsReady;
}

bool OrlaventClientAdmobAdaptor::ShowRewardAd() {
  if (auto ad = rewardedAd(); ad && ad->canShowAd()) {
    ad->show();
    core::Log::info("<Admob Mediation>Show video");
    return true;
  }
  // Reached when the first network has nothing to show. The flag is claimed as in
  // ShowInterstitial, and a missing ad gives false, so the caller does not wait for events that
  // cannot come.
  if (alVideoIsReady.exchange(false)) {
    std::shared_ptr<sdk::IFullScreenAd> backup;
    {
      std::lock_guard lock(mutex_);
      backup = alRewarded_;
    }
    if (!backup) return false;
    backup->show();
    core::Log::info("<Admob applovin>Show video");
    return true;
  }
  return false;
}

// ---- second network ----

void OrlaventClientAdmobAdaptor::InitMax() {
  // Runs on the main thread, started by the delayed step in initialize. The two loads wait for the
  // network's ready callback, so the methods below need no readiness check of their own.
  std::weak_ptr<OrlaventClientAdmobAdaptor> weak = weak_from_this();
  second_->initialize(alSdkKey, [weak] {
    auto self = weak.lock();
    if (!self) return;
    core::Log::info("<Admob Applovin>Init");
    self->AlLoadInterstitial();
    self->AlLoadRewardedAd();
  });
}

// Loads the second network's spare interstitial. Unlike the first network's slot, the pointer
// stays filled after use and is simply replaced by the next load; alFullIsReady says whether it
// can still be shown. Failures retry with the same doubling delay but a separate count, and the
// interstitial listener is not told of them.
void OrlaventClientAdmobAdaptor::AlLoadInterstitial() {
  std::weak_ptr<OrlaventClientAdmobAdaptor> weak = weak_from_this();
  second_->load(sdk::AdFormat::Interstitial, alFullAdsID,
                [weak](std::shared_ptr<sdk::IFullScreenAd> ad, std::optional<sdk::AdError> error) {
                  auto self = weak.lock();
                  if (!self) return;
                  if (!ad || error) {
                    const int attempts = ++self->alFullRetryAttempt;
                    self->TryInvoke(
                        [weak] {
                          if (auto again = weak.lock()) again->AlLoadInterstitial();
                        },
                        RetryDelay(attempts));
                    return;
                  }
                  {
                    std::lock_guard lock(self->mutex_);
                    self->alInterstitial_ = ad;
                  }
                  self->alFullRetryAttempt = 0;
                  // Raised only after the ad is stored, because ShowInterstitial trusts the flag
                  // and then reads the pointer.
                  self->alFullIsReady = true;
                  ControlAds::applovin_full_ok = true;
                  if (self->interstitialEvents()) self->interstitialEvents()->onALInterstitialSuccess();
                  core::Log::info("<Admob Applovin>Full loaded");
                  ad->opened += [weak] {
                    if (auto owner = weak.lock()) owner->alFullIsReady = false;
                  };
                  // Closed or never shown, it is reported as dismissed, as the first network's is:
                  // the facade puts the banner back after an interstitial only on that report.
                  auto reload = [weak] {
                    auto owner = weak.lock();
                    if (!owner) return;
                    // Cleared before the reload. In the opposite order, a load that finishes at
                    // once would raise the flag for the new ad and this line would wipe it out.
                    owner->alFullIsReady = false;
                    owner->AlLoadInterstitial();
                    if (owner->interstitialEvents()) owner->interstitialEvents()->onALInterstitialDismiss();
                  };
                  ad->failedToShow += [reload](const sdk::AdError&) { reload(); };
                  ad->closed += reload;
                  ad->paid +=
                      [](const sdk::AdValue& value) { AdRevenueReport::SecondNetwork("full", value); };
                });
}

// Follows the same pattern as AlLoadInterstitial with the rewarded fields: store, reset the count,
// raise the flag, tell the listener, then attach the events that lead to the next load.
void OrlaventClientAdmobAdaptor::AlLoadRewardedAd() {
  std::weak_ptr<OrlaventClientAdmobAdaptor> weak = weak_from_this();
  second_->load(sdk::AdFormat::Rewarded, alVideoAdsID,
                [weak](std::shared_ptr<sdk::IFullScreenAd> ad, std::optional<sdk::AdError> error) {
                  auto self = weak.lock();
                  if (!self) return;
                  if (!ad || error) {
                    const int attempts = ++self->alVideoRetryAttempt;
                    self->TryInvoke(
                        [weak] {
                          if (auto again = weak.lock()) again->AlLoadRewardedAd();
                        },
                        RetryDelay(attempts));
                    core::Log::info("<Admob Applovin>Video failed");
                    return;
                  }
                  {
                    std::lock_guard lock(self->mutex_);
                    self->alRewarded_ = ad;
                  }
                  self->alVideoRetryAttempt = 0;
                  self->alVideoIsReady = true;
                  ControlAds::applovin_video_ok = true;
                  if (self->rewardEvents()) self->rewardEvents()->onALRewardVideoSuccess();
                  core::Log::info("<Admob Applovin>Video loaded");
                  ad->opened += [weak] {
                    // Once open, the ad no longer counts as a spare, so IsRewardLoaded stops
                    // reporting it before it is closed.
                    if (auto owner = weak.lock()) owner->alVideoIsReady = false;
                  };
                  // A video that never showed is reported as dismissed, as the first network's
                  // is: the screen that asked for it waits for that report, and gets no reward.
                  ad->failedToShow += [weak](const sdk::AdError&) {
                    auto owner = weak.lock();
                    if (!owner) return;
                    owner->alVideoIsReady = false;
                    owner->AlLoadRewardedAd();
                    if (owner->rewardEvents()) owner->rewardEvents()->onALRewardVideoDismiss();
                  };
                  ad->closed += [weak] {
                    auto owner = weak.lock();
                    if (!owner) return;
                    owner->alVideoIsReady = false;
                    owner->AlLoadRewardedAd();
                    if (owner->rewardEvents()) owner->rewardEvents()->onALRewardVideoDismiss();
                  };
                  ad->rewardEarned += [weak] {
                    if (auto owner = weak.lock(); owner && owner->rewardEvents())
                      owner->rewardEvents()->onALRewardVideoFinishWithReward();
                  };
                  ad->paid +=
                      [](const sdk::AdValue& value) { AdRevenueReport::SecondNetwork("video", value); };
                });
}

// ---- routine forms ----

engine::Routine OrlaventClientAdmobAdaptor::IsBannerLoadedCo(std::function<void(bool)> callback) {
  // The lambdas in these five forms capture this directly, not weakly, so the client has to stay
  // alive until the routine has asked its question in the next frame. Each answer is that of the
  // plain method at that moment, and the two show forms really start the ad then.
  return AnswerNextFrame([this] { return IsBannerLoaded(); }, std::move(callback));
}
engine::Routine OrlaventClientAdmobAdaptor::IsInterstitialLoadedCo(int placeid,
                                                                   std::function<void(bool)> callback) {
  return AnswerNextFrame([this, placeid] { return IsInterstitialLoaded(placeid); }, std::move(callback));
}
engine::Routine OrlaventClientAdmobAdaptor::ShowInterstitialCo(int plaiceid,
                                                               std::function<void(bool)> callback) {
  return AnswerNextFrame([this, plaiceid] { return ShowInterstitial(plaiceid); }, std::move(callback));
}
engine::Routine OrlaventClientAdmobAdaptor::IsRewardLoadedCo(std::function<void(bool)> callback) {
  return AnswerNextFrame([this] { return IsRewardLoaded(); }, std::move(callback));
}
engine::Routine OrlaventClientAdmobAdaptor::ShowRewardAdCo(std::function<void(bool)> callback) {
  return AnswerNextFrame([this] { return ShowRewardAd(); }, std::move(callback));
}

// ---- the end ----

void OrlaventClientAdmobAdaptor::CleanUp() {
  // The pointers are moved out under the lock and destroyed after it, so events raised by
  // destroy() can lock mutex_. Moved-from shared pointers are null, so a second call finds nothing
  // to destroy here. The rewarded ad is only released.
  std::shared_ptr<sdk::IBannerView> view;
  std::shared_ptr<sdk::IFullScreenAd> full;
  {
    std::lock_guard lock(mutex_);
    view = std::move(bannerView_);
    full = std::move(interstitial_);
    rewardedAd_.reset();
  }
  if (view) view->destroy();
  if (full) full->destroy();
  // Comes last, as this may block: an OrlaventClient waits here for up to 2 s for its library's
  // shut-down steps.
  if (adconfigclient) adconfigclient->CleanUp();
}

// ---- the older handlers: the live handlers' logic ----

void OrlaventClientAdmobAdaptor::RewardedVideoLoadedEvent() {
  // Resets the same count the live load callback uses, so both paths share one series of retry
  // delays.
  rewardedRetryAttempt = 0;
  ControlAds::admob_video_ok = true;
  if (rewardEvents()) rewardEvents()->onALRewardVideoSuccess();
}

void OrlaventClientAdmobAdaptor::RewardedVideoFailedToLoadedEvent() {
  std::weak_ptr<OrlaventClientAdmobAdaptor> weak = weak_from_this();
  TryInvoke(
      [weak] {
        if (auto self = weak.lock()) self->LoadRewardVideo();
      },
      RetryDelay(++rewardedRetryAttempt));
  if (rewardEvents()) rewardEvents()->onALRewardVideoFailure();
}

void OrlaventClientAdmobAdaptor::RewardedAd_OnAdFailedToLoad() {
  RewardedVideoFailedToLoadedEvent();
}

void OrlaventClientAdmobAdaptor::RewardedVideoAdRewardedEvent() {
  if (rewardEvents()) rewardEvents()->onALRewardVideoFinishWithReward();
}

void OrlaventClientAdmobAdaptor::RewardedVideoAdClickedEvent() {
  if (rewardEvents()) rewardEvents()->onALRewardVideoClick();
}

void OrlaventClientAdmobAdaptor::InterstitialAdReadyEvent() {
  interstitialRetryAttempt = 0;
  ControlAds::admob_full_ok = true;
  if (interstitialEvents()) interstitialEvents()->onALInterstitialSuccess();
}

void OrlaventClientAdmobAdaptor::InterstitialAdLoadFailedEvent() {
  std::weak_ptr<OrlaventClientAdmobAdaptor> weak = weak_from_this();
  // Retries through LoadInterstitial, which skips the request if an ad has arrived during the
  // wait. The failure is reported now, without waiting for the retry.
  TryInvoke(
      [weak] {
        if (auto self = weak.lock()) self->LoadInterstitial();
      },
      RetryDelay(++interstitialRetryAttempt));
  if (interstitialEvents()) interstitialEvents()->onALInterstitialFailure();
}

void OrlaventClientAdmobAdaptor::InterstitialAdClickedEvent() {
  if (interstitialEvents()) interstitialEvents()->onALInterstitialClick();
}

}  // namespace tessalo::services
