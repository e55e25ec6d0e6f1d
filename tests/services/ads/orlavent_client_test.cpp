/*
 * Tests the ad client, the JSON text that puts its ad ids in order, and the banner height.
 * DesktopNativeAdLibrary runs the posted steps and lists the calls it got, so start-up and
 * shut-down can be compared in order; StuckLibrary only queues them, which shows how long a
 * shut-down waits. The client hands work to the library's UI thread, so tests call waitIdle before
 * they read what start-up or a posted call did. Ad ids, settings and screen size are process-wide,
 * so tests that change them put them back.
 */
#include "services/ads/orlavent_client.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/android/native_ad_library.hpp"
#include "platform/app/settings.hpp"
#include "platform/engine/application.hpp"
#include "platform/core/log.hpp"
#include "services/config/game_config.hpp"

namespace tessalo::services {
namespace {

class AdPriorityConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { GameConfig::ResetSettings(); }
  void TearDown() override { GameConfig::ResetSettings(); }
};

TEST_F(AdPriorityConfigTest, IdsGoInPriorityOrderAndShortIdsAreLeftOut) {
  const std::string id10 = "1234567890";
  // One character longer than id10: the two lie on either side of the limit, where 10 characters
  // are left out and 11 are kept.
  const std::string id11 = "12345678901";
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* expected;
  };
  const Case cases[] = {
      {"built-in values: the google ids alone", [] {},
       R"({"ad":{"banner":{"type":"priority","ad":[{"type":"google","id":"local-high-banner-unit"},)"
       R"({"type":"google","id":"local-banner-unit"}]},)"
       R"("inter":{"type":"priority","ad":[{"type":"google","id":"local-high-interstitial-unit"},)"
       R"({"type":"google","id":"local-interstitial-unit"}]},)"
       R"("_rewarded":{"type":"priority","ad":[{"type":"google","id":"local-high-rewarded-unit"},)"
       R"({"type":"google","id":"local-rewarded-unit"}]}}})"},
      {"the second network first, every id 11 characters",
       [&] {
         GameConfig::admob_full_first = false;
         // Swapping the first two characters keeps the length at 11 and marks network and rank, as
         // in gH345678901. The expected text then shows the order: high before plain, and within a
         // rank the second network before google.
         GameConfig::high_admob_full_id = "gH" + id11.substr(2);
         GameConfig::full_id = "gB" + id11.substr(2);
         GameConfig::high_fb_full_id = "fH" + id11.substr(2);
         GameConfig::fb_full_id = "fB" + id11.substr(2);
         GameConfig::banner_id = GameConfig::high_admob_banner_id = id10;
         // An empty id is dropped like a short one, and a group left with no ids gives null rather
         // than an empty list.
         GameConfig::reward_id = GameConfig::high_admob_reward_id = std::string();
       },
       R"({"ad":{"banner":{"type":"priority","ad":null},)"
       R"("inter":{"type":"priority","ad":[{"type":"facebook","id":"fH345678901"},{"type":"google","id":"gH345678901"},)"
       R"({"type":"facebook","id":"fB345678901"},{"type":"google","id":"gB345678901"}]},)"
       R"("_rewarded":{"type":"priority","ad":null}}})"},
      {"an id with a quote stays valid JSON",
       [] {
         GameConfig::banner_id = R"(unit"with\quote)";
         GameConfig::high_admob_banner_id = std::nullopt;
         GameConfig::full_id = GameConfig::high_admob_full_id = std::nullopt;
         GameConfig::reward_id = GameConfig::high_admob_reward_id = std::nullopt;
       },
       R"({"ad":{"banner":{"type":"priority","ad":[{"type":"google","id":"unit\"with\\quote"}]},)"
       R"("inter":{"type":"priority","ad":null},"_rewarded":{"type":"priority","ad":null}}})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameConfig::ResetSettings();
    c.set();
    EXPECT_EQ(BuildAdPriorityConfig(), c.expected);
  }
}

// A library whose UI thread runs nothing until told to: a stuck library, or one released late.
class StuckLibrary final : public android::NativeAdLibrary, public android::UiThread {
 public:
  void initialize(const std::string&, const std::string&) override {}
  void setPreferedBannerSize(int) override {}
  void onCreate() override {}
  void onStart() override {}
  void onResume() override {}
  void onPause() override {}
  void onStop() override {}
  void onDestroy() override {}
  int getSuggestBannerAdHeight() override { return 0; }
  void onOritationChange(int) override {}
  bool showInterAd(const std::string&, int) override { return false; }
  // True here, so a false from the client can only be its default for a call that got no answer.
  bool isRewardAdLoaded() override { return true; }
  bool showReward() override { return false; }
  void loadRewardAd() override {}
  // Handing itself out as the UI thread sends the client's posted steps into the queue below,
  // where they wait for runAll.
  android::UiThread& uiThread() override { return *this; }
  void post(std::function<void()> step) override {
    std::lock_guard lock(mutex);
    steps.push_back(std::move(step));
  }
  void runAll() {
    std::deque<std::function<void()>> taken;
    {
      std::lock_guard lock(mutex);
      // The queue is emptied under the lock but the steps run after it is released, because a step
      // that posted again would otherwise lock the same mutex twice. Such a new step waits for the
      // next runAll.
      taken.swap(steps);
    }
    for (auto& s : taken) s();
  }
  std::mutex mutex;
  std::deque<std::function<void()>> steps;
};

