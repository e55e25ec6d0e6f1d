// Asks the consent service for the privacy consent once per process and reports each outcome as the
// analytics event "consent" with its "flag". Nothing waits for it: ads start on their own.
#pragma once

#include <functional>
#include <string>

#include "common/single_instance.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::services {

class ConsentManager final : public engine::Component, public common::SingleInstance<ConsentManager> {
 public:
  // "eea" (the default) asks the service to treat this device as inside the European Economic Area;
  // anything else leaves the geography to the service.
  static constexpr const char* kDebugGeographySetting = "consent_debug_geography";
  // The test device's hashed id; empty: no test device.
  static constexpr const char* kTestDeviceSetting = "consent_test_device_id";

  using MessageHandler = std::function<void(const std::string&)>;

  ConsentManager();
  ~ConsentManager() override;

  // The consent status is "obtained" or "not required".
  static bool CanRequestAds();
  // The handlers run on the consent service's thread.
  static void GatherConsent(MessageHandler onComplete, MessageHandler onError);
  static void ShowPrivacyOptionsForm(MessageHandler onComplete);
  static void consentComplete(const std::string& message);
  static void consentError(const std::string& message);
  static void UpdatePrivacyButton() {}

  // Whether this process has started gathering (tests put it back).
  static bool gatheringStarted();
  static void resetForTests();

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;
};

}  // namespace tessalo::services
