// The mediation client over two scripted networks: loads once the first network is ready, retries
// with growing delays, the backup network, the banner switch, visibility and revenue reports.
#include "services/ads/orlavent_client_admob_adaptor.hpp"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <stdexcept>

#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/sdk/fake_ad_network.hpp"
#include "tests/services/ads/ads_world.hpp"
#include "tests/services/ads/scripted_client.hpp"

namespace tessalo::services::testing {
namespace {

using engine::GameObject;
using sdk::AdFormat;

// An empty component that gives the client something to run its routines on; retries and delayed
// steps are timed there.
class Host final : public engine::Component {};

// Each test drives the client from both sides: calls go in through its public methods, and answers
// come back as events raised on the fakes, mostly from a worker thread. Time passes only when a
// test asks the world for frames or seconds, so delays can be checked closely on either side.
class MediationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = GameObject::create("Host")->addComponent<Host>();
    // The host has to be set before initialize(), which refuses to start without one.
    client->setMonBeheviour(host);
  }

  // Started and with the first network ready, as the facade leaves it.
  void start() {
    // The loads are asked for before the network is ready, so they are held and go out from the
    // ready callback. Afterwards one interstitial and one video are pending and one banner view is
    // in its first load; many counts below start from this state.
    client->initialize();
    client->ShowBanner(0, BannerPosition::Bottom);
    client->LoadInterstitial();
    client->LoadRewardVideo();
    onWorkerThread([&] { first->becomeReady(); });
  }
  // Frames past the second network's start, and that network ready.
  void startSecond() {
    // The extra 0.2 s steps safely past the start time. Once ready, the second network gets an
    // interstitial and a video request without any test asking, so both can be filled straight
    // away.
    world.seconds(OrlaventClientAdmobAdaptor::kSecondNetworkDelay + 0.2);
    onWorkerThread([&] { second->becomeReady(); });
  }
  std::shared_ptr<sdk::FakeBannerView> firstBanner() const {
    auto banners = first->banners();
    // The newest view is returned, or null before one exists. Tests share ownership, so a view can
    // still be inspected or raise events after the client lets go of it.
    return banners.empty() ? nullptr : banners.back();
  }

  AdsWorld world;
  std::shared_ptr<sdk::FakeAdNetwork> first = std::make_shared<sdk::FakeAdNetwork>();
  std::shared_ptr<sdk::FakeAdNetwork> second = std::make_shared<sdk::FakeAdNetwork>();
  // Members are built in declaration order, so both networks must stay declared above the client
  // that receives them.
  std::shared_ptr<OrlaventClientAdmobAdaptor> client =
      std::make_shared<OrlaventClientAdmobAdaptor>(first, second);
  Host* host = nullptr;
};

TEST_F(MediationTest, LoadsAskedBeforeTheFirstNetworkIsReadyRunWhenItIs) {
  client->initialize();
  client->ShowBanner(0, BannerPosition::Bottom);
  client->LoadInterstitial();
  client->LoadRewardVideo();
  // Neither a request nor a banner view may reach the network before it is ready; all three calls
  // are only remembered.
  EXPECT_TRUE(first->loadLog().empty());
  EXPECT_TRUE(first->banners().empty());

  onWorkerThread([&] { first->becomeReady(); });
  using Entry = std::pair<AdFormat, std::string>;
  // The log is compared in order, so the interstitial must be requested before the video.
  EXPECT_EQ(first->loadLog(), (std::vector<Entry>{{AdFormat::Interstitial, "first-interstitial-unit"},
                                                  {AdFormat::Rewarded, "first-rewarded-unit"}}));
  ASSERT_EQ(first->banners().size(), 1u);
  EXPECT_EQ(firstBanner()->unitId(), "first-banner-unit");
  EXPECT_EQ(firstBanner()->loads(), 1);
  // No size was chosen, so this also fixes the default: an adaptive banner.
  EXPECT_TRUE(firstBanner()->size().adaptive);

  // Once ready, a load goes out at once, and not while one ad is held.
  first->fill(AdFormat::Interstitial);
  // The filled interstitial is still held, so this call sends nothing and the pending count stays
  // at 0.
  client->LoadInterstitial();
  EXPECT_EQ(first->pendingCount(AdFormat::Interstitial), 0u);
}

TEST_F(MediationTest, AdUnitIdsComeFromTheSettings) {
  app::Settings::global().setString(OrlaventClientAdmobAdaptor::kInterstitialUnitSetting,
                                    "unit-from-settings");
  // Unit ids are read while the client is being built. The setting is gone before the load is
  // made, yet the load still uses it, so a change to the settings later does not reach an existing
  // client.
  auto configured = std::make_shared<OrlaventClientAdmobAdaptor>(first, second);
  app::Settings::global().remove(OrlaventClientAdmobAdaptor::kInterstitialUnitSetting);
  configured->setMonBeheviour(host);
  configured->initialize();
  first->becomeReady();
  configured->LoadInterstitial();
  ASSERT_EQ(first->loadLog().size(), 1u);
  EXPECT_EQ(first->loadLog()[0].second, "unit-from-settings");
}

