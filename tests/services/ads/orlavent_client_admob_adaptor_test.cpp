// The mediation client over two scripted networks: loads once the first network is ready, retries
// with growing delays, the backup network, the banner switch, visibility and revenue reports.
#include "services/ads/orlavent_client_admob_adaptor.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/sdk/fake_ad_network.hpp"
#include "tests/services/ads/ads_world.hpp"
#include "tests/services/ads/scripted_client.hpp"

namespace tessalo::services::testing {
namespace {

using engine::GameObject;
using sdk::AdFormat;

class Host final : public engine::Component {};

class MediationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = GameObject::create("Host")->addComponent<Host>();
    client->setMonBeheviour(host);
  }

  // Started and with the first network ready, as the facade leaves it.
  void start() {
    client->initialize();
    client->ShowBanner(0, BannerPosition::Bottom);
    client->LoadInterstitial();
    client->LoadRewardVideo();
    onWorkerThread([&] { first->becomeReady(); });
  }
  // Frames past the second network's start, and that network ready.
  void startSecond() {
    world.seconds(OrlaventClientAdmobAdaptor::kSecondNetworkDelay + 0.2);
    onWorkerThread([&] { second->becomeReady(); });
  }
  std::shared_ptr<sdk::FakeBannerView> firstBanner() const {
    auto banners = first->banners();
    return banners.empty() ? nullptr : banners.back();
  }

  AdsWorld world;
  std::shared_ptr<sdk::FakeAdNetwork> first = std::make_shared<sdk::FakeAdNetwork>();
  std::shared_ptr<sdk::FakeAdNetwork> second = std::make_shared<sdk::FakeAdNetwork>();
  std::shared_ptr<OrlaventClientAdmobAdaptor> client =
      std::make_shared<OrlaventClientAdmobAdaptor>(first, second);
  Host* host = nullptr;
};

TEST_F(MediationTest, LoadsAskedBeforeTheFirstNetworkIsReadyRunWhenItIs) {
  client->initialize();
  client->ShowBanner(0, BannerPosition::Bottom);
  client->LoadInterstitial();
  client->LoadRewardVideo();
  EXPECT_TRUE(first->loadLog().empty());
  EXPECT_TRUE(first->banners().empty());

  onWorkerThread([&] { first->becomeReady(); });
  using Entry = std::pair<AdFormat, std::string>;
  EXPECT_EQ(first->loadLog(), (std::vector<Entry>{{AdFormat::Interstitial, "first-interstitial-unit"},
                                                  {AdFormat::Rewarded, "first-rewarded-unit"}}));
  ASSERT_EQ(first->banners().size(), 1u);
  EXPECT_EQ(firstBanner()->unitId(), "first-banner-unit");
  EXPECT_EQ(firstBanner()->loads(), 1);
  EXPECT_TRUE(firstBanner()->size().adaptive);

  // Once ready, a load goes out at once, and not while one ad is held.
  first->fill(AdFormat::Interstitial);
  client->LoadInterstitial();
  EXPECT_EQ(first->pendingCount(AdFormat::Interstitial), 0u);
}

TEST_F(MediationTest, AdUnitIdsComeFromTheSettings) {
  app::Settings::global().setString(OrlaventClientAdmobAdaptor::kInterstitialUnitSetting,
                                    "unit-from-settings");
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
  const double expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (double delay : expected) {
    SCOPED_TRACE(delay);
    onWorkerThread([&] { first->fail(AdFormat::Interstitial); });
    world.frames(1);  // the retry's routine starts on the host in this frame
    world.seconds(delay - 0.1);
    EXPECT_EQ(first->pendingCount(AdFormat::Interstitial), 0u);
    world.seconds(0.2);
    EXPECT_EQ(first->pendingCount(AdFormat::Interstitial), 1u);
  }
  // One success starts the count again.
  first->fill(AdFormat::Interstitial);
  onWorkerThread([&] { client->interstitial()->closed.raise(); });
  ASSERT_EQ(first->pendingCount(AdFormat::Interstitial), 1u) << "a closed ad is replaced at once";
  onWorkerThread([&] { first->fail(AdFormat::Interstitial); });
  world.frames(1);
  world.seconds(2.1);
  EXPECT_EQ(first->pendingCount(AdFormat::Interstitial), 1u);
}

