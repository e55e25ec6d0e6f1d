// The platform calls of the dialogs: which addresses and packages pass, the store page request, the
// support mail's body and intent, and the desktop stand-in that launches nothing unasked.
#include "shell/screens/screen_platform.hpp"

#include <gtest/gtest.h>

#include "platform/app/settings.hpp"
#include "services/ads/control_ads.hpp"
#include "shell/screens/canvas_settings.hpp"
#include "tests/shell/screens/dialog_world.hpp"

namespace tessalo::shell {
namespace {

using testing::RecordingPhone;

// Both things this fixture touches, the current platform and the pause flag, outlive a single
// test. They are therefore set before each test body and put back after it, so a test that leaves
// the flag raised cannot decide the result of the next one.
class ScreenPlatformTest : public ::testing::Test {
 protected:
  ScreenPlatformTest() {
    phone = std::make_shared<RecordingPhone>();
    screen_platform::SetCurrent(phone);
    services::ControlAds::applicationPauseByAd = false;
  }
  ~ScreenPlatformTest() override {
    // Takes the recorder out of the shared slot, so that tests without this fixture do not send
    // their requests to it.
    screen_platform::SetCurrent(nullptr);
    services::ControlAds::applicationPauseByAd = false;
  }
  std::shared_ptr<RecordingPhone> phone;
};

TEST(ScreenPlatformChecks, WebAddressesAndPackageNames) {
  struct Url {
    const char* url;
    bool safe;
  };
  const Url urls[] = {
      {"https://tessalo.app/privacy", true},
      {"http://example.org/a?b=c&d=e", true},
      {"ftp://example.org/x", false},
      {"file:///etc/passwd", false},
      {"https://", false},
      {"https://-n.example", false},  // would read as an option of the opener
      {"https://example.org/a b", false},
      {"https://example.org/$(reboot)'", false},
      {"https://example.org/\nrm", false},
      {"javascript:alert(1)", false},
  };
  for (const Url& u : urls) EXPECT_EQ(screen_platform::IsSafeWebUrl(u.url), u.safe) << u.url;

  struct Package {
    const char* name;
    bool valid;
  };
  // A name needs at least two parts joined by single dots, and no part may be empty or begin with
  // a digit. Digits and underscores are fine later in a part, as in "example_2". The "&referrer"
  // row matters because the name ends up in the query of a store link.
  const Package packages[] = {
      {"com.vkd.tessalo.bubble.parts", true},
      {"a.b", true},
      {"com.example_2.app", true},
      {"single", false},
      {"com..x", false},
      {"com.2x", false},
      {".com.x", false},
      {"com.x.", false},
      {"com.x&referrer=evil", false},
      {"", false},
  };
  for (const Package& p : packages) EXPECT_EQ(screen_platform::IsPackageName(p.name), p.valid) << p.name;
}

TEST_F(ScreenPlatformTest, StorePageGoesToTheStoreAppOrTheWebAndFallsBackFromABadPackage) {
  struct Case {
    const char* what;
    bool installed;
    std::string package;
    std::string uri;
  };
  // storeInstalled picks between the market: and the https: form of the same request. In the last
  // row "x&id=evil.app" would add a second id to the query, so the game's own package is asked for
  // instead, and the call still succeeds.
  const Case cases[] = {
      {"store app installed", true, "com.vkd.other", "market://details?id=com.vkd.other"},
      {"no store app", false, "com.vkd.other", "https://tessalo.app/store/details?id=com.vkd.other"},
      {"a remote value that is no package", true, "x&id=evil.app",
       "market://details?id=com.vkd.tessalo.bubble.parts"},
  };
  for (const Case& c : cases) {
    phone->intents.clear();
    phone->storeInstalled = c.installed;
    EXPECT_TRUE(screen_platform::OpenStorePage(c.package)) << c.what;
    // An ASSERT, because the next lines index intents[0] and must not run on an empty list.
    ASSERT_EQ(phone->intents.size(), 1u) << c.what;
    EXPECT_EQ(phone->intents[0].action, "android.intent.action.VIEW") << c.what;
    EXPECT_EQ(phone->intents[0].uri, c.uri) << c.what;
    EXPECT_TRUE(services::ControlAds::applicationPauseByAd) << c.what;
    // Lowered again so that the next row has to raise the flag itself.
    services::ControlAds::applicationPauseByAd = false;
  }
}

TEST_F(ScreenPlatformTest, NothingTakingTheRequestLeavesNoPauseFlagAndOffAndroidNothingIsAsked) {
  // The phone still records the intent but reports that nothing took it. That is why one intent is
  // expected together with a false result and a flag that stays down.
  phone->handles = false;
  EXPECT_FALSE(screen_platform::OpenStorePage("com.vkd.other"));
  EXPECT_EQ(phone->intents.size(), 1u);
  EXPECT_FALSE(services::ControlAds::applicationPauseByAd);

  phone->android = false;
  phone->intents.clear();
  EXPECT_FALSE(screen_platform::OpenStorePage("com.vkd.other"));
  EXPECT_TRUE(phone->intents.empty());
  EXPECT_FALSE(services::ControlAds::applicationPauseByAd);
}

// The "Guest_" prefix is cut from both halves of the device id, giving "12ab-34", and the saved
// level 41 is reported as 42. Each line after the id starts with a dot, so the unset country code
// leaves a line with the dot alone.
TEST(SupportMail, BodyStartsWithTwentyBreaksAndReportsTheLevelPlusOne) {
  SupportReport report;
  report.deviceId = "Guest_12ab-Guest_34";
  report.operatingSystem = "Android OS 14";
  report.deviceModel = "Maker Phone 7";
  report.screenWidth = 1080;
  report.screenHeight = 2400;
  report.languageCode = "us";
  report.savedLevel = 41;
  report.appVersion = "1.7.0";
  const std::string rule(58, '*');
  const std::string expected =
      std::string(20, '\n') + rule +
      "\n12ab-34\n.Android OS 14\n.Maker Phone 7\n.1080-2400\n.us\n.42\n.1.7.0\n.\n" + rule;
  EXPECT_EQ(CanvasSettings::SupportBody(report), expected);
  report.countryCode = "DE";
  // The searched text runs on into the first asterisk of the closing rule, which pins the country
  // to the last line of the report.
  EXPECT_NE(CanvasSettings::SupportBody(report).find("\n.1.7.0\n.DE\n*"), std::string::npos);
}

TEST_F(ScreenPlatformTest, SupportMailIsASendIntentToTheSupportAddress) {
  // The image path is not passed on: the uri stays empty, although the read permission flag is
  // still set. The third argument serves as both title and subject.
  ASSERT_TRUE(CanvasSettings::ShareImageByEmail("/ignored.png", {"help@tessalo.app"}, "Tessalo", "body"));
  ASSERT_EQ(phone->intents.size(), 1u);
  const ScreenIntent& mail = phone->intents[0];
  EXPECT_EQ(mail.action, "android.intent.action.SEND");
  EXPECT_EQ(mail.type, "message/rfc822");
  EXPECT_EQ(mail.email, std::vector<std::string>{"help@tessalo.app"});
  EXPECT_EQ(mail.title, "Tessalo");
  EXPECT_EQ(mail.subject, "Tessalo");
  EXPECT_EQ(mail.text, "body");
  EXPECT_EQ(mail.flags, ScreenIntent::kFlagGrantReadUriPermission);
  EXPECT_TRUE(mail.uri.empty());
}

TEST(DesktopScreenPlatform, OpensNoPageUnlessAllowedAndNeverAnUnsafeOne) {
  // The settings are shared by the whole process. Removing the key first gives the default,
  // whatever ran before, and removing it at the end keeps later tests from opening a browser.
  app::Settings::global().remove("open_urls_in_browser");
  DesktopScreenPlatform desktop;
  EXPECT_FALSE(desktop.IsAndroid());
  EXPECT_FALSE(desktop.StartActivity(ScreenIntent{}));
  // Logged only: the setting is off by default, so nothing is launched.
  EXPECT_FALSE(desktop.OpenUrl("https://tessalo.app/privacy"));
  // With the setting on, the two refusals below can only come from the address check. No good
  // address is tried here, since that would launch a real browser.
  app::Settings::global().setBool("open_urls_in_browser", true);
  EXPECT_FALSE(desktop.OpenUrl("https://x.example/';reboot;'"));
  EXPECT_FALSE(desktop.OpenUrl("--help"));
  app::Settings::global().remove("open_urls_in_browser");
}

}  // namespace
}  // namespace tessalo::shell