TEST_F(MediationTest, FailedLoadsAreRetriedAfterGrowingDelaysOnTheMainThread) {
  start();
  first->fill(AdFormat::Rewarded);
  // The wait doubles with each failure in a row and stops growing at 64 s: failure 1 waits 2 s,
  // failure 5 waits 32 s, and failures 6 and 7 both wait 64 s.
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (double delay : expected) {
    SCOPED_TRACE(delay);
    onWorkerThread([&] { first->fail(AdFormat::Interstitial); });
    world.frames(1);  // the retry's routine starts on the host in this frame
    // The two checks close in on the delay from both sides. For a 4 s wait, nothing is pending at
    // 3.9 s and one request is pending by 4.1 s.
    world.seconds(delay - 0.1);
    EXPECT_EQ(first->pendingCount(AdFormat::Interstitial), 0u);
    world.seconds(0.2);
    EXPECT_EQ(first->pendingCount(AdFormat::Interstitial), 1u);
  }
  // One success starts the count again.
  first->fill(AdFormat::Interstitial);
  onWorkerThread([&] { client->interstitial()->closed.raise(); });
  ASSERT_EQ(first->pendingCount(AdFormat::Interstitial), 1u) << "a closed ad is replaced at once";
  // The fill above reset the failure count, so this failure waits 2 s again. Had the count carried
  // on, the wait would be 64 s and the check after 2.1 s would find nothing.
  onWorkerThread([&] { first->fail(AdFormat::Interstitial); });
  world.frames(1);
  world.seconds(2.1);
  EXPECT_EQ(first->pendingCount(AdFormat::Interstitial), 1u);
}

TEST_F(MediationTest, AnInterstitialWithNoFillFailsCleanly) {
  core::LogCapture log;
  // The facade builds its client through this hook, so the test can watch the facade's static
  // flags and the client behind it together. InitAds starts the client and asks for the loads,
  // which is why start() is not called.
  ControlAds::CreateClient = [this] { return client; };
  ControlAds::InitAds(host);
  onWorkerThread([&] { first->becomeReady(); });
  onWorkerThread([&] { first->fail(AdFormat::Interstitial); });
  EXPECT_TRUE(log.contains("InterFailed"));
  EXPECT_FALSE(client->IsInterstitialLoaded(0));
  EXPECT_FALSE(ControlAds::admob_full_ok);
  // With nothing loaded, the show must leave no trace: the counter, the analytics event and the
  // pause flag may change only for an ad that really appears.
  ControlAds::ShowInterstitial();
  EXPECT_EQ(GameConfig::GetFulladCnt(), 0);
  EXPECT_EQ(world.analytics->count("FullAdsShow"), 0u);
  EXPECT_FALSE(ControlAds::applicationPauseByAd);
  EXPECT_FALSE(client->ShowInterstitial(0));
}

TEST_F(MediationTest, TheSecondNetworkStartsEightSecondsLaterAndKeepsBackupsLoaded) {
  app::Settings::global().setString(OrlaventClientAdmobAdaptor::kSecondSdkKeySetting, "key-from-settings");
  // The key is read at construction, so the fixture's client has to be replaced while the setting
  // is present. The new one has no host yet and needs its own.
  client = std::make_shared<OrlaventClientAdmobAdaptor>(first, second);
  app::Settings::global().remove(OrlaventClientAdmobAdaptor::kSecondSdkKeySetting);
  client->setMonBeheviour(host);
  start();
  // Nothing has started at 7.9 s; by 8.2 s the second network must have been initialized with the
  // key.
  world.seconds(7.9);
  EXPECT_FALSE(second->initialized());
  world.seconds(0.3);
  ASSERT_TRUE(second->initialized());
  EXPECT_EQ(second->sdkKey(), "key-from-settings");
  onWorkerThread([&] { second->becomeReady(); });
  using Entry = std::pair<AdFormat, std::string>;
  EXPECT_EQ(second->loadLog(), (std::vector<Entry>{{AdFormat::Interstitial, "0000000000000002"},
                                                   {AdFormat::Rewarded, "0000000000000003"}}));

  auto full = second->fill(AdFormat::Interstitial);
  // One fill sets two flags, the client's own and the facade's static one. The first network's
  // interstitial is still pending, so the answers below come from the backup alone.
  EXPECT_TRUE(client->alFullIsReady);
  EXPECT_TRUE(ControlAds::applovin_full_ok);
  EXPECT_TRUE(client->IsInterstitialLoaded(0));
  EXPECT_TRUE(client->ShowInterstitial(0));
  EXPECT_EQ(full->shows(), 1);
  // The flag drops when the ad is shown, not when it closes, so a spent ad is never counted as
  // ready while it is on screen.
  EXPECT_FALSE(client->alFullIsReady);
  // Hidden: loaded again at once, and reported as the first network's close is.
  int dismissals = 0;
  client->interadListener->OnDismiss += [&](const IAdListener*, const AdEventArgs&) { ++dismissals; };
  onWorkerThread([&] { full->closed.raise(); });
  EXPECT_EQ(second->pendingCount(AdFormat::Interstitial), 1u);
  EXPECT_EQ(dismissals, 1);
}