TEST_F(MediationTest, AnInterstitialWithNoFillFailsCleanly) {
  core::LogCapture log;
  ControlAds::CreateClient = [this] { return client; };
  ControlAds::InitAds(host);
  onWorkerThread([&] { first->becomeReady(); });
  onWorkerThread([&] { first->fail(AdFormat::Interstitial); });
  EXPECT_TRUE(log.contains("InterFailed"));
  EXPECT_FALSE(client->IsInterstitialLoaded(0));
  EXPECT_FALSE(ControlAds::admob_full_ok);
  ControlAds::ShowInterstitial();
  EXPECT_EQ(GameConfig::GetFulladCnt(), 0);
  EXPECT_EQ(world.analytics->count("FullAdsShow"), 0u);
  EXPECT_FALSE(ControlAds::applicationPauseByAd);
  EXPECT_FALSE(client->ShowInterstitial(0));
}

TEST_F(MediationTest, TheSecondNetworkStartsEightSecondsLaterAndKeepsBackupsLoaded) {
  app::Settings::global().setString(OrlaventClientAdmobAdaptor::kSecondSdkKeySetting, "key-from-settings");
  client = std::make_shared<OrlaventClientAdmobAdaptor>(first, second);
  app::Settings::global().remove(OrlaventClientAdmobAdaptor::kSecondSdkKeySetting);
  client->setMonBeheviour(host);
  start();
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
  EXPECT_TRUE(client->alFullIsReady);
  EXPECT_TRUE(ControlAds::applovin_full_ok);
  EXPECT_TRUE(client->IsInterstitialLoaded(0));
  EXPECT_TRUE(client->ShowInterstitial(0));
  EXPECT_EQ(full->shows(), 1);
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
    const std::size_t loadsBefore = network.pendingCount(AdFormat::Interstitial);
    auto full = network.fill(AdFormat::Interstitial);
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
    EXPECT_FALSE(client->IsInterstitialLoaded(0));
  }
}

TEST_F(MediationTest, TheFirstNetworkIsShownFirstAndTheBackupStaysReady) {
  start();
  startSecond();
  auto mine = first->fill(AdFormat::Interstitial);
  auto backup = second->fill(AdFormat::Interstitial);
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
  EXPECT_FALSE(client->ShowRewardAd());
}

TEST_F(MediationTest, ThreeBannerFailuresWhileAdsApplySwitchTheBannerToTheSecondNetwork) {
  start();
  auto banner = firstBanner();
  ASSERT_NE(banner, nullptr);
  onWorkerThread([&] { banner->loadFailed.raise(sdk::AdError{3, "no fill"}); });
  onWorkerThread([&] { banner->loadFailed.raise(sdk::AdError{3, "no fill"}); });
  onWorkerThread([&] { banner->loaded.raise(); });
  EXPECT_TRUE(client->IsBannerLoaded());
  EXPECT_TRUE(second->banners().empty());
  onWorkerThread([&] { banner->loadFailed.raise(sdk::AdError{3, "no fill"}); });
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
  GameConfig::after_level = 100;
  start();
  auto banner = firstBanner();
  for (int i = 0; i < 3; ++i) onWorkerThread([&] { banner->loadFailed.raise(sdk::AdError{3, "no fill"}); });
  EXPECT_TRUE(second->banners().empty());
  world.frames(1);
  world.seconds(5.8);
  EXPECT_EQ(banner->loads(), 1);
  world.seconds(0.3);
  EXPECT_EQ(banner->loads(), 4) << "each failure asked for one reload after 6 s";
  GameConfig::after_level = 0;
  onWorkerThread([&] { banner->loadFailed.raise(sdk::AdError{3, "no fill"}); });
  EXPECT_EQ(second->banners().size(), 1u);
}

