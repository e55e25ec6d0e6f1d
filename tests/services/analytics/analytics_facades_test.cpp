// The analytics, attribution and notification facades as the recording services see them.
#include <gtest/gtest.h>

#include "platform/app/settings.hpp"
#include "platform/sdk/recording_services.hpp"
#include "platform/sdk/sdk_services.hpp"
#include "services/analytics/attribution_events.hpp"
#include "services/analytics/game_analytics.hpp"
#include "services/analytics/game_notifications.hpp"

namespace tessalo::services {
namespace {

class AnalyticsFacadesTest : public ::testing::Test {
 protected:
  AnalyticsFacadesTest() {
    // Runs after the members below have been made by their initialisers, although they are
    // declared later. A new fixture is built for each test, so the recorders start empty.
    sdk::SdkServices::setAnalytics(analytics);
    sdk::SdkServices::setRevenueAnalytics(revenue);
    sdk::SdkServices::setAttribution(attribution);
    sdk::SdkServices::setNotifications(notifications);
  }
  ~AnalyticsFacadesTest() override {
    sdk::SdkServices::reset();
    // The settings outlive the fixture; tokens left here would let a later test send milestones it
    // did not configure.
    for (const char* key : AttributionEvents::kMilestoneSettings) app::Settings::global().remove(key);
  }

  std::shared_ptr<sdk::RecordingAnalytics> analytics = std::make_shared<sdk::RecordingAnalytics>();
  // The same type as the recorder above but a separate object, so a test can tell which of the two
  // services an event went to.
  std::shared_ptr<sdk::RecordingAnalytics> revenue = std::make_shared<sdk::RecordingAnalytics>();
  std::shared_ptr<sdk::RecordingAttribution> attribution = std::make_shared<sdk::RecordingAttribution>();
  std::shared_ptr<sdk::RecordingNotifications> notifications =
      std::make_shared<sdk::RecordingNotifications>();
};

TEST_F(AnalyticsFacadesTest, EventsKeepTheirNameAndParametersInOrder) {
  GameAnalytics::Start("analytics-key");
  GameAnalytics::LogEvent("TapBoost1");
  GameAnalytics::LogEvent("NewLevelPassed_us", {{"group1", "100"}, {"extra", ""}});
  ASSERT_TRUE(analytics->started());
  EXPECT_EQ(analytics->started()->key, "analytics-key");
  EXPECT_TRUE(analytics->started()->crashReporting);
  using P = sdk::AnalyticsParameter;
  // Also shows that an event without parameters gives an empty list and that an empty value is
  // kept, not dropped.
  EXPECT_EQ(analytics->events(),
            (std::vector<sdk::RecordedEvent>{
                {"TapBoost1", {}},
                {"NewLevelPassed_us", {P{"group1", std::string("100")}, P{"extra", std::string("")}}}}));
  EXPECT_TRUE(revenue->events().empty());
}

TEST_F(AnalyticsFacadesTest, MilestonesSendTheirConfiguredIdentifierOnlyWhenLongEnough) {
  auto& settings = app::Settings::global();
  settings.setString("attribution_level_10", "abc123");
  settings.setString("attribution_level_20", "abc");  // too short to be real
  settings.setString("attribution_level_4000", "zz9999");
  struct Case {
    int level;
    std::optional<std::string> token;
  };
  // The setting is looked up under level + 1: 9 reads attribution_level_10 and 3999 reads
  // attribution_level_4000. 19 finds the three-character abc and is refused; 10, 8 and -1 lead to
  // 11, 9 and 0, which have no setting here.
  const Case cases[] = {
      {9, "abc123"},    {19, std::nullopt}, {29, std::nullopt},  // not configured
      {3999, "zz9999"}, {10, std::nullopt}, {8, std::nullopt},  {-1, std::nullopt},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(AttributionEvents::MilestoneToken(c.level), c.token);
    EXPECT_EQ(AttributionEvents::SendLevelMilestone(c.level), c.token.has_value());
    // One entry per token although two calls were made for it: MilestoneToken only looks the token
    // up, SendLevelMilestone sends it. The comparison after the loop would show a doubled or
    // unwanted event.
    if (c.token) expected.push_back(*c.token);
  }
  EXPECT_EQ(attribution->events(), expected);
  EXPECT_FALSE(AttributionEvents::TrackEvent("xyz"));
  // Three characters are refused and four are sent, which fixes the shortest length.
  EXPECT_TRUE(AttributionEvents::TrackEvent("wxyz"));
  EXPECT_EQ(attribution->events().back(), "wxyz");
}

TEST_F(AnalyticsFacadesTest, NotificationsCarryTheGamesLookAndReplaceTheirId) {
  GameNotifications::Schedule(1, 3600.0, "Tessalo", "Your gift is waiting");
  GameNotifications::Schedule(2, 7200.0, "Tessalo", "Try the word APPLE");
  GameNotifications::Schedule(1, 60.0, "Tessalo", "Again");
  auto pending = notifications->pending();
  ASSERT_EQ(pending.size(), 2u);
  // Scheduling id 1 again removes its first entry and puts the new one at the end, so id 2 now
  // comes first.
  EXPECT_EQ(pending[0].id, 2);
  const sdk::LocalNotification& n = pending[1];
  EXPECT_EQ(n.id, 1);
  EXPECT_DOUBLE_EQ(n.delaySeconds, 60.0);
  EXPECT_EQ(n.title, "Tessalo");
  EXPECT_EQ(n.text, "Again");
  // The caller passes no ticker; it repeats the text.
  EXPECT_EQ(n.ticker, "Again");
  EXPECT_TRUE(n.sound && n.vibrate && n.lights);
  EXPECT_EQ(n.smallIcon, GameNotifications::kSmallIcon);
  EXPECT_EQ(n.largeIcon, "app_icon");
  EXPECT_FLOAT_EQ(n.smallIconColor.r, 0.0f);
  EXPECT_FLOAT_EQ(n.smallIconColor.g, 0.5f);
  EXPECT_FLOAT_EQ(n.smallIconColor.b, 1.0f);
  GameNotifications::CancelAll();
  EXPECT_TRUE(notifications->pending().empty());
  EXPECT_EQ(notifications->cancelAllCount(), 1);
}

TEST_F(AnalyticsFacadesTest, WithoutServicesEverythingIsDroppedQuietly) {
  // The recorders are detached but still held by the fixture, so the checks at the end can show
  // that nothing reached them.
  sdk::SdkServices::reset();
  GameAnalytics::LogEvent("TapBoost2");
  GameAnalytics::LogAdImpression("a", "b", "c", "d", "USD", 1.0);
  AttributionEvents::TrackAdRevenue("admob_sdk", 1.0, "USD");
  GameNotifications::Schedule(1, 1.0, "Tessalo", "text");
  GameNotifications::CancelAll();
  EXPECT_TRUE(analytics->events().empty());
  // This asks for scheduled() because pending() would be empty after CancelAll in either case.
  EXPECT_TRUE(notifications->scheduled().empty());
}

}  // namespace
}  // namespace tessalo::services
