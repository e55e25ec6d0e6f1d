/*
 * Checks the static device helpers: canvas size, touch queries, cached device facts, small lookups
 * and notification cancelling. Tests swap the functions in PlatformUtility::sources to control
 * what the device reports, then change the answer to see whether a cached value or a new one comes
 * back. Those sources, the caches, the input singleton and the service registry outlive a test, so
 * they are put back afterwards.
 */
#include "services/device/platform_utility.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/core/log.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/sdk/recording_services.hpp"
#include "platform/sdk/sdk_services.hpp"

namespace tessalo::services {
namespace {

class PlatformUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override { PlatformUtility::ResetCaches(); }
  // Some tests install sources that capture their local variables by reference. Restoring the
  // desktop sources here keeps a later lookup from calling a lambda whose variables are gone.
  void TearDown() override {
    PlatformUtility::sources = DeviceFactsSources::desktop();
    PlatformUtility::ResetCaches();
    NotificationAndroid::managerSource = {};
    sdk::SdkServices::reset();
  }
};

TEST_F(PlatformUtilityTest, CanvasSizeFollowsTheScreensAspect) {
  struct Case {
    float w, h;
    core::Vector2 size;
  };
  // One side is fixed and the other follows the aspect. For 1080 x 2400 the width is 1080 and the
  // height 1080 * 2400 / 1080 = 2400; for 1536 x 2048 the height is 1920 and the width 1920 * 1536
  // / 2048 = 1440. At exactly 16:9 both rules agree, and a zero or negative side gives a zero
  // size.
  const Case cases[] = {
      {1080, 2400, {1080, 2400}},  // taller than 16:9: 1080 wide
      {1536, 2048, {1440, 1920}},  // wider: 1920 high
      {1080, 1920, {1080, 1920}},  // exactly 16:9
      {540, 960, {1080, 1920}},   {0, 1920, {0, 0}}, {1080, 0, {0, 0}}, {-5, 10, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    const core::Vector2 s = PlatformUtility::CanvasSizeFor(c.w, c.h);
    EXPECT_NEAR(s.x, c.size.x, 0.01f);
    EXPECT_NEAR(s.y, c.size.y, 0.01f);
  }
}

TEST_F(PlatformUtilityTest, TheCachedCanvasSizeIsWorkedOutAgainWhileTheScreenHasNoArea) {
  engine::Engine engine;
  // A zero size must not be kept, or a query made before the screen is known would fix the canvas
  // at nothing. The first usable size is kept, so the later change to 1536 x 2048 has no effect.
  engine::Screen::setSize(0, 0);
  EXPECT_EQ(PlatformUtility::GetCanvasSize().x, 0.0f);
  engine::Screen::setSize(1080, 2400);
  EXPECT_NEAR(PlatformUtility::GetCanvasSize().y, 2400.0f, 0.01f);
  engine::Screen::setSize(1536, 2048);
  EXPECT_NEAR(PlatformUtility::GetCanvasSize().y, 2400.0f, 0.01f) << "worked out once";
}

TEST_F(PlatformUtilityTest, TouchQueriesReadTheFirstTouchsPhase) {
  input::Input& in = input::Input::instance();
  in.reset();
  struct Step {
    const char* what;
    std::function<void()> act;  // before the frame's input update
    bool touching, click;
  };
  const core::Vector2 at{120.0f, 340.0f};
  // The steps form one gesture and depend on their order, since each starts from the touch state
  // the previous one left. A click is reported just in the frame where the touch ends, and
  // touching is already false by then.
  const Step steps[] = {
      {"no touch", [] {}, false, false},
      {"began", [&] { in.pointerDown(at); }, true, false},
      {"resting", [] {}, true, false},
      {"moved",
       [&] {
         in.pointerMove(at + core::Vector2{5.0f, 0.0f});
       },
       true, false},
      {"just ended", [&] { in.pointerUp(at); }, false, true},
      {"gone", [] {}, false, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    // The pointer change has to come before update(), which turns it into the touch phase that the
    // queries read.
    step.act();
    in.update();
    EXPECT_EQ(PlatformUtility::IsTouching(), step.touching);
    EXPECT_EQ(PlatformUtility::IsClick(), step.click);
    const core::Vector3 p = PlatformUtility::GetTouchPosition();
    if (in.touchCount() > 0) {
      EXPECT_EQ(p.x, in.getTouch(0).position.x);
      EXPECT_EQ(p.y, in.getTouch(0).position.y);
    } else {
      EXPECT_EQ(p.x, 0.0f) << "no touch gives zero";
      EXPECT_EQ(p.y, 0.0f);
    }
    EXPECT_EQ(p.z, 0.0f);
  }
  in.reset();
}

TEST_F(PlatformUtilityTest, FactsAreCachedAndAFailedLookupIsAskedAgain) {
  int countryCalls = 0;
  std::string country;
  bool countryFails = true;
  // The counter separates a cached answer from a new lookup. The first call throws and gives
  // UNKNOWN without being cached, the second stores GB, and the third is served from the cache, so
  // the total is 2.
  PlatformUtility::sources.networkCountryIso = [&] {
    ++countryCalls;
    if (countryFails) throw std::runtime_error("no telephony");
    return country;
  };
  core::LogCapture log;
  EXPECT_EQ(PlatformUtility::GetISOCountryCode(), "UNKNOWN");
  EXPECT_TRUE(log.contains(core::LogLevel::Error, "no telephony"));
  countryFails = false;
  country = "gb";
  EXPECT_EQ(PlatformUtility::GetISOCountryCode(), "GB");
  country = "us";
  EXPECT_EQ(PlatformUtility::GetISOCountryCode(), "GB");
  EXPECT_EQ(countryCalls, 2);

  PlatformUtility::ResetCaches();
  // An empty country is cached as UNKNOWN, unlike a lookup that throws, so the later us is not
  // seen.
  country = "";
  EXPECT_EQ(PlatformUtility::GetISOCountryCode(), "UNKNOWN");
  country = "us";
  EXPECT_EQ(PlatformUtility::GetISOCountryCode(), "UNKNOWN") << "no country is an answer too";

  float height = 0.0f;
  int heightCalls = 0;
  // For the height, 0 means no answer yet. Call 1 returns 0 and call 2 throws, so neither is kept;
  // call 3 stores 131, and the change to 65 goes unnoticed with the count at 3.
  PlatformUtility::sources.suggestedBannerHeight = [&] {
    ++heightCalls;
    if (heightCalls == 2) throw std::runtime_error("library gone");
    return height;
  };
  EXPECT_EQ(PlatformUtility::GetBannerHeight(), 0.0f);
  EXPECT_EQ(PlatformUtility::GetBannerHeight(), 0.0f);  // the throwing call
  height = 131.0f;
  EXPECT_EQ(PlatformUtility::GetBannerHeight(), 131.0f);
  height = 65.0f;
  EXPECT_EQ(PlatformUtility::GetBannerHeight(), 131.0f);
  EXPECT_EQ(heightCalls, 3);

  int code = 0;
  // Version code 0 is likewise asked again, and 70 is the first value that sticks.
  PlatformUtility::sources.versionCode = [&] { return code; };
  EXPECT_EQ(PlatformUtility::GetVersionCode(), 0);
  code = 70;
  EXPECT_EQ(PlatformUtility::GetVersionCode(), 70);
  code = 71;
  EXPECT_EQ(PlatformUtility::GetVersionCode(), 70);

  // A failing fact never disables the touch queries.
  input::Input::instance().reset();
  EXPECT_FALSE(PlatformUtility::IsTouching());
}

TEST_F(PlatformUtilityTest, SmallHelpers) {
  // Months count from 1, and a number outside 1 to 12 gives an empty name instead of failing.
  EXPECT_EQ(PlatformUtility::GetMonthName(1), "Jan");
  EXPECT_EQ(PlatformUtility::GetMonthName(12), "Dec");
  EXPECT_EQ(PlatformUtility::GetMonthName(0), "");
  EXPECT_EQ(PlatformUtility::GetMonthName(13), "");
  EXPECT_FALSE(PlatformUtility::IsAppInstall("com.example.other"));
  // A lookup that throws must read as not installed; the exception may not reach the caller.
  PlatformUtility::sources.hasLaunchIntent = [](const std::string&) -> bool {
    throw std::runtime_error("x");
  };
  EXPECT_FALSE(PlatformUtility::IsAppInstall("com.example.other"));
  EXPECT_NE(PlatformUtility::GetStoreUrl("com.vkd.app").find("com.vkd.app"), std::string::npos);
  core::LogCapture log;
  PlatformUtility::ShowMessage("saved");
  EXPECT_TRUE(log.contains("saved"));
}

TEST_F(PlatformUtilityTest, CancelAllReachesTheNotificationStandInOrSaysItHasNone) {
  auto notifications = std::make_shared<sdk::RecordingNotifications>();
  sdk::SdkServices::setNotifications(notifications);
  PlatformUtility::CancelAndClearNotification();
  EXPECT_EQ(notifications->cancelAllCount(), 1);

  // This source exists but yields a null pointer. The call must then log a message and leave the
  // registered service alone, so the count stays at 1.
  NotificationAndroid::managerSource = [] { return std::shared_ptr<sdk::ILocalNotifications>(); };
  core::LogCapture log;
  NotificationAndroid::CancelAll();
  EXPECT_TRUE(log.contains("notifyManager not get"));
  EXPECT_EQ(notifications->cancelAllCount(), 1);
}

}  // namespace
}  // namespace tessalo::services