TEST_F(MediationTest, AHideBeforeTheFirstBannerLoadKeepsItHidden) {
  start();
  auto banner = firstBanner();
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
  auto note = [&events](const char* name) {
    return [&events, name](const IAdListener*, const AdEventArgs&) { events.push_back(name); };
  };
  client->rewardListener->OnShow += note("show");
  client->rewardListener->OnFinishWithReward += note("reward");
  client->rewardListener->OnDismiss += note("dismiss");
  auto video = first->fill(AdFormat::Rewarded);
  EXPECT_TRUE(ControlAds::admob_video_ok);
  ASSERT_TRUE(client->ShowRewardAd());
  onWorkerThread([&] {
    video->opened.raise();
    video->rewardEarned.raise();
    video->closed.raise();
  });
  EXPECT_EQ(events, (std::vector<std::string>{"show", "reward", "dismiss"}));
  EXPECT_EQ(first->pendingCount(AdFormat::Rewarded), 1u);
  EXPECT_FALSE(client->IsRewardLoaded());
}

TEST_F(MediationTest, AVideoThatFailsToShowIsReportedAsDismissedOnEitherNetwork) {
  start();
  startSecond();
  int dismissals = 0;
  client->rewardListener->OnDismiss += [&](const IAdListener*, const AdEventArgs&) { ++dismissals; };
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
    full->paid.raise(sdk::AdValue{1500000, "EUR", "ignored"});
    video->paid.raise(sdk::AdValue{250000, "USD", "SomeNetwork"});
  });
  EXPECT_EQ(
      world.attribution->revenues(),
      (std::vector<sdk::AdRevenueRecord>{{"admob_sdk", 1.5, "EUR"}, {"applovin_max_sdk", 0.25, "USD"}}));
  using P = sdk::AnalyticsParameter;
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
  ControlAds* ads = GameObject::create("ControlAds")->addComponent<ControlAds>();
  auto video = first->fill(AdFormat::Rewarded);
  ads->ShowRewardVideo(RewardRequestSource::CanvasGameReward);
  ASSERT_EQ(video->shows(), 1);
  onWorkerThread([&] {
    video->opened.raise();
    video->rewardEarned.raise();
    video->closed.raise();
  });
  EXPECT_TRUE(screens->rewards().empty());
  world.frames(2);
  EXPECT_EQ(screens->rewards(), std::vector<std::string>{"Play"});
  EXPECT_TRUE(screens->allOnMainThread());
}

TEST_F(MediationTest, LateCallbacksAfterTheClientWentDoNothing) {
  start();
  auto full = first->fill(AdFormat::Interstitial);
  auto banner = firstBanner();
  client.reset();
  onWorkerThread([&] {
    full->closed.raise();
    full->paid.raise(sdk::AdValue{1000, "USD", ""});
    banner->loadFailed.raise(sdk::AdError{3, "no fill"});
    first->fill(AdFormat::Rewarded);
  });
  world.frames(2);
  EXPECT_EQ(first->pendingCount(AdFormat::Interstitial), 0u) << "no reload for a client that is gone";
  EXPECT_EQ(world.attribution->revenues().size(), 1u) << "an impression that was paid is still reported";
}

TEST_F(MediationTest, InitializeWithoutAHostIsRefused) {
  core::LogCapture log;
  auto orphan = std::make_shared<OrlaventClientAdmobAdaptor>(first, second);
  orphan->initialize();
  EXPECT_TRUE(log.contains(core::LogLevel::Error, "setMonBeheviour"));
  EXPECT_FALSE(first->initialized());
  EXPECT_FALSE(orphan->isInitialed);
}

TEST_F(MediationTest, CleanUpReleasesTheFirstNetworksAdsAndTheNativeClient) {
  auto native = std::make_shared<ScriptedClient>();
  client = std::make_shared<OrlaventClientAdmobAdaptor>(first, second, native);
  client->setMonBeheviour(host);
  start();
  auto full = first->fill(AdFormat::Interstitial);
  first->fill(AdFormat::Rewarded);
  client->CleanUp();
  EXPECT_TRUE(full->destroyed());
  EXPECT_TRUE(first->banners()[0]->destroyed());
  EXPECT_EQ(client->interstitial(), nullptr);
  EXPECT_EQ(client->rewardedAd(), nullptr);
  EXPECT_EQ(native->cleanUps, 1);
}

}  // namespace
}  // namespace tessalo::services::testing
