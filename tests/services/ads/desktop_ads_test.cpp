// The whole desktop ad stack: the facade over the mediation client over two simulated networks,
// their callbacks on worker threads, the placeholders on screen and the reward back on the main thread.
#include <gtest/gtest.h>

#include "platform/engine/game_object.hpp"
#include "platform/sdk/simulated_ad_network.hpp"
#include "platform/ui/button.hpp"
#include "tests/services/ads/ads_world.hpp"
#include "tests/services/ads/scripted_client.hpp"

namespace tessalo::services::testing {
namespace {

using engine::GameObject;

class Host final : public engine::Component {};

class DesktopAdsTest : public ::testing::Test {
 protected:
  DesktopAdsTest() {
    sdk::SimulatedAdSettings s;
    s.latencySeconds = 0.0;
    s.adSeconds = 1.0;
    s.bannerRefreshSeconds = 0.0;
    s.networkName = "FirstNetwork";
    first = std::make_shared<sdk::SimulatedAdNetwork>(s, world.engine.mainQueue(), 1);
    s.networkName = "SecondNetwork";
    second = std::make_shared<sdk::SimulatedAdNetwork>(s, world.engine.mainQueue(), 2);
    sdk::SdkServices::setFirstAdNetwork(first);
    sdk::SdkServices::setSecondAdNetwork(second);
    ControlAds::SetRewardScreens(screens);
  }
  // Frames, letting the workers deliver between them.
  void run(double seconds) {
    const int count = static_cast<int>(seconds / kFrame) + 1;
    for (int i = 0; i < count; ++i) {
      first->waitIdle();
      second->waitIdle();
      world.frames(1);
    }
  }

  AdsWorld world;
  std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>(world.mainThread);
  std::shared_ptr<sdk::SimulatedAdNetwork> first, second;
};

TEST_F(DesktopAdsTest, AWatchedVideoPaysOnceAndAnEarlyCloseNothing) {
  Host* host = GameObject::create("Loading")->addComponent<Host>();
  GameObject::dontDestroyOnLoad(host->gameObject());
  ControlAds::InitAds(host);
  ControlAds* ads = GameObject::create("ControlAds")->addComponent<ControlAds>();
  run(0.2);
  ASSERT_TRUE(ControlAds::IsRewardLoaded());
  ASSERT_TRUE(ads->IsBannerLoaded());

  ads->ShowRewardVideo(RewardRequestSource::CanvasGameReward);
  run(0.1);
  ASSERT_NE(GameObject::find("SimulatedAd"), nullptr);
  run(1.2);
  EXPECT_EQ(GameObject::find("SimulatedAd"), nullptr);
  EXPECT_EQ(screens->count("Play"), 1);
  EXPECT_TRUE(screens->allOnMainThread());
  // The closed video was replaced at once; an early close grants nothing.
  ASSERT_TRUE(ControlAds::IsRewardLoaded());
  ads->ShowRewardVideo(RewardRequestSource::CanvasGameReward);
  run(0.1);
  GameObject* close = GameObject::find("SimulatedAd/Close");
  ASSERT_NE(close, nullptr);
  close->getComponent<ui::Button>()->press();
  run(0.2);
  EXPECT_EQ(screens->count("Play"), 1);
  EXPECT_EQ(world.analytics->count("RewardedAdsShow"), 2u);
  EXPECT_GE(world.revenue->count("ad_impression"), 2u);

  // The second network starts 8 s in and keeps a backup interstitial.
  run(8.5);
  EXPECT_TRUE(ControlAds::applovin_full_ok);
}

}  // namespace
}  // namespace tessalo::services::testing