TEST_F(MediationTest, AnInterstitialThatClosesOrFailsToShowIsReportedAsDismissedOnEitherNetwork) {
  start();
  startSecond();
  struct Case {
    const char* what;
    bool firstNetwork;
    bool fails;
  };
  // Every pairing of network and ending is covered, because a caller waiting for OnDismiss would
  // wait forever if one of them stayed silent.
  const Case cases[] = {{"first network, closed", true, false},
                        {"first network, failed to show", true, true},
                        {"second network, closed", false, false},
                        {"second network, failed to show", false, true}};
  int dismissals = 0;
  client->interadListener->OnDismiss += [&](const IAdListener*, const AdEventArgs&) { ++dismissals; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sdk::FakeAdNetwork& network = c.firstNetwork ? *first : *second;
    dismissals = 0;
    // One request is pending before the fill. The fill takes it to 0 and the replacement brings it
    // back to 1, so an equal count at the end means exactly one reload.
    const std::size_t loadsBefore = network.pendingCount(AdFormat::Interstitial);
    auto full = network.fill(AdFormat::Interstitial);
    // In the second network's cases the first network has only a pending request, so the show
    // falls through to the backup.
    ASSERT_TRUE(client->ShowInterstitial(0));
    ASSERT_EQ(full->shows(), 1);
    onWorkerThread([&] {
      if (c.fails) {
        full->failedToShow.raise(sdk::AdError{1, "expired"});
      } else {
        full->opened.raise();
        full->closed.raise();
      }
    });
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(network.pendingCount(AdFormat::Interstitial), loadsBefore) << "loaded again at once";
    // The replacement has been requested but not filled, and the other network holds nothing
    // either.
    EXPECT_FALSE(client->IsInterstitialLoaded(0));
  }
}

TEST_F(MediationTest, TheFirstNetworkIsShownFirstAndTheBackupStaysReady) {
  start();
  startSecond();
  auto mine = first->fill(AdFormat::Interstitial);
  auto backup = second->fill(AdFormat::Interstitial);
  // Both networks hold an interstitial, so this shows the preference. The backup is neither shown
  // nor marked as used.
  EXPECT_TRUE(client->ShowInterstitial(0));
  EXPECT_EQ(mine->shows(), 1);
  EXPECT_EQ(backup->shows(), 0);
  EXPECT_TRUE(client->alFullIsReady);

  auto video = first->fill(AdFormat::Rewarded);
  auto backupVideo = second->fill(AdFormat::Rewarded);
  EXPECT_TRUE(client->ShowRewardAd());
  EXPECT_EQ(video->shows(), 1);
  EXPECT_TRUE(client->ShowRewardAd()) << "the first network's video is spent; the backup shows";
  EXPECT_EQ(backupVideo->shows(), 1);
  // Both videos are spent, and neither has closed, so no replacement has been requested; a third
  // show has nothing left.
  EXPECT_FALSE(client->ShowRewardAd());
}

TEST_F(MediationTest, ThreeBannerFailuresWhileAdsApplySwitchTheBannerToTheSecondNetwork) {
  start();
  auto banner = firstBanner();
  ASSERT_NE(banner, nullptr);
  onWorkerThread([&] { banner->loadFailed.raise(sdk::AdError{3, "no fill"}); });
  onWorkerThread([&] { banner->loadFailed.raise(sdk::AdError{3, "no fill"}); });
  // A successful load between the failures does not clear their count. The sequence fail, fail,
  // load, fail therefore still reaches three and switches the banner.
  onWorkerThread([&] { banner->loaded.raise(); });
  EXPECT_TRUE(client->IsBannerLoaded());
  EXPECT_TRUE(second->banners().empty());
  onWorkerThread([&] { banner->loadFailed.raise(sdk::AdError{3, "no fill"}); });
  // The last failure also withdraws the loaded state, which stays false until the backup view
  // reports its own load.
  EXPECT_FALSE(client->IsBannerLoaded());
  ASSERT_EQ(second->banners().size(), 1u);
  auto backup = second->banners()[0];
  EXPECT_EQ(backup->unitId(), "0000000000000001");
  EXPECT_EQ(backup->loads(), 1);
  EXPECT_TRUE(OrlaventClientAdmobAdaptor::useapplovinbanner);

  // The second network's banner hides the first one's view and shows itself.
  onWorkerThread([&] { backup->loaded.raise(); });
  EXPECT_FALSE(banner->visible());
  EXPECT_TRUE(backup->visible());
  EXPECT_TRUE(client->IsBannerLoaded());
  // From now on the banner is the second network's.
  const int moves = banner->moves();
  client->ShowBanner(0, BannerPosition::Bottom);
  EXPECT_EQ(banner->moves(), moves);
  client->SetBannerVisibility(false);
  EXPECT_FALSE(backup->visible());
}

