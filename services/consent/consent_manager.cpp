/*
 * Runs one consent round per process and turns each outcome into a log line and an analytics flag.
 * The component's start claims a process-wide flag, then requests a consent update with the
 * settings' debug options. When the answer arrives, the status decides: either ads are already
 * permitted and the round ends, or the service is told to load and show its form. An error at
 * either step goes to the error handler and ends the round.
 */
#include "services/consent/consent_manager.hpp"

#include <atomic>

#include "platform/app/settings.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/sdk/sdk_services.hpp"
#include "services/analytics/game_analytics.hpp"

namespace tessalo::services {
namespace {

// Kept outside the component, so a second instance or a recreated one finds it set and does not
// ask again.
std::atomic<bool> started{false};

void reportFlag(const std::string& flag) {
  GameAnalytics::LogEvent("consent", {{"flag", flag}});
}

void logConsent(const std::string& message) {
  core::Log::error("<Consent>" + message);
}

}  // namespace

ConsentManager::ConsentManager() {
  Instance = this;
}

ConsentManager::~ConsentManager() {
  // A newer instance may have taken over the pointer; only the current holder clears it.
  if (Instance == this) Instance = nullptr;
}

void ConsentManager::awake() {
  engine::GameObject::dontDestroyOnLoad(gameObject());
}

void ConsentManager::start() {
  // The exchange reads and sets the flag in one step, so of several callers just one sees false
  // and goes on.
  if (started.exchange(true)) return;
  GatherConsent(consentComplete, consentError);
}

void ConsentManager::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool ConsentManager::gatheringStarted() {
  return started.load();
}

void ConsentManager::resetForTests() {
  started = false;
}

bool ConsentManager::CanRequestAds() {
  const sdk::ConsentStatus status = sdk::SdkServices::consent()->status();
  return status == sdk::ConsentStatus::Obtained || status == sdk::ConsentStatus::NotRequired;
}

// The complete handler runs when the update alone settles the matter. A successful form is
// reported through the flag "show_consent_success" and the log.
void ConsentManager::GatherConsent(MessageHandler onComplete, MessageHandler onError) {
  logConsent("GatherConsent");
  sdk::ConsentRequest request;
  request.tagForUnderAgeOfConsent = false;
  const auto& settings = app::Settings::global();
  request.debugGeographyEea = settings.getString(kDebugGeographySetting, "eea") == "eea";
  const std::string testDevice = settings.getString(kTestDeviceSetting, "");
  if (!testDevice.empty()) request.testDeviceHashedIds.push_back(testDevice);

  std::shared_ptr<sdk::IConsentService> service = sdk::SdkServices::consent();
  // The service is held by the callbacks: they may run after the program has let go of it.
  service->requestInfoUpdate(request, [service, onComplete, onError](std::optional<std::string> error) {
    UpdatePrivacyButton();
    if (error) {
      if (onError) onError(*error);
      reportFlag("update_consent_error");
      return;
    }
    logConsent("Consent information updated.");
    // Asked only after the update, because the update is what can change the status.
    if (CanRequestAds()) {
      if (onComplete) onComplete("gathered or not required");
      logConsent("has already been gathered or not required.");
      reportFlag("gathered_or_not_required");
      return;
    }
    reportFlag("load_and_show_consent");
    logConsent("LoadAndShowConsentFormIfRequired");
    service->loadAndShowFormIfRequired([onError](std::optional<std::string> formError) {
      if (formError) {
        if (onError) onError(*formError);
        reportFlag("show_consent_error");
        return;
      }
      reportFlag("show_consent_success");
      logConsent("Load and show form success");
    });
  });
}

void ConsentManager::ShowPrivacyOptionsForm(MessageHandler onComplete) {
  core::Log::info("Showing privacy options form.");
  sdk::SdkServices::consent()->showPrivacyOptionsForm([onComplete](std::optional<std::string> error) {
    if (error && onComplete) onComplete(*error);
  });
}

void ConsentManager::consentComplete(const std::string& message) {
  logConsent("<Complete>" + message);
}

void ConsentManager::consentError(const std::string& message) {
  logConsent("<Error>" + message);
}

}  // namespace tessalo::services
