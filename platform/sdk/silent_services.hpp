// The stand-ins that drop everything, used until a program or test sets real services.
#pragma once

#include "platform/sdk/ad_network.hpp"
#include "platform/sdk/analytics_service.hpp"
#include "platform/sdk/attribution_service.hpp"
#include "platform/sdk/consent_service.hpp"
#include "platform/sdk/local_notifications.hpp"

namespace tessalo::sdk {

class SilentAnalytics final : public IAnalyticsService {
 public:
  void start(const std::string&, bool, bool) override {}
  void logEvent(const std::string&, const AnalyticsParameters&) override {}
};

class SilentAttribution final : public IAttributionService {
 public:
  void trackEvent(const std::string&) override {}
  void trackAdRevenue(const AdRevenueRecord&) override {}
};

class SilentNotifications final : public ILocalNotifications {
 public:
  void schedule(const LocalNotification&) override {}
  void cancelAll() override {}
};

// Consent is not required; callbacks run at once on the caller's thread.
class SilentConsent final : public IConsentService {
 public:
  void requestInfoUpdate(const ConsentRequest&, ConsentCallback done) override;
  ConsentStatus status() const override { return ConsentStatus::NotRequired; }
  void loadAndShowFormIfRequired(ConsentCallback done) override;
  void showPrivacyOptionsForm(ConsentCallback done) override;
};

// Never starts and never fills: a load answers "no fill" at once on the caller's thread.
class SilentAdNetwork final : public IAdNetwork {
 public:
  void initialize(const std::string&, std::function<void()>) override {}
  void load(AdFormat format, const std::string& unitId, AdLoadCallback done) override;
  std::shared_ptr<IBannerView> createBanner(const std::string& unitId, BannerSize size,
                                            BannerPlacement placement) override;
};

}  // namespace tessalo::sdk