TEST_F(MediationTest, BannerFailuresBeforeAdsApplyKeepRetryingTheFirstNetwork) {
  // With this level the ads do not apply yet, so three failures must not bring in the second
  // network. The value is global and is put back to 0 further down.
  GameConfig::after_level = 100;
  start();
  auto banner = firstBanner();
  for (int i = 0; i < 3; ++i) onWorkerThread([&] { banner->loadFailed.raise(sdk::AdError{3, "no fill"}); });
  EXPECT_TRUE(second->banners().empty());
  world.frames(1);
  // The reloads are due after 6 s. At about 5.8 s only the original load has been made; by about
  // 6.1 s the three retries have joined it, giving 1 + 3 = 4.
  world.seconds(5.8);
  EXPECT_EQ(banner->loads(), 1);
  world.seconds(0.3);
  EXPECT_EQ(banner->loads(), 4) << "each failure asked for one reload after 6 s";
  GameConfig::after_level = 0;
  // The three earlier failures still count, so once ads apply a single further failure is enough
  // to switch.
  onWorkerThread([&] { banner->loadFailed.raise(sdk::AdError{3, "no fill"}); });
  EXPECT_EQ(second->banners().size(), 1u);
}

TEST_F(MediationTest, AHideBeforeTheFirstBannerLoadKeepsItHidden) {
  start();
  auto banner = firstBanner();
  // No load has finished, so the hide is remembered in needHideAfterLoaded. The first loaded event
  // carries it out and clears the flag, after which showing and hiding act directly.
  client->SetBannerVisibility(false);
  onWorkerThread([&] { banner->loaded.raise(); });
  EXPECT_FALSE(banner->visible());
  EXPECT_FALSE(client->needHideAfterLoaded);
  client->SetBannerVisibility(true);
  EXPECT_TRUE(banner->visible());
  client->SetBannerVisibility(false);
  EXPECT_FALSE(banner->visible()) << "after the first load a hide is at once";
  // A refresh does not show it again by itself.
  onWorkerThread([&] { banner->loaded.raise(); });
  EXPECT_FALSE(banner->visible());
}

TEST_F(MediationTest, ARewardedVideoReportsShowRewardAndCloseAndIsReplaced) {
  start();
  std::vector<std::string> events;
  // Builds a handler that appends its name. The name is copied into the handler, while the vector
  // is shared by reference and must outlive every raise.
  auto note = [&events](const char* name) {
    return [&events, name](const IAdListener*, const AdEventArgs&) { events.push_back(name); };
  };
  client->rewardListener->OnShow += note("show");
  client->rewardListener->OnFinishWithReward += note("reward");
  client->rewardListener->OnDismiss += note("dismiss");
  auto video = first->fill(AdFormat::Rewarded);
  EXPECT_TRUE(ControlAds::admob_video_ok);
  ASSERT_TRUE(client->ShowRewardAd());
  // The three events come one after another from a single worker and the vector is read after it
  // has finished, so no lock is needed.
  onWorkerThread([&] {
    video->opened.raise();
    video->rewardEarned.raise();
    video->closed.raise();
  });
  EXPECT_EQ(events, (std::vector<std::string>{"show", "reward", "dismiss"}));
  // Closing asks for a replacement, but the client reports no video until that request is filled.
  EXPECT_EQ(first->pendingCount(AdFormat::Rewarded), 1u);
  EXPECT_FALSE(client->IsRewardLoaded());
}

TEST_F(MediationTest, AVideoThatFailsToShowIsReportedAsDismissedOnEitherNetwork) {
  start();
  startSecond();
  int dismissals = 0;
  client->rewardListener->OnDismiss += [&](const IAdListener*, const AdEventArgs&) { ++dismissals; };
  // The first pass leaves the first network with only a pending request, so in the second pass the
  // show has to use the backup video.
  for (sdk::FakeAdNetwork* network : {first.get(), second.get()}) {
    SCOPED_TRACE(network == first.get() ? "first network" : "second network");
    dismissals = 0;
    const std::size_t loadsBefore = network->pendingCount(AdFormat::Rewarded);
    auto video = network->fill(AdFormat::Rewarded);
    ASSERT_TRUE(client->ShowRewardAd());
    ASSERT_EQ(video->shows(), 1);
    onWorkerThread([&] { video->failedToShow.raise(sdk::AdError{1, "expired"}); });
    EXPECT_EQ(dismissals, 1);
    EXPECT_EQ(network->pendingCount(AdFormat::Rewarded), loadsBefore) << "loaded again at once";
  }
}

TEST_F(MediationTest, PaidImpressionsReachAttributionAndTheRevenueAnalytics) {
  start();
  startSecond();
  auto full = first->fill(AdFormat::Interstitial);
  auto video = second->fill(AdFormat::Rewarded);
  onWorkerThread([&] {
    // Amounts are in millionths: 1500000 becomes 1.5 and 250000 becomes 0.25. The last argument
    // names the network that served the ad; it is dropped for the first network, whose source is
    // fixed, and used as ad_source for the second.
    full->paid.raise(sdk::AdValue{1500000, "EUR", "ignored"});
    video->paid.raise(sdk::AdValue{250000, "USD", "SomeNetwork"});
  });
  EXPECT_EQ(
      world.attribution->revenues(),
      (std::vector<sdk::AdRevenueRecord>{{"admob_sdk", 1.5, "EUR"}, {"applovin_max_sdk", 0.25, "USD"}}));
  using P = sdk::AnalyticsParameter;
  // Events and their parameters are compared in order, so reordering either breaks the test.
  // Neither ad was shown: the paid event alone triggers the reports.
  EXPECT_EQ(world.revenue->events(),
            (std::vector<sdk::RecordedEvent>{
                {"ad_impression",
                 {P{"ad_platform", std::string("AdmobMedia")}, P{"ad_source", std::string("AdmobMedia")},
                  P{"ad_unit_name", std::string("full")}, P{"ad_format", std::string("full")},
                  P{"currency", std::string("EUR")}, P{"value", 1.5}}},
                {"ad_impression",
                 {P{"ad_platform", std::string("MaxMedia")}, P{"ad_source", std::string("SomeNetwork")},
                  P{"ad_unit_name", std::string("video")}, P{"ad_format", std::string("video")},
                  P{"currency", std::string("USD")}, P{"value", 0.25}}}}));
  EXPECT_TRUE(world.analytics->events().empty()) << "the first analytics service gets no revenue";
}

