// Event analytics: named events with text or number parameters, sent from any thread.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace tessalo::sdk {

struct AnalyticsParameter final {
  std::string name;
  using Value = std::variant<std::string, double>;
  Value value;

  friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

using AnalyticsParameters = std::vector<AnalyticsParameter>;

// Implementations are thread-safe: ad and consent callbacks log events on the SDKs' own threads.
class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;

  // Once, before the first event; `key` identifies the app with the service.
  virtual void start(const std::string& key, bool crashReporting, bool verboseLogging) = 0;
  // Parameters keep their order.
  virtual void logEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

}  // namespace tessalo::sdk
