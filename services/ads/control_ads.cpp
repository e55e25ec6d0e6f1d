// The ad facade.
#include "services/ads/control_ads.hpp"

#include <mutex>

#include "platform/android/native_ad_library.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/sdk/sdk_services.hpp"
#include "puzzle/game/button_reward_video.hpp"
#include "puzzle/slots/canvas_game_text.hpp"
#include "services/ads/ad_cover.hpp"
#include "services/ads/main_thread_queue.hpp"
#include "services/ads/orlavent_client.hpp"
#include "services/ads/orlavent_client_admob_adaptor.hpp"
#include "services/analytics/game_analytics.hpp"
#include "services/config/game_config.hpp"
#include "shell/main/control_main.hpp"
#include "shell/screens/canvas_checkin.hpp"
#include "shell/screens/canvas_free_coins.hpp"

namespace tessalo::services {

namespace {

// Passes the game's ad calls to one shared client and turns the client's events into marks and
// main-thread work. InitAds comes first: it makes the queue and the client, then subscribes and
// requests ads. A show needs both the client's own loaded answer and a mark from a load event, and
// a started show clears one mark. For a rewarded video, ShowRewardVideo stores the requester, the
// finish event sets isFinished, and the close event queues RewardHandOver, which calls the
// requesting screen through RewardScreens.
constexpr const char* kTag = "[Ads]";
constexpr float kVideoCheckSeconds = 2.0f;
constexpr float kCoverSeconds = 2.0f;
// refreshCount above this ends the repositioning: 61 frames in all.
constexpr int kRefreshFrames = 60;

// The facade's reference to a screen object, or the screen's single instance when it has none.
template <class Screen>
Screen* screenOf(engine::Handle<engine::GameObject> ControlAds::*reference) {
  // Instance is read once into a local, so the test and the use see the same facade even if it
  // changes in between. A referenced object without the wanted component falls through to the
  // single instance.
  if (ControlAds* ads = ControlAds::Instance.load(); ads && (ads->*reference))
    if (Screen* screen = (ads->*reference)->getComponent<Screen>()) return screen;
  return Screen::Instance;
}

// The scene's own screens, reached through the facade's references.
class SceneRewardScreens final : public IRewardScreens {
 public:
  // This and the calls below look their screen up afresh each time and do nothing when none is
  // found.
  void ButtonRewardVideoDisplay() override {
    if (auto* button = screenOf<puzzle::ButtonRewardVideo>(&ControlAds::buttonRewardVideo)) button->Display();
  }
  void ButtonRewardVideoDisappear() override {
    if (auto* button = screenOf<puzzle::ButtonRewardVideo>(&ControlAds::buttonRewardVideo))
      button->Disappear();
  }
  void ButtonRewardVideoPlay() override {
    if (auto* button = screenOf<puzzle::ButtonRewardVideo>(&ControlAds::buttonRewardVideo)) button->Play();
  }
  void CanvasFreeCoinsSetIsShowImageClaim() override {
    if (auto* dialog = screenOf<shell::CanvasFreeCoins>(&ControlAds::canvasFreeCoins))
      dialog->SetIsShowImageClaim();
  }
  void CanvasFreeCoinsSetIsBack() override {
    if (auto* dialog = screenOf<shell::CanvasFreeCoins>(&ControlAds::canvasFreeCoins)) dialog->SetIsBack();
  }
  void CanvasCheckinFinishReward() override {
    if (auto* gift = screenOf<shell::CanvasCheckin>(&ControlAds::canvasCheckin)) gift->FinishReward();
  }
  void CanvasGameTextFinishReward() override {
    if (auto* text = screenOf<puzzle::CanvasGameText>(&ControlAds::canvasGameText)) text->FinishReward();
  }
};

// The mutex guards the pointer, not the calls made through it.
struct ScreensSlot {
  std::mutex mutex;
  std::shared_ptr<IRewardScreens> screens;
};

// A function-local static is built on first use, so callers do not depend on the order in which
// other statics start.
ScreensSlot& screensSlot() {
  static ScreensSlot slot;
  return slot;
}

// Uses up one mark per show: with both set, the first is cleared and the second stays for a later
// show; with only the second set, that one is cleared.
void clearFirstOf(std::atomic<bool>& first, std::atomic<bool>& second) {
  if (first) {
    first = false;
  } else {
    second = false;
  }
}

}  // namespace

// Null brings the scene's own screens back: the next RewardScreens call makes them.
void ControlAds::SetRewardScreens(std::shared_ptr<IRewardScreens> screens) {
  ScreensSlot& slot = screensSlot();
  std::lock_guard lock(slot.mutex);
  slot.screens = std::move(screens);
}

// The reference may end when the screens are replaced, so use it at once and do not store it.
IRewardScreens& ControlAds::RewardScreens() {
  ScreensSlot& slot = screensSlot();
  std::lock_guard lock(slot.mutex);
  if (!slot.screens) slot.screens = std::make_shared<SceneRewardScreens>();
  return *slot.screens;
}

void ControlAds::InitAds(engine::Component* host) {
  // The client's delayed steps and every hand-over need the queue from now on.
  MainThreadQueue::Ensure();
  // A set CreateClient takes precedence and may return null, which is handled below. Otherwise the
  // mediation client gets both networks and a client over the native library.
  configClient = CreateClient ? CreateClient()
                              : std::make_shared<OrlaventClientAdmobAdaptor>(
                                    sdk::SdkServices::firstAdNetwork(), sdk::SdkServices::secondAdNetwork(),
                                    std::make_shared<OrlaventClient>(android::nativeAdLibrary()));
  // The cast also finds a mediation client that CreateClient made; other kinds, and null, skip the
  // host.
  if (auto mediation = std::dynamic_pointer_cast<OrlaventClientAdmobAdaptor>(configClient))
    mediation->setMonBeheviour(host);
  if (!configClient) {
    core::Log::error(kTag, std::string(kTag) + "no ad client was made: ads stay off");
    return;
  }
  // Must precede the three calls below, which subscribe to the listeners that initialize() makes.
  configClient->initialize();
  ShowBanner();
  LoadInterstitial();
  LoadRewardVideo();
}

void ControlAds::ShowBanner() {
  if (!configClient) return;
  // Subscribed before the request, so that a load reported straight away is not missed.
  if (configClient->bannerListener) configClient->bannerListener->OnSuccess += &ControlAds::BannerOnSuccess;
  configClient->ShowBanner(0, BannerPosition::Bottom);
}

void ControlAds::LoadInterstitial() {
  core::Log::info("LoadInterAd");
  if (!configClient) return;
  // Without this listener the load still starts, but nothing would set the mark that
  // ShowInterstitial asks for.
  if (auto& listener = configClient->interadListener) {
    listener->OnDismiss += &ControlAds::InterstitialOnClosed;
    listener->OnSuccess += &ControlAds::Full_HandleOnAdLoaded;
    listener->OnFailure += &ControlAds::Full_HandleOnAdFailed;
  }
  configClient->LoadInterstitial();
}

void ControlAds::LoadRewardVideo() {
  if (!configClient) return;
  if (auto& listener = configClient->rewardListener) {
    listener->OnFinishWithReward += &ControlAds::RewardAdOnFinishWithRewarded;
    listener->OnDismiss += &ControlAds::RewardAdOnClosed;
    listener->OnShow += &ControlAds::RewardAdOnShow;
    listener->OnSuccess += &ControlAds::RewardAdOnSuccess;
  }
  configClient->LoadRewardVideo();
}

bool ControlAds::IsRewardLoaded() {
  // The client's answer alone is not enough. Once a show has cleared the last set mark, this stays
  // false until another load event, whatever the client says.
  return configClient && configClient->IsRewardLoaded() && (admob_video_ok || applovin_video_ok);
}

void ControlAds::ShowInterstitial() {
  if (!configClient) return;
  if (!configClient->IsInterstitialLoaded(0) || !(admob_full_ok || applovin_full_ok)) return;
  if (!configClient->ShowInterstitial(0)) {
    // Ready a moment ago but gone now: nothing was shown, so nothing is counted or marked.
    core::Log::warning(kTag, std::string(kTag) + "the interstitial did not start");
    return;
  }
  // Counting, clearing the mark and flagging the pause wait until the show has started, so a
  // failed start leaves the mark set for another try.
  GameConfig::AddFulladCnt(1);
  clearFirstOf(admob_full_ok, applovin_full_ok);
  applicationPauseByAd = true;
  GameAnalytics::LogEvent("FullAdsShow");
}

bool ControlAds::IsBannerLoaded() {
  return configClient && configClient->IsBannerLoaded();
}

void ControlAds::SetBannerVisibility(bool flag) {
  if (configClient) configClient->SetBannerVisibility(flag);
}

void ControlAds::ShowRewardVideo(RewardRequestSource source) {
  if (!IsRewardLoaded()) return;
  // The requester and the cleared reward mark are written before the show, because listener events
  // may arrive on another thread as soon as it starts.
  requestSource = source;
  isFinished = false;
  if (!configClient->ShowRewardAd()) {
    // Nothing will close, so release the requester now, without a reward.
    core::Log::warning(kTag, std::string(kTag) + "the rewarded video did not start");
    // With isFinished false, the queued hand-over only tells the free-coins dialog to go back; the
    // other requesters get no call.
    Instance_OnAdRewarded();
    return;
  }
  GameConfig::AddVideoadCnt(1);
  applicationPauseByAd = true;
  clearFirstOf(admob_video_ok, applovin_video_ok);
  GameAnalytics::LogEvent("RewardedAdsShow");
}

void ControlAds::showPauseAd() {
  if (!configClient) return;
  // Checked before the cover goes up, so the player is not kept waiting for an ad that is not
  // there. ShowInterstitial checks again after the wait.
  if (!configClient->IsInterstitialLoaded(0) || !(admob_full_ok || applovin_full_ok)) return;
  startRoutine("ADcoverAction", ADcoverAction());
}

void ControlAds::Loadbanner() {
  // Asks the client directly, since ShowBanner would also run its subscription again.
  if (configClient && shell::ControlMain::isShowAds()) configClient->ShowBanner(0, BannerPosition::Bottom);
}

void ControlAds::checkVideo() {
  if (IsRewardLoaded()) {
    RewardScreens().ButtonRewardVideoDisplay();
  } else {
    RewardScreens().ButtonRewardVideoDisappear();
  }
  // Schedules itself again, so the one call from awake() keeps the button in step with the ad's
  // readiness.
  invoke("checkVideo", kVideoCheckSeconds, &ControlAds::checkVideo);
}

void ControlAds::BannerOnSuccess(const IAdListener*, const AdEventArgs&) {
  // The layout flag belongs to the main thread, so the check waits for it.
  MainThreadQueue::Enqueue([] {
    if (shell::ControlMain::isMoveBottom) return;
    core::Log::info("<Admob Mediation>banner hidden before show");
    // Tested when the task runs, because the client may have been dropped while it was queued.
    if (configClient) configClient->SetBannerVisibility(false);
  });
}

void ControlAds::InterstitialOnClosed(const IAdListener*, const AdEventArgs&) {
  // Only raises the flag; update() does the repositioning on the main thread over the next frames.
  refresh = true;
}

void ControlAds::Full_HandleOnAdLoaded(const IAdListener*, const AdEventArgs&) {
  core::Log::info("InterLoaded");
  admob_full_ok = true;
}

void ControlAds::Full_HandleOnAdFailed(const IAdListener*, const AdEventArgs&) {
  // A failure leaves the load mark as it was and starts no new request here.
  core::Log::info("InterFailed");
}

void ControlAds::RewardAdOnFinishWithRewarded(const IAdListener*, const AdEventArgs&) {
  // The reward is only noted here; the screen gets it after the video closes.
  isFinished = true;
}

void ControlAds::RewardAdOnClosed(const IAdListener*, const AdEventArgs&) {
  Instance_OnAdRewarded();
}

void ControlAds::RewardAdOnShow(const IAdListener*, const AdEventArgs&) {
  // Cleared again at the start of a video, so a mark left from an earlier one cannot earn this
  // one's reward.
  isFinished = false;
}

void ControlAds::RewardAdOnSuccess(const IAdListener*, const AdEventArgs&) {
  admob_video_ok = true;
  // Shows the button without waiting up to 2 s for the next checkVideo. With no facade in the
  // scene there is no button to update.
  MainThreadQueue::Enqueue([] {
    if (Instance.load()) RewardScreens().ButtonRewardVideoDisplay();
  });
}

void ControlAds::Instance_OnAdRewarded() {
  // Close events may come on an SDK thread, while the screens belong to the main thread, so the
  // hand-over goes through the queue.
  MainThreadQueue::EnqueueRoutine(&ControlAds::RewardHandOver);
}

engine::Routine ControlAds::RewardHandOver() {
  // Looked up when the routine runs, because the scene may have changed since the video closed.
  ControlAds* ads = Instance.load();
  if (!ads) {
    core::Log::warning(kTag, std::string(kTag) + "a rewarded video closed with no ad facade in the scene");
    co_return;
  }
  switch (ads->requestSource) {
    case RewardRequestSource::CanvasFreeCoinsClaim:
      ads->ProcessCanvasFreeCoinsClaim();
      break;
    case RewardRequestSource::CanvasGameReward:
      ads->ProcessCanvasGameReward();
      break;
    case RewardRequestSource::CanvasCheckinReward:
      ads->ProcessCanvasCheckinReward();
      break;
    case RewardRequestSource::CanvasGameTextReward:
      ads->ProcessCanvasGameTextReward();
      break;
  }
  // The finished show used up a mark, so the button goes now if no other video is ready.
  if (!IsRewardLoaded()) RewardScreens().ButtonRewardVideoDisappear();
  co_await engine::nextFrame();
}

// Each reward is taken once: a second close report of the same video hands over nothing more.
void ControlAds::ProcessCanvasFreeCoinsClaim() {
  // The exchange reads and clears the mark in one step, so two hand-overs cannot both see it set.
  if (isFinished.exchange(false)) RewardScreens().CanvasFreeCoinsSetIsShowImageClaim();
  // Runs with or without a reward, so the dialog is also released when the video was closed early.
  RewardScreens().CanvasFreeCoinsSetIsBack();
}

void ControlAds::ProcessCanvasGameReward() {
  if (isFinished.exchange(false)) RewardScreens().ButtonRewardVideoPlay();
}

void ControlAds::ProcessCanvasCheckinReward() {
  if (isFinished.exchange(false)) RewardScreens().CanvasCheckinFinishReward();
}

void ControlAds::ProcessCanvasGameTextReward() {
  if (isFinished.exchange(false)) RewardScreens().CanvasGameTextFinishReward();
}

engine::Routine ControlAds::ADcoverAction() {
  co_await engine::nextFrame();
  // Set only when this run makes the cover. A run that finds one already up leaves its removal to
  // the run that made it.
  engine::Handle<engine::GameObject> mine;
  engine::GameObject* canvasTest = engine::GameObject::find("CanvasTest");
  if (!canvasTest) {
    core::Log::warning(kTag, std::string(kTag) + "no CanvasTest for the pause-ad cover");
  } else if (!currentCover) {
    if (engine::GameObject* cover = engine::Templates::instantiate(ADcover, canvasTest)) {
      cover->setAsLastSibling();
      currentCover = cover;
      mine = cover;
    }
  }
  // Set even when no cover could be made, so the back key is ignored for the whole wait in either
  // case.
  isADcovering = true;
  co_await engine::waitSeconds(kCoverSeconds);
  if (mine) {
    engine::GameObject::destroy(mine.get());
    currentCover.reset();
  }
  isADcovering = false;
  // The cover is down by now. If the ad has gone during the 2 s, this shows nothing and the game
  // simply goes on.
  ShowInterstitial();
}

// No other thread may use the client meanwhile: configClient is a plain shared pointer, and the
// marks are cleared one by one.
void ControlAds::ResetStatics() {
  configClient.reset();
  isFinished = false;
  refresh = false;
  refreshCount = 0;
  admob_full_ok = false;
  admob_video_ok = false;
  applovin_full_ok = false;
  applovin_video_ok = false;
  applicationPauseByAd = false;
  isADcovering = false;
  Instance = nullptr;
  CreateClient = nullptr;
  SetRewardScreens(nullptr);
}

void ControlAds::awake() {
  core::Log::info("in ads");
  // Registered before showPauseAd can ask for the template.
  RegisterAdCoverTemplate(ADcover);
  if (controlMain) control = controlMain->getComponent<shell::ControlMain>();
  checkVideo();
  Instance = this;
}

void ControlAds::update() {
  if (!refresh) return;
  ++refreshCount;
  if (configClient) configClient->ForceUpdateBannerPosition(BannerPosition::Bottom);
  // The count runs 1, 2 and so on to 61, where the test passes. The banner is still placed in that
  // last frame, since the call comes first. Another close during the run does not restart the
  // count.
  if (refreshCount > kRefreshFrames) {
    refresh = false;
    refreshCount = 0;
  }
}

void ControlAds::onDestroy() {
  // A failed exchange overwrites its first argument, hence the local copy. Instance is cleared
  // only if it still points here, so a newer facade keeps its place.
  ControlAds* self = this;
  Instance.compare_exchange_strong(self, nullptr);
  // A cover routine that dies with the scene must not leave the back key ignored.
  isADcovering = false;
  if (configClient) configClient->CleanUp();
}

}  // namespace tessalo::services