TEST_F(MediationTest, TheWholeStackHandsTheRewardOverOnceOnTheMainThread) {
  auto screens = std::make_shared<RecordingScreens>(world.mainThread);
  ControlAds::SetRewardScreens(screens);
  ControlAds::CreateClient = [this] { return client; };
  ControlAds::InitAds(host);
  onWorkerThread([&] { first->becomeReady(); });
  // ShowRewardVideo is an instance method, so the facade also has to exist as a component; the
  // loading side is static and was started by InitAds.
  ControlAds* ads = GameObject::create("ControlAds")->addComponent<ControlAds>();
  auto video = first->fill(AdFormat::Rewarded);
  ads->ShowRewardVideo(RewardRequestSource::CanvasGameReward);
  ASSERT_EQ(video->shows(), 1);
  onWorkerThread([&] {
    video->opened.raise();
    video->rewardEarned.raise();
    video->closed.raise();
  });
  // The reward was earned on the worker, yet no screen has heard of it. It waits for a frame, and
  // then arrives once even though a close followed it.
  EXPECT_TRUE(screens->rewards().empty());
  world.frames(2);
  EXPECT_EQ(screens->rewards(), std::vector<std::string>{"Play"});
  EXPECT_TRUE(screens->allOnMainThread());
}

TEST_F(MediationTest, LateCallbacksAfterTheClientWentDoNothing) {
  start();
  auto full = first->fill(AdFormat::Interstitial);
  auto banner = firstBanner();
  // This drops the client while the network, the ad and the banner live on. Their handlers are
  // still subscribed, so each must cope with a client that no longer exists.
  client.reset();
  onWorkerThread([&] {
    full->closed.raise();
    full->paid.raise(sdk::AdValue{1000, "USD", ""});
    banner->loadFailed.raise(sdk::AdError{3, "no fill"});
    // The video request was made by the client before it went, so this delivers a load answer with
    // nobody left to keep the ad.
    first->fill(AdFormat::Rewarded);
  });
  world.frames(2);
  // The original request was used up by the fill, so any pending interstitial here could only come
  // from a reload.
  EXPECT_EQ(first->pendingCount(AdFormat::Interstitial), 0u) << "no reload for a client that is gone";
  EXPECT_EQ(world.attribution->revenues().size(), 1u) << "an impression that was paid is still reported";
}

TEST_F(MediationTest, InitializeWithoutAHostIsRefused) {
  core::LogCapture log;
  // The fixture's client already has a host, so a fresh one is needed. The refusal must come
  // before the network is touched and must leave isInitialed false.
  auto orphan = std::make_shared<OrlaventClientAdmobAdaptor>(first, second);
  orphan->initialize();
  EXPECT_TRUE(log.contains(core::LogLevel::Error, "setMonBeheviour"));
  EXPECT_FALSE(first->initialized());
  EXPECT_FALSE(orphan->isInitialed);
}

TEST_F(MediationTest, CleanUpReleasesTheFirstNetworksAdsAndTheNativeClient) {
  auto native = std::make_shared<ScriptedClient>();
  // The optional third argument is a further client that CleanUp passes the call on to. Passing it
  // means rebuilding the client and setting its host again.
  client = std::make_shared<OrlaventClientAdmobAdaptor>(first, second, native);
  client->setMonBeheviour(host);
  start();
  auto full = first->fill(AdFormat::Interstitial);
  first->fill(AdFormat::Rewarded);
  client->CleanUp();
  // The test's own reference keeps the ad alive, so it can be asked whether it was destroyed after
  // the client has dropped it.
  EXPECT_TRUE(full->destroyed());
  EXPECT_TRUE(first->banners()[0]->destroyed());
  EXPECT_EQ(client->interstitial(), nullptr);
  EXPECT_EQ(client->rewardedAd(), nullptr);
  EXPECT_EQ(native->cleanUps, 1);
}

// ---- the client's less travelled paths ----

// Counts the raises of listener events, by name.
struct EventCounts {
  std::map<std::string, int> counts;
  // Handlers may run on a worker while the test thread reads, so both the increment and the lookup
  // take this lock.
  std::mutex mutex;
  // The returned handler keeps a pointer to this object, which must therefore outlive every raise
  // of the event it is added to.
  AdEvent::Handler note(const char* name) {
    return [this, name](const IAdListener*, const AdEventArgs&) {
      std::lock_guard lock(mutex);
      ++counts[name];
    };
  }
  int operator[](const std::string& name) {
    std::lock_guard lock(mutex);
    // Looking up a name that was never raised inserts it with 0, so expecting no events needs no
    // special case.
    return counts[name];
  }
};

