// The analytics the game sends.
#include "services/analytics/game_analytics.hpp"

#include "platform/sdk/sdk_services.hpp"

namespace tessalo::services {

// Passes the game's analytics calls straight on to the SDK services and keeps no state of its own.
// Start and both forms of LogEvent go to the general analytics service, while LogAdImpression goes
// to the revenue service, which Start does not touch. Event names and values are neither checked
// nor changed on the way.
void GameAnalytics::Start(const std::string& key, bool crashReporting, bool verboseLogging) {
  sdk::SdkServices::analytics()->start(key, crashReporting, verboseLogging);
}

void GameAnalytics::LogEvent(const std::string& name) {
  sdk::SdkServices::analytics()->logEvent(name, {});
}

void GameAnalytics::LogEvent(const std::string& name, const EventParameters& parameters) {
  sdk::AnalyticsParameters converted;
  converted.reserve(parameters.size());
  // Copied pair by pair because the service takes its own parameter type; the order is kept, and a
  // key given twice is handed over twice.
  for (const auto& [key, value] : parameters) converted.push_back({key, value});
  sdk::SdkServices::analytics()->logEvent(name, converted);
}

void GameAnalytics::LogAdImpression(const std::string& adPlatform, const std::string& adSource,
                                    const std::string& adUnitName, const std::string& adFormat,
                                    const std::string& currency, double value) {
  sdk::SdkServices::revenueAnalytics()->logEvent("ad_impression", {{"ad_platform", adPlatform},
                                                                   {"ad_source", adSource},
                                                                   {"ad_unit_name", adUnitName},
                                                                   {"ad_format", adFormat},
                                                                   {"currency", currency},
                                                                   {"value", value}});
}

}  // namespace tessalo::services
