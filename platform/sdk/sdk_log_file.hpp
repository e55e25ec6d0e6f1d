// The desktop stand-ins' log files in the private folder: analytics, attribution and notifications
// each add one line per call.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "platform/sdk/analytics_service.hpp"
#include "platform/sdk/attribution_service.hpp"
#include "platform/sdk/local_notifications.hpp"

namespace tessalo::sdk {

// Appends "<local date and time> <line>" lines to a file of the process-wide private folder. Any
// thread; a file that cannot be written is logged once and the call dropped.
class SdkLogFile final {
 public:
  explicit SdkLogFile(std::string fileName) : fileName_(std::move(fileName)) {}
  void append(const std::string& line);
  const std::string& fileName() const { return fileName_; }

 private:
  std::mutex mutex_;
  std::string fileName_;
  bool warned_ = false;
};

// "event NAME key=value ..." lines; `service` names which analytics service it stands for.
class FileAnalytics final : public IAnalyticsService {
 public:
  FileAnalytics(std::shared_ptr<SdkLogFile> file, std::string service)
      : file_(std::move(file)), service_(std::move(service)) {}
  void start(const std::string& key, bool crashReporting, bool verboseLogging) override;
  void logEvent(const std::string& name, const AnalyticsParameters& parameters) override;

 private:
  std::shared_ptr<SdkLogFile> file_;
  std::string service_;
};

class FileAttribution final : public IAttributionService {
 public:
  explicit FileAttribution(std::shared_ptr<SdkLogFile> file) : file_(std::move(file)) {}
  void trackEvent(const std::string& token) override;
  void trackAdRevenue(const AdRevenueRecord& record) override;

 private:
  std::shared_ptr<SdkLogFile> file_;
};

class FileNotifications final : public ILocalNotifications {
 public:
  explicit FileNotifications(std::shared_ptr<SdkLogFile> file) : file_(std::move(file)) {}
  void schedule(const LocalNotification& notification) override;
  void cancelAll() override;

 private:
  std::shared_ptr<SdkLogFile> file_;
};

}  // namespace tessalo::sdk