TEST_F(MediationTest, BannerSizesPositionsAndTheLateSizeWarning) {
  struct Case {
    BannerSize size;
    sdk::BannerSize expected;
  };
  const Case cases[] = {
      {BannerSize::Banner_Height_Adaptive, {0, 50, true}},
      {BannerSize::Banner_Height_90, {0, 90, false}},
      {BannerSize::Banner_Height_50, {0, 50, false}},
      {BannerSize::Banner_Smart, {320, 50, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.size));
    // A capture for each case keeps the deliberate error at the end of one pass from failing the
    // next pass's check that no error was logged.
    core::LogCapture log;
    // Each size needs its own network and client, because the size is fixed before initialize()
    // and the checks count the views made on that network.
    first = std::make_shared<sdk::FakeAdNetwork>();
    client = std::make_shared<OrlaventClientAdmobAdaptor>(first, second);
    client->setMonBeheviour(host);
    client->SetPreferedBannerSize(c.size);
    client->initialize();
    // The order is the reverse of start(): the network is already ready, so ShowBanner creates the
    // view inside the call.
    onWorkerThread([&] { first->becomeReady(); });
    client->ShowBanner(0, BannerPosition::Top);
    ASSERT_EQ(first->banners().size(), 1u) << "made at once once the network is ready";
    auto banner = firstBanner();
    EXPECT_EQ(banner->size().width, c.expected.width);
    EXPECT_EQ(banner->size().height, c.expected.height);
    EXPECT_EQ(banner->size().adaptive, c.expected.adaptive);
    EXPECT_EQ(banner->placement(), sdk::BannerPlacement::Top);
    EXPECT_FALSE(log.contains(core::LogLevel::Error, "SetPreferedBannerSize"));
    // A change of position moves the existing view; no second one is made, here or by the next
    // ShowBanner.
    client->ForceUpdateBannerPosition(BannerPosition::Bottom);
    EXPECT_EQ(banner->placement(), sdk::BannerPlacement::Bottom);
    client->ShowBanner(0, BannerPosition::Bottom);
    EXPECT_EQ(first->banners().size(), 1u) << "one view, shown again";
    client->SetPreferedBannerSize(BannerSize::Banner_Height_90);
    EXPECT_TRUE(log.contains(core::LogLevel::Error,
                             "SetPreferedBannerSize should called before OrlaventClient.initialize()"));
  }
}

// A network whose loads throw while its start-up callback runs.
class ThrowingNetwork final : public sdk::IAdNetwork {
 public:
  // Wraps a fake so that its counters stay usable. Start-up and banner creation are passed through
  // unchanged, and only loads can be made to throw.
  explicit ThrowingNetwork(std::shared_ptr<sdk::FakeAdNetwork> inner) : inner_(std::move(inner)) {}
  void initialize(const std::string& key, std::function<void()> onReady) override {
    inner_->initialize(key, std::move(onReady));
  }
  void load(sdk::AdFormat format, const std::string& unit, sdk::AdLoadCallback done) override {
    if (throwing) throw std::runtime_error("the SDK refused the request");
    inner_->load(format, unit, std::move(done));
  }
  std::shared_ptr<sdk::IBannerView> createBanner(const std::string& unit, sdk::BannerSize size,
                                                 sdk::BannerPlacement placement) override {
    return inner_->createBanner(unit, size, placement);
  }
  // Loads can run on the worker that raises the ready callback while the test thread clears this
  // flag, hence the atomic.
  std::atomic<bool> throwing{true};

 private:
  std::shared_ptr<sdk::FakeAdNetwork> inner_;
};

TEST_F(MediationTest, AReadyCallbackThatFailsIsLoggedAndLaterLoadsStillWork) {
  auto throwing = std::make_shared<ThrowingNetwork>(first);
  client = std::make_shared<OrlaventClientAdmobAdaptor>(throwing, second);
  client->setMonBeheviour(host);
  core::LogCapture log;
  client->initialize();
  // This load is held until the network is ready, so it throws inside the ready callback on the
  // worker. An exception leaving a plain thread's function would end the process, so the client
  // has to catch it.
  client->LoadInterstitial();
  onWorkerThread([&] { first->becomeReady(); });
  EXPECT_TRUE(log.contains(core::LogLevel::Error, "<Admob Mediation>: Error occoured when initial admob"));
  EXPECT_TRUE(log.contains(core::LogLevel::Error, "the SDK refused the request"));
  // Start-up counts as finished even though the held load threw. Later loads depend on this: the
  // video request below goes out at once instead of waiting for another ready callback.
  EXPECT_TRUE(client->admobInitialFinished);
  throwing->throwing = false;
  client->LoadRewardVideo();
  EXPECT_EQ(first->pendingCount(AdFormat::Rewarded), 1u);
}

