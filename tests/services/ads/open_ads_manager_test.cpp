// The app-open ad: one load at start, the reasons it is not shown, and the game scene activated on
// the main thread whether the ad closes or fails to show.
#include "services/ads/open_ads_manager.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/sdk/fake_ad_network.hpp"
#include "tests/services/ads/ads_world.hpp"

namespace tessalo::services::testing {
namespace {

using sdk::AdFormat;

// The fake network leaves a load pending until a test calls fill or fail, so each test decides
// when an answer arrives. Answers and ad events are mostly raised from a worker thread, while
// scene changes need frames of the world.
class OpenAdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::SdkServices::setFirstAdNetwork(network);
    // Loading this scene makes sure a main-thread queue exists; the game scene builds nothing of
    // its own.
    engine::SceneManager::registerScene("OpenAdsLoading", [] { MainThreadQueue::Ensure(); });
    engine::SceneManager::registerScene("OpenAdsGame", [] {});
  }
  // A held background load of the game scene, as the loading screen has it.
  std::shared_ptr<engine::SceneLoad> heldLoad() {
    auto load = engine::SceneManager::loadSceneAsync("OpenAdsGame");
    // With activation held, the load cannot complete until something allows it again. That makes
    // allowSceneActivation() the sign that the ad manager let the game scene go.
    load->setAllowSceneActivation(false);
    world.frames(1);
    return load;
  }
  std::shared_ptr<sdk::FakeFullScreenAd> loadOne() {
    // The request has to be pending before the worker can fill it. The ad is written on the worker
    // and read here only after onWorkerThread has returned.
    OpenAdsManager::LoadAd();
    std::shared_ptr<sdk::FakeFullScreenAd> ad;
    onWorkerThread([&] { ad = network->fill(AdFormat::AppOpen); });
    return ad;
  }

  AdsWorld world;
  std::shared_ptr<sdk::FakeAdNetwork> network = std::make_shared<sdk::FakeAdNetwork>();
  core::LogCapture log;
};

TEST_F(OpenAdsTest, LoadAsksForOneAppOpenAdWithTheConfiguredUnit) {
  // The setting is read inside LoadAd, so it can be removed straight after the call, which keeps
  // the global settings clean for other tests.
  app::Settings::global().setString("ads_first_app_open_unit", "open-unit-from-settings");
  OpenAdsManager::LoadAd();
  app::Settings::global().remove("ads_first_app_open_unit");
  using Entry = std::pair<AdFormat, std::string>;
  EXPECT_EQ(network->loadLog(), (std::vector<Entry>{{AdFormat::AppOpen, "open-unit-from-settings"}}));
  onWorkerThread([&] { network->fail(AdFormat::AppOpen, "no fill"); });
  EXPECT_TRUE(log.contains("<<OpenAds>>Failed to load the ad. (reason: no fill)"));
  EXPECT_FALSE(OpenAdsManager::IsAdAvailable());
  EXPECT_EQ(network->loadLog().size(), 1u) << "no retry";
}

TEST_F(OpenAdsTest, ReasonsNotToShow) {
  auto load = heldLoad();
  EXPECT_FALSE(OpenAdsManager::ShowAdIfAvailable(load));
  EXPECT_TRUE(log.contains("<<OpenAds>>Show ad not ready"));

  auto ad = loadOne();
  EXPECT_TRUE(log.contains("<<OpenAds>>Ad loaded"));
  ad->showable = false;
  // A refused ad is kept, not thrown away: once it is showable again, the same object is shown
  // below without another load.
  EXPECT_FALSE(OpenAdsManager::ShowAdIfAvailable(load));
  EXPECT_TRUE(log.contains("<<OpenAds>>CanShowAd false"));

  ad->showable = true;
  ASSERT_TRUE(OpenAdsManager::ShowAdIfAvailable(load));
  // Raising opened is what sets isShowingAd. While it is set, a further request is refused and the
  // ad's show count stays at 1.
  onWorkerThread([&] { ad->opened.raise(); });
  EXPECT_TRUE(OpenAdsManager::isShowingAd);
  EXPECT_FALSE(OpenAdsManager::ShowAdIfAvailable(load));
  EXPECT_TRUE(log.contains("<<OpenAds>>ad is show"));
  EXPECT_EQ(ad->shows(), 1);
  EXPECT_FALSE(load->allowSceneActivation()) << "a refusal never activates the scene";
}

