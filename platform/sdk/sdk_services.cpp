// The process-wide SDK services.
#include "platform/sdk/sdk_services.hpp"

#include <mutex>

#include "platform/sdk/silent_services.hpp"

namespace tessalo::sdk {

namespace {

struct Registry {
  std::mutex mutex;
  std::shared_ptr<IAnalyticsService> analytics;
  std::shared_ptr<IAnalyticsService> revenueAnalytics;
  std::shared_ptr<IAttributionService> attribution;
  std::shared_ptr<ILocalNotifications> notifications;
  std::shared_ptr<IConsentService> consent;
  std::shared_ptr<IAdNetwork> firstAdNetwork;
  std::shared_ptr<IAdNetwork> secondAdNetwork;

  // Needs no lock although the name asks for one: the function-local static in registry() is fully
  // built before any thread gets a reference to it. Other callers must hold the mutex.
  Registry() { resetLocked(); }
  void resetLocked() {
    analytics = std::make_shared<SilentAnalytics>();
    revenueAnalytics = std::make_shared<SilentAnalytics>();
    attribution = std::make_shared<SilentAttribution>();
    notifications = std::make_shared<SilentNotifications>();
    consent = std::make_shared<SilentConsent>();
    firstAdNetwork = std::make_shared<SilentAdNetwork>();
    secondAdNetwork = std::make_shared<SilentAdNetwork>();
  }
};

Registry& registry() {
  // Built on first use, so a call made during the start-up of another file's statics still finds a
  // filled registry.
  static Registry r;
  return r;
}

template <class T>
std::shared_ptr<T> get(std::shared_ptr<T> Registry::*slot) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // The pointer is copied before the lock is released, so a put on another thread cannot change
  // the slot halfway through the copy.
  return r.*slot;
}

template <class T, class Silent>
void put(std::shared_ptr<T> Registry::*slot, std::shared_ptr<T> service) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // Silent is the type built for a null argument, which keeps the slots filled.
  r.*slot = service ? std::move(service) : std::make_shared<Silent>();
}

}  // namespace

std::shared_ptr<IAnalyticsService> SdkServices::analytics() {
  return get(&Registry::analytics);
}
std::shared_ptr<IAnalyticsService> SdkServices::revenueAnalytics() {
  return get(&Registry::revenueAnalytics);
}
std::shared_ptr<IAttributionService> SdkServices::attribution() {
  return get(&Registry::attribution);
}
std::shared_ptr<ILocalNotifications> SdkServices::notifications() {
  return get(&Registry::notifications);
}
std::shared_ptr<IConsentService> SdkServices::consent() {
  return get(&Registry::consent);
}
std::shared_ptr<IAdNetwork> SdkServices::firstAdNetwork() {
  return get(&Registry::firstAdNetwork);
}
std::shared_ptr<IAdNetwork> SdkServices::secondAdNetwork() {
  return get(&Registry::secondAdNetwork);
}

void SdkServices::setAnalytics(std::shared_ptr<IAnalyticsService> service) {
  // Both types are spelled out because Silent appears in no parameter and cannot be deduced.
  put<IAnalyticsService, SilentAnalytics>(&Registry::analytics, std::move(service));
}
void SdkServices::setRevenueAnalytics(std::shared_ptr<IAnalyticsService> service) {
  // A slot of its own: setting the main analytics leaves this one silent, and the other way round.
  put<IAnalyticsService, SilentAnalytics>(&Registry::revenueAnalytics, std::move(service));
}
void SdkServices::setAttribution(std::shared_ptr<IAttributionService> service) {
  put<IAttributionService, SilentAttribution>(&Registry::attribution, std::move(service));
}
void SdkServices::setNotifications(std::shared_ptr<ILocalNotifications> service) {
  put<ILocalNotifications, SilentNotifications>(&Registry::notifications, std::move(service));
}
void SdkServices::setConsent(std::shared_ptr<IConsentService> service) {
  put<IConsentService, SilentConsent>(&Registry::consent, std::move(service));
}
void SdkServices::setFirstAdNetwork(std::shared_ptr<IAdNetwork> network) {
  put<IAdNetwork, SilentAdNetwork>(&Registry::firstAdNetwork, std::move(network));
}
void SdkServices::setSecondAdNetwork(std::shared_ptr<IAdNetwork> network) {
  put<IAdNetwork, SilentAdNetwork>(&Registry::secondAdNetwork, std::move(network));
}

void SdkServices::reset() {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // All slots change under one lock, so no getter sees a half-reset registry. Pointers fetched
  // earlier still lead to the old services.
  r.resetLocked();
}

}  // namespace tessalo::sdk
