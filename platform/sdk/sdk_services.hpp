// The SDK services the game talks to, set once by the program (desktop stand-ins) or by a test (fakes).
#pragma once

#include <memory>

#include "platform/sdk/ad_network.hpp"
#include "platform/sdk/analytics_service.hpp"
#include "platform/sdk/attribution_service.hpp"
#include "platform/sdk/consent_service.hpp"
#include "platform/sdk/local_notifications.hpp"

namespace tessalo::sdk {

// Safe from any thread. Getters never return null: until a service is set, a silent one that drops
// everything stands in (an ad network that never fills, consent not required), so code that runs
// before the program wired its services, or in a test that needs none, just works.
class SdkServices final {
 public:
  static std::shared_ptr<IAnalyticsService> analytics();
  // The second analytics service: it receives only the ad-revenue event "ad_impression".
  static std::shared_ptr<IAnalyticsService> revenueAnalytics();
  static std::shared_ptr<IAttributionService> attribution();
  static std::shared_ptr<ILocalNotifications> notifications();
  static std::shared_ptr<IConsentService> consent();
  // The first network (banner, interstitial, rewarded and app-open ads) and the second (backup).
  static std::shared_ptr<IAdNetwork> firstAdNetwork();
  static std::shared_ptr<IAdNetwork> secondAdNetwork();

  // A null argument puts the silent stand-in back.
  static void setAnalytics(std::shared_ptr<IAnalyticsService> service);
  static void setRevenueAnalytics(std::shared_ptr<IAnalyticsService> service);
  static void setAttribution(std::shared_ptr<IAttributionService> service);
  static void setNotifications(std::shared_ptr<ILocalNotifications> service);
  static void setConsent(std::shared_ptr<IConsentService> service);
  static void setFirstAdNetwork(std::shared_ptr<IAdNetwork> network);
  static void setSecondAdNetwork(std::shared_ptr<IAdNetwork> network);

  // Every service back to its silent stand-in (tests, between cases).
  static void reset();
};

}  // namespace tessalo::sdk
