// The report of one paid ad impression.
#include "services/ads/ad_revenue_report.hpp"

#include "platform/core/log.hpp"
#include "platform/sdk/ad_network.hpp"
#include "services/analytics/attribution_events.hpp"
#include "services/analytics/game_analytics.hpp"

namespace tessalo::services {

namespace {

// Turns one paid impression into a log line, an attribution revenue record and an analytics event,
// all with the same amount and currency. The two public entry points differ only in the labels,
// source name and currency they fill in; both scale the value before calling this helper.
void report(const std::string& attributionSource, const std::string& platform, const std::string& adSource,
            const std::string& kind, const std::string& currency, double value) {
  core::Log::info("[Ads]paid " + kind + ": " + currency + " " + std::to_string(value));
  AttributionEvents::TrackAdRevenue(attributionSource, value, currency);
  GameAnalytics::LogAdImpression(platform, adSource, kind, kind, currency, value);
}

}  // namespace

void AdRevenueReport::FirstNetwork(const std::string& kind, const sdk::AdValue& value) {
  // For example, 12,500 micros is reported as 0.0125 of the paid currency.
  report("admob_sdk", "AdmobMedia", "AdmobMedia", kind, value.currencyCode,
         static_cast<double>(value.valueMicros) / 1000000.0);
}

void AdRevenueReport::SecondNetwork(const std::string& kind, const sdk::AdValue& value) {
  report("applovin_max_sdk", "MaxMedia", value.networkName, kind, "USD",
         static_cast<double>(value.valueMicros) / 1000000.0);
}

}  // namespace tessalo::services
