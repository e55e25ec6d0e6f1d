// Recording fakes of the analytics, attribution, notification and consent services, for tests.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/analytics_service.hpp"
#include "platform/sdk/attribution_service.hpp"
#include "platform/sdk/consent_service.hpp"
#include "platform/sdk/local_notifications.hpp"

namespace tessalo::sdk {

struct RecordedEvent final {
  std::string name;
  AnalyticsParameters parameters;
  friend bool operator==(const RecordedEvent&, const RecordedEvent&) = default;
};

// All of them are safe from any thread; the accessors return copies.
class RecordingAnalytics final : public IAnalyticsService {
 public:
  struct Start {
    std::string key;
    bool crashReporting = false;
    bool verboseLogging = false;
  };

  void start(const std::string& key, bool crashReporting, bool verboseLogging) override;
  void logEvent(const std::string& name, const AnalyticsParameters& parameters) override;

  std::vector<RecordedEvent> events() const;
  std::vector<std::string> names() const;
  std::size_t count(const std::string& name) const;
  std::optional<Start> started() const;

 private:
  mutable std::mutex mutex_;
  std::vector<RecordedEvent> events_;
  std::optional<Start> started_;
};

class RecordingAttribution final : public IAttributionService {
 public:
  void trackEvent(const std::string& token) override;
  void trackAdRevenue(const AdRevenueRecord& record) override;

  std::vector<std::string> events() const;
  std::vector<AdRevenueRecord> revenues() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> events_;
  std::vector<AdRevenueRecord> revenues_;
};

class RecordingNotifications final : public ILocalNotifications {
 public:
  void schedule(const LocalNotification& notification) override;
  void cancelAll() override;

  // What is pending now: one per id, in scheduling order.
  std::vector<LocalNotification> pending() const;
  // Every schedule call, in order.
  std::vector<LocalNotification> scheduled() const;
  int cancelAllCount() const;

 private:
  mutable std::mutex mutex_;
  std::vector<LocalNotification> pending_;
  std::vector<LocalNotification> scheduled_;
  int cancelAllCount_ = 0;
};

// Answers at once, on the caller's thread, with the status and errors a test sets.
class RecordingConsent final : public IConsentService {
 public:
  void requestInfoUpdate(const ConsentRequest& request, ConsentCallback done) override;
  ConsentStatus status() const override;
  void loadAndShowFormIfRequired(ConsentCallback done) override;
  void showPrivacyOptionsForm(ConsentCallback done) override;

  void setStatus(ConsentStatus status);
  // The status the form leaves behind when it is shown.
  void setStatusAfterForm(ConsentStatus status);
  void setUpdateError(std::optional<std::string> error);
  void setFormError(std::optional<std::string> error);
  std::vector<ConsentRequest> requests() const;
  int formsShown() const;

 private:
  mutable std::mutex mutex_;
  ConsentStatus status_ = ConsentStatus::Unknown;
  ConsentStatus afterForm_ = ConsentStatus::Obtained;
  std::optional<std::string> updateError_;
  std::optional<std::string> formError_;
  std::vector<ConsentRequest> requests_;
  int formsShown_ = 0;
};

}  // namespace tessalo::sdk