TEST_F(MediationTest, RoutineFormsAnswerThePlainQueryAfterOneFrame) {
  start();
  first->fill(AdFormat::Interstitial);
  std::vector<std::string> answers;
  auto note = [&answers](const char* name) {
    return [&answers, name](bool b) { answers.push_back(std::string(name) + (b ? " yes" : " no")); };
  };
  // The routines start in this order on one host, and the answers are expected in the same order.
  // Only an interstitial is filled, so its query and its show are the only ones to say yes.
  host->startRoutine(client->IsBannerLoadedCo(note("banner")));
  host->startRoutine(client->IsInterstitialLoadedCo(0, note("interstitial")));
  host->startRoutine(client->IsRewardLoadedCo(note("video")));
  host->startRoutine(client->ShowRewardAdCo(note("show video")));
  host->startRoutine(client->ShowInterstitialCo(0, note("show interstitial")));
  // The callback may be null, in which case the result is simply not delivered.
  host->startRoutine(client->ShowInterstitialCo(0, nullptr));
  EXPECT_TRUE(answers.empty());
  world.frames(2);
  EXPECT_EQ(answers, (std::vector<std::string>{"banner no", "interstitial yes", "video no", "show video no",
                                               "show interstitial yes"}));
  EXPECT_EQ(client->interstitial()->canShowAd(), false) << "the routine's show was a real one";
}

TEST_F(MediationTest, BannerClicksAndPaidImpressionsAreReported) {
  start();
  EventCounts events;
  // Only the click needs a listener count; the paid impression is checked through the revenue
  // event it creates.
  client->bannerListener->OnClick += events.note("click");
  auto banner = firstBanner();
  onWorkerThread([&] {
    banner->clicked.raise();
    banner->paid.raise(sdk::AdValue{500000, "USD", ""});
  });
  EXPECT_EQ(events["click"], 1);
  ASSERT_EQ(world.revenue->events().size(), 1u);
  EXPECT_EQ(world.revenue->events()[0].parameters[2], (sdk::AnalyticsParameter{"ad_unit_name", std::string("banner")}));
}

TEST_F(MediationTest, TheSecondNetworksBannerHidesLateFailsAndShowsAgain) {
  start();
  auto banner = firstBanner();
  // This happens well before the second network's delayed start, so the backup view does not
  // depend on that network having been initialized.
  for (int i = 0; i < 3; ++i) onWorkerThread([&] { banner->loadFailed.raise(sdk::AdError{3, "no fill"}); });
  ASSERT_EQ(second->banners().size(), 1u);
  auto backup = second->banners()[0];
  EventCounts events;
  client->bannerListener->OnSuccess += events.note("success");
  client->bannerListener->OnFailure += events.note("failure");
  core::LogCapture log;
  // Hidden before its first load: it stays hidden when the load comes.
  client->SetBannerVisibility(false);
  EXPECT_TRUE(log.contains("<Admob Applovin> delay hide applovin banner"));
  EXPECT_TRUE(client->needHideAfterLoaded);
  onWorkerThread([&] { backup->loaded.raise(); });
  EXPECT_FALSE(backup->visible());
  EXPECT_TRUE(log.contains("<Admob Applovin> call applovin hide banner after loaded"));
  EXPECT_EQ(events["success"], 1);
  client->SetBannerVisibility(true);
  EXPECT_TRUE(backup->visible());
  // A failed refresh: not loaded, reported.
  onWorkerThread([&] { backup->loadFailed.raise(sdk::AdError{2, "timeout"}); });
  // After a good load, a failed refresh takes the loaded state away again and raises OnFailure,
  // unlike this network's interstitials and videos.
  EXPECT_FALSE(client->IsBannerLoaded());
  EXPECT_EQ(events["failure"], 1);
  EXPECT_TRUE(log.contains("<Admob Applovin>: Banner failed to display with error code: timeout"));
}

TEST_F(MediationTest, TheSecondNetworksFailedLoadsAreRetriedWithoutAListenerEvent) {
  start();
  startSecond();
  EventCounts events;
  client->interadListener->OnFailure += events.note("interstitial failure");
  client->rewardListener->OnFailure += events.note("video failure");
  core::LogCapture log;
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded}) {
    SCOPED_TRACE(format == AdFormat::Interstitial ? "interstitial" : "video");
    // Each kind keeps its own failure count, so the video starts again at 2 s after the
    // interstitial has reached 4 s. Both counts end at 2.
    for (double delay : {2.0, 4.0}) {
      onWorkerThread([&] { second->fail(format); });
      world.frames(1);
      world.seconds(delay - 0.1);
      EXPECT_EQ(second->pendingCount(format), 0u);
      world.seconds(0.2);
      EXPECT_EQ(second->pendingCount(format), 1u);
    }
  }
  // The first network is there to report failures to listeners; a failed backup load leaves only a
  // log line and its retry.
  EXPECT_EQ(events["interstitial failure"], 0);
  EXPECT_EQ(events["video failure"], 0);
  EXPECT_EQ(log.count("<Admob Applovin>Video failed"), 2u);
  EXPECT_EQ(client->alFullRetryAttempt, 2);
  EXPECT_EQ(client->alVideoRetryAttempt, 2);
}

