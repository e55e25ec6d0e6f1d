// The analytics the game sends: named events with text parameters, and the ad-revenue event
// "ad_impression" that goes to the second analytics service alone.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tessalo::services {

using EventParameters = std::vector<std::pair<std::string, std::string>>;

// Safe from any thread; each call goes straight to the service (sdk::SdkServices).
class GameAnalytics final {
 public:
  // Once, by the main controller, with its analytics key.
  static void Start(const std::string& key, bool crashReporting = true, bool verboseLogging = true);
  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const EventParameters& parameters);

  // "ad_impression" with "ad_platform", "ad_source", "ad_unit_name", "ad_format", "currency" and
  // "value" (a number), in this order.
  static void LogAdImpression(const std::string& adPlatform, const std::string& adSource,
                              const std::string& adUnitName, const std::string& adFormat,
                              const std::string& currency, double value);
};

}  // namespace tessalo::services