TEST(OrlaventClientTest, StartUpAndShutDownStepsRunOnTheLibrarysUiThreadInOrder) {
  auto library = std::make_shared<android::DesktopNativeAdLibrary>();
  GameConfig::ResetSettings();
  core::LogCapture log;
  OrlaventClient client(library);
  client.initialize();
  ASSERT_TRUE(library->waitIdle());
  EXPECT_TRUE(log.contains("AdDebug"));
  EXPECT_EQ(library->adPriorityConfig(), BuildAdPriorityConfig());
  ASSERT_NE(client.bannerListener, nullptr);
  ASSERT_NE(client.interadListener, nullptr);
  ASSERT_NE(client.rewardListener, nullptr);
  client.CleanUp();
  // No waitIdle comes before this: CleanUp itself waits for the three shut-down steps. Comparing
  // the exact list also catches a repeated or misplaced call.
  EXPECT_EQ(library->calls(),
            (std::vector<std::string>{"initialize", "setPreferedBannerSize 6", "onCreate", "onStart",
                                      "onResume", "onPause", "onStop", "onDestroy"}));
  client.SetPreferedBannerSize(BannerSize::Banner_Height_50);
  EXPECT_TRUE(log.contains(core::LogLevel::Error, "SetPreferedBannerSize should called before"));
}

TEST(OrlaventClientTest, AStuckLibraryHoldsTheExitOnlyForTheBound) {
  auto library = std::make_shared<StuckLibrary>();
  core::LogCapture log;
  {
    // The inner scope destroys the client before runAll, while the test's own pointer keeps the
    // library and its queued steps alive.
    OrlaventClient client(library);
    client.initialize();
    const auto start = std::chrono::steady_clock::now();
    client.CleanUp();
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The lower limit shows that the client really waited for the steps, the upper one that it
    // gave up in time; the gap leaves room for a slow machine.
    EXPECT_GE(waited, 1.9);
    EXPECT_LT(waited, 3.0);
    EXPECT_TRUE(log.contains(core::LogLevel::Error, "did not finish its shut-down steps"));
    EXPECT_FALSE(client.IsRewardLoaded()) << "a blocking call that gets no answer gives its default";
  }
  // The steps run late, after the client is gone, without touching it.
  library->runAll();
}

TEST(OrlaventClientTest, CallsNothingReachesAnswerPlainly) {
  auto library = std::make_shared<android::DesktopNativeAdLibrary>();
  OrlaventClient client(library);
  client.initialize();
  // Captured only from here on, so the two errors counted below come from the two interstitial
  // calls and not from start-up.
  core::LogCapture log;
  EXPECT_FALSE(client.IsInterstitialLoaded(0));
  EXPECT_FALSE(client.ShowInterstitial(0));
  EXPECT_EQ(log.count("initial error"), 2u);
  EXPECT_FALSE(client.IsBannerLoaded());
  EXPECT_FALSE(client.IsRewardLoaded());
  EXPECT_FALSE(client.ShowRewardAd());
  client.LoadRewardVideo();
  client.UpdateOrientation(1);
  ASSERT_TRUE(library->waitIdle());
  const auto calls = library->calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "loadRewardAd"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "onOritationChange 1"), calls.end());
}

// 50 x 2.625 is 131.25, and the fraction is dropped.
TEST(NativeAdLibraryTest, BannerHeightIsFiftyDensityPixels) {
  EXPECT_EQ(android::bannerHeightFor(2.625), 131);  // a 1080 x 1920 phone
  EXPECT_EQ(android::bannerHeightFor(1.0), 50);
  EXPECT_EQ(android::bannerHeightFor(0.0), 0) << "not ready";

  // The desktop library: the setting's density, else the share of the window a phone's banner has.
  struct Case {
    const char* what;
    int windowHeight;
    double density;  // 0: not set
    int pixels;
  };
  // With no density set, the height is 131.25 x window height / 1920, cut to a whole number: 960
  // gives 65.625 and so 65. A set density wins over the window: at 1.0 the 1920-pixel window gives
  // 50, not 131.
  const Case cases[] = {
      {"a 1920-pixel window, as tall as the phone", 1920, 0.0, 131},
      {"the 540 x 960 desktop window", 960, 0.0, 65},
      {"a window twice the phone's height", 3840, 0.0, 262},
      {"a window without height: not ready", 0, 0.0, 0},
      {"density set to 3", 960, 3.0, 150},
      {"density set to 1", 1920, 1.0, 50},
  };
  android::DesktopNativeAdLibrary library;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Screen::setSize(540, c.windowHeight);
    if (c.density > 0.0) {
      app::Settings::global().setDouble("screen_density", c.density);
    } else {
      // Removed, not left alone: the density of an earlier row would still be in the global
      // settings.
      app::Settings::global().remove("screen_density");
    }
    EXPECT_EQ(library.getSuggestBannerAdHeight(), c.pixels);
  }
  app::Settings::global().remove("screen_density");
  engine::Screen::setSize(1080, 1920);
}

}  // namespace
}  // namespace tessalo::services