TEST_F(OpenAdsTest, TheGameSceneIsActivatedOnTheMainThreadWhenTheAdGoesAway) {
  // The first pass takes an ad through opening, payment and closing; the second fails before
  // opening. Both must meet the same checks, because a player would be stuck on the loading screen
  // if either path left the scene held.
  for (bool closes : {true, false}) {
    SCOPED_TRACE(closes);
    // The previous pass ended in the game scene, so going back to the loading scene keeps the
    // final check of the active scene meaningful.
    engine::SceneManager::loadScene("OpenAdsLoading");
    world.frames(1);
    auto load = heldLoad();
    auto ad = loadOne();
    ASSERT_TRUE(OpenAdsManager::ShowAdIfAvailable(load));
    EXPECT_TRUE(log.contains("<<OpenAds>>Show ads"));
    onWorkerThread([&] {
      if (closes) {
        ad->opened.raise();
        ad->impression.raise();
        // The amount is in millionths of the currency unit: 2000000 / 1000000 gives the 2.0
        // expected in the revenue record. Only the closing pass raises it, hence one record for
        // both passes.
        ad->paid.raise(sdk::AdValue{2000000, "USD", ""});
        ad->closed.raise();
      } else {
        ad->failedToShow.raise(sdk::AdError{1, "expired"});
      }
    });
    // The ad's own state is already cleared by the callback on the worker, but the scene is still
    // held because no frame has run. One frame allows the activation, and two more let the load
    // finish.
    EXPECT_FALSE(load->allowSceneActivation());
    EXPECT_FALSE(OpenAdsManager::isShowingAd);
    EXPECT_FALSE(OpenAdsManager::IsAdAvailable());
    world.frames(1);
    EXPECT_TRUE(load->allowSceneActivation());
    world.frames(2);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(engine::SceneManager::activeScene().name, "OpenAdsGame");
  }
  EXPECT_TRUE(log.contains("<<OpenAds>>Closed app open ad"));
  EXPECT_TRUE(log.contains("<<OpenAds>>Failed to present the ad (reason: expired)"));
  EXPECT_EQ(world.attribution->revenues(), (std::vector<sdk::AdRevenueRecord>{{"admob_sdk", 2.0, "USD"}}));
  ASSERT_EQ(world.revenue->events().size(), 1u);
  // Only the third parameter is compared, so this check depends on the order in which the event's
  // parameters are built.
  EXPECT_EQ(world.revenue->events()[0].parameters[2].value,
            sdk::AnalyticsParameter::Value(std::string("open")));
}

TEST_F(OpenAdsTest, ALoadAnsweredWithNeitherAdNorErrorKeepsNothing) {
  OpenAdsManager::LoadAd();
  const auto pending = network->pendingLoads();
  ASSERT_EQ(pending.size(), 1u);
  // The pending callback is called directly because this answer, no ad and no error, is neither a
  // fill nor a failure.
  onWorkerThread([&] { pending[0].done(nullptr, std::nullopt); });
  EXPECT_TRUE(log.contains("<<OpenAds>>openad null"));
  EXPECT_FALSE(OpenAdsManager::IsAdAvailable());
  // A shown ad's opening and impression are logged.
  auto ad = loadOne();
  auto load = heldLoad();
  ASSERT_TRUE(OpenAdsManager::ShowAdIfAvailable(load));
  onWorkerThread([&] {
    ad->opened.raise();
    ad->impression.raise();
  });
  EXPECT_TRUE(log.contains("<<OpenAds>>Displayed app open ad"));
  EXPECT_TRUE(log.contains("<<OpenAds>>Recorded ad impression"));
  EXPECT_TRUE(OpenAdsManager::isShowingAd);
  // Closing ends the showing state, and the two frames let the held scene's activation run before
  // the fixture goes.
  onWorkerThread([&] { ad->closed.raise(); });
  world.frames(2);
}

TEST_F(OpenAdsTest, InstanceIsMadeOnFirstUse) {
  // Nothing in the test creates the manager beforehand, so the first call has to make it and the
  // second has to return that same object.
  OpenAdsManager* first = OpenAdsManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(OpenAdsManager::Instance(), first);
}

}  // namespace
}  // namespace tessalo::services::testing