TEST_F(MediationTest, TheSecondNetworksVideoRewardsAndClosesWithoutAShowReport) {
  start();
  startSecond();
  EventCounts events;
  // Pointers to the listener's event members let one loop subscribe all three, each counted under
  // its own name.
  for (auto [event, name] : {std::pair{&IRewardVideoAdListener::OnShow, "show"},
                             std::pair{&IRewardVideoAdListener::OnFinishWithReward, "reward"},
                             std::pair{&IRewardVideoAdListener::OnDismiss, "dismiss"}})
    ((*client->rewardListener).*event) += events.note(name);
  auto video = second->fill(AdFormat::Rewarded);
  ASSERT_TRUE(client->ShowRewardAd());
  onWorkerThread([&] {
    video->opened.raise();
    video->rewardEarned.raise();
    video->closed.raise();
  });
  // Opening the second network's video raises no OnShow, whereas the first network's does. Code
  // that relies on OnShow will not hear of a backup video.
  EXPECT_EQ(events["show"], 0);
  EXPECT_EQ(events["reward"], 1);
  EXPECT_EQ(events["dismiss"], 1);
  EXPECT_FALSE(client->alVideoIsReady);
  EXPECT_EQ(second->pendingCount(AdFormat::Rewarded), 1u);
}

TEST_F(MediationTest, TheHandlersNothingSubscribesDoWhatTheLiveOnesDo) {
  start();
  EventCounts events;
  client->interadListener->OnSuccess += events.note("interstitial success");
  client->interadListener->OnFailure += events.note("interstitial failure");
  client->interadListener->OnClick += events.note("interstitial click");
  client->rewardListener->OnSuccess += events.note("video success");
  client->rewardListener->OnFailure += events.note("video failure");
  client->rewardListener->OnFinishWithReward += events.note("video reward");
  client->rewardListener->OnClick += events.note("video click");
  struct Case {
    const char* what;
    // Each handler is called through a member pointer, which works because they all take no
    // arguments and return nothing.
    void (OrlaventClientAdmobAdaptor::*handler)();
    const char* event;
  };
  const Case cases[] = {
      {"InterstitialAdReadyEvent", &OrlaventClientAdmobAdaptor::InterstitialAdReadyEvent, "interstitial success"},
      {"InterstitialAdLoadFailedEvent", &OrlaventClientAdmobAdaptor::InterstitialAdLoadFailedEvent,
       "interstitial failure"},
      {"InterstitialAdClickedEvent", &OrlaventClientAdmobAdaptor::InterstitialAdClickedEvent, "interstitial click"},
      {"RewardedVideoLoadedEvent", &OrlaventClientAdmobAdaptor::RewardedVideoLoadedEvent, "video success"},
      {"RewardedVideoFailedToLoadedEvent", &OrlaventClientAdmobAdaptor::RewardedVideoFailedToLoadedEvent,
       "video failure"},
      {"RewardedAd_OnAdFailedToLoad", &OrlaventClientAdmobAdaptor::RewardedAd_OnAdFailedToLoad, "video failure"},
      {"RewardedVideoAdRewardedEvent", &OrlaventClientAdmobAdaptor::RewardedVideoAdRewardedEvent, "video reward"},
      {"RewardedVideoAdClickedEvent", &OrlaventClientAdmobAdaptor::RewardedVideoAdClickedEvent, "video click"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The count before the call is needed because two handlers raise the same "video failure"
    // event; each must add exactly one.
    const int before = events[c.event];
    onWorkerThread([&] { ((*client).*c.handler)(); });
    EXPECT_EQ(events[c.event], before + 1);
  }
  EXPECT_TRUE(ControlAds::admob_full_ok);
  EXPECT_TRUE(ControlAds::admob_video_ok);
  // One interstitial handler and two video handlers report a failed load, so the counts are 1 and
  // 2.
  EXPECT_EQ(client->interstitialRetryAttempt, 1);
  EXPECT_EQ(client->rewardedRetryAttempt, 2);
  // The failures' reloads run on the main thread after the retry delay: 2 s, then 4 s for the video.
  world.frames(1);
  world.seconds(2.1);
  EXPECT_EQ(first->pendingCount(AdFormat::Interstitial), 2u) << "the start's load and the retry";

  // The loaders of the kinds asked for before the network was ready.
  const std::size_t interstitials = first->pendingCount(AdFormat::Interstitial);
  const std::size_t videos = first->pendingCount(AdFormat::Rewarded);
  const std::size_t banners = first->banners().size();
  client->InitializeInterstitialAds();
  client->InitializeRewardedAds();
  client->InitializeBannerAds();
  EXPECT_EQ(first->pendingCount(AdFormat::Interstitial), interstitials + 1);
  EXPECT_EQ(first->pendingCount(AdFormat::Rewarded), videos + 1);
  // The banner call is only required not to lose a view; it may reuse the existing one or make
  // another.
  EXPECT_GE(first->banners().size(), banners);
}

TEST_F(MediationTest, ADelayedStepWithoutAHostDoesNothing) {
  auto orphan = std::make_shared<OrlaventClientAdmobAdaptor>(first, second);
  bool ran = false;
  // Even a delay of zero goes through the host, so without one the step is dropped and not run
  // directly. The same call on the client with a host runs it within the half second.
  orphan->TryInvoke([&ran] { ran = true; }, 0.0f);
  world.seconds(0.5);
  EXPECT_FALSE(ran);
  client->TryInvoke([&ran] { ran = true; }, 0.0f);
  world.seconds(0.5);
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace tessalo::services::testing
