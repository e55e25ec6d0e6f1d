/*
 * Runs the consent flow against recording and simulated services and checks what it leaves behind:
 * analytics flags, log lines, the number of forms and the request sent. The first two tests call
 * GatherConsent directly, while the last one lets components in loaded scenes start it. The
 * service registry, the manager's own state and the global settings are shared by the whole
 * process, so the fixture clears them around each test.
 */
#include "services/consent/consent_manager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/settings.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/sdk/recording_services.hpp"
#include "platform/sdk/sdk_services.hpp"
#include "platform/sdk/simulated_consent.hpp"

namespace tessalo::services {
namespace {

using sdk::ConsentStatus;

class ConsentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConsentManager::resetForTests();
    sdk::SdkServices::setAnalytics(analytics);
  }
  // The settings are global, so a consent status or test device left here would change the request
  // or the outcome in a later test.
  void TearDown() override {
    sdk::SdkServices::reset();
    ConsentManager::resetForTests();
    app::Settings::global().remove("consent_status");
    app::Settings::global().remove(ConsentManager::kTestDeviceSetting);
  }

  // Flattens the recorded events into the flag values in the order they were logged. It also
  // checks the shape on the way: an event with another name or a parameter other than flag fails
  // the test, and a value that is not a string makes std::get throw.
  std::vector<std::string> flags() const {
    std::vector<std::string> out;
    for (const auto& e : analytics->events()) {
      EXPECT_EQ(e.name, "consent");
      for (const auto& p : e.parameters) {
        EXPECT_EQ(p.name, "flag");
        out.push_back(std::get<std::string>(p.value));
      }
    }
    return out;
  }

  // Kept as the concrete recorder type so that flags() can read back what the manager logs through
  // the registered service.
  std::shared_ptr<sdk::RecordingAnalytics> analytics = std::make_shared<sdk::RecordingAnalytics>();
};

TEST_F(ConsentTest, EachOutcomeIsLoggedAndReportedAsItsFlag) {
  struct Case {
    const char* what;
    ConsentStatus status;
    std::optional<std::string> updateError;
    std::optional<std::string> formError;
    std::vector<std::string> flags;
    std::vector<std::string> lines;  // error-level log lines, in order
    int forms;
  };
  // The two statuses that need no form share one outcome. An update error ends the flow before any
  // form, so its count stays 0, while a form that fails still counts as 1 because it was
  // attempted.
  const Case cases[] = {
      {"not required",
       ConsentStatus::NotRequired,
       {},
       {},
       {"gathered_or_not_required"},
       {"<Consent>GatherConsent", "<Consent>Consent information updated.",
        "<Consent><Complete>gathered or not required", "<Consent>has already been gathered or not required."},
       0},
      {"already obtained",
       ConsentStatus::Obtained,
       {},
       {},
       {"gathered_or_not_required"},
       {"<Consent>GatherConsent", "<Consent>Consent information updated.",
        "<Consent><Complete>gathered or not required", "<Consent>has already been gathered or not required."},
       0},
      {"update fails",
       ConsentStatus::Unknown,
       "no network",
       {},
       {"update_consent_error"},
       {"<Consent>GatherConsent", "<Consent><Error>no network"},
       0},
      {"form shown",
       ConsentStatus::Required,
       {},
       {},
       {"load_and_show_consent", "show_consent_success"},
       {"<Consent>GatherConsent", "<Consent>Consent information updated.",
        "<Consent>LoadAndShowConsentFormIfRequired", "<Consent>Load and show form success"},
       1},
      {"form fails",
       ConsentStatus::Required,
       {},
       "form broke",
       {"load_and_show_consent", "show_consent_error"},
       {"<Consent>GatherConsent", "<Consent>Consent information updated.",
        "<Consent>LoadAndShowConsentFormIfRequired", "<Consent><Error>form broke"},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh recorders for each row keep events and form counts from adding up across the table.
    auto consent = std::make_shared<sdk::RecordingConsent>();
    consent->setStatus(c.status);
    consent->setUpdateError(c.updateError);
    consent->setFormError(c.formError);
    sdk::SdkServices::setConsent(consent);
    analytics = std::make_shared<sdk::RecordingAnalytics>();
    sdk::SdkServices::setAnalytics(analytics);
    core::LogCapture log;

    // Nothing resets the manager between rows, yet each row expects the full output. The
    // once-per-process limit tested further down therefore must not move into this call, or the
    // rows after the first would come back empty.
    ConsentManager::GatherConsent(ConsentManager::consentComplete, ConsentManager::consentError);

    EXPECT_EQ(flags(), c.flags);
    std::vector<std::string> lines;
    // Even the successful steps are expected at error level, and the lists are compared whole, so
    // an extra, missing or reordered line fails the row.
    for (const auto& r : log.records()) {
      EXPECT_EQ(r.level, core::LogLevel::Error) << r.message;
      lines.push_back(r.message);
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(consent->formsShown(), c.forms);
  }
}

TEST_F(ConsentTest, TheRequestAsksForTheDebugGeographyAndTheConfiguredTestDevice) {
  auto consent = std::make_shared<sdk::RecordingConsent>();
  sdk::SdkServices::setConsent(consent);
  app::Settings::global().setString(ConsentManager::kTestDeviceSetting, "333422B3F7088CEC57E7E9C24342C760");
  core::LogCapture log;
  // Empty callbacks are valid arguments here, and the request must still go out.
  ConsentManager::GatherConsent({}, {});
  // An ASSERT, because the next statement indexes the first request and must not run on an empty
  // list.
  ASSERT_EQ(consent->requests().size(), 1u);
  const sdk::ConsentRequest request = consent->requests()[0];
  EXPECT_FALSE(request.tagForUnderAgeOfConsent);
  EXPECT_TRUE(request.debugGeographyEea);
  EXPECT_EQ(request.testDeviceHashedIds, std::vector<std::string>{"333422B3F7088CEC57E7E9C24342C760"});
}

TEST_F(ConsentTest, GatheringRunsOncePerProcessAcrossSceneLoadsOnTheServicesThread) {
  // The status has to be required for this run to show a form, which the two flags expected at the
  // end rely on.
  app::Settings::global().setString("consent_status", "required");
  auto consent = std::make_shared<sdk::SimulatedConsent>();
  sdk::SdkServices::setConsent(consent);
  engine::Engine engine;
  // Both scenes create their own ConsentManager component, so the second load offers a real chance
  // to gather again.
  for (const char* scene : {"First", "Second"}) {
    engine::SceneManager::registerScene(
        scene, [] { engine::GameObject::create("ConsentManager")->addComponent<ConsentManager>(); });
  }
  // Opened before the first load so that the count of one covers both scenes.
  core::LogCapture log;
  engine::SceneManager::loadScene("First");
  engine.runFrames(2);
  // The first gathering has to finish before the next scene loads. Otherwise the second load could
  // land in the middle of it, and the checks below would depend on timing.
  ASSERT_TRUE(consent->waitIdle());
  engine::SceneManager::loadScene("Second");
  engine.runFrames(2);
  ASSERT_TRUE(consent->waitIdle());

  EXPECT_EQ(log.count("<Consent>GatherConsent"), 1u);
  EXPECT_EQ(flags(), (std::vector<std::string>{"load_and_show_consent", "show_consent_success"}));
  EXPECT_TRUE(ConsentManager::CanRequestAds());
  // The first scene's object outlived its scene.
  EXPECT_NE(engine::GameObject::find("ConsentManager"), nullptr);
}

}  // namespace
}  // namespace tessalo::services
