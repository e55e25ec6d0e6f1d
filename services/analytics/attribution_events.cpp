// Attribution milestones and ad revenue records.
#include "services/analytics/attribution_events.hpp"

#include "platform/app/settings.hpp"
#include "platform/sdk/sdk_services.hpp"

namespace tessalo::services {

namespace {

// Identifiers are short codes; anything this short is a placeholder, not one the service knows.
constexpr std::size_t kShortestToken = 4;

}  // namespace

// The index of the level in kMilestoneLevels picks the setting name, so both arrays must keep the
// same order: level 49 is at index 3 and reads "attribution_level_50".
std::optional<std::string> AttributionEvents::MilestoneToken(int level) {
  for (std::size_t i = 0; i < kMilestoneLevels.size(); ++i) {
    if (kMilestoneLevels[i] != level) continue;
    std::string token = app::Settings::global().getString(kMilestoneSettings[i], "");
    // An unset setting reads as empty, so it ends here just as a 3-character one does.
    if (token.size() < kShortestToken) return std::nullopt;
    return token;
  }
  return std::nullopt;
}

bool AttributionEvents::SendLevelMilestone(int level) {
  const auto token = MilestoneToken(level);
  // Empty for an ordinary level and for a milestone without a usable identifier alike; false does
  // not tell them apart.
  if (!token) return false;
  sdk::SdkServices::attribution()->trackEvent(*token);
  return true;
}

bool AttributionEvents::TrackEvent(const std::string& token) {
  if (token.size() < kShortestToken) return false;
  sdk::SdkServices::attribution()->trackEvent(token);
  return true;
}

void AttributionEvents::TrackAdRevenue(const std::string& source, double revenue,
                                       const std::string& currency) {
  // No filter here: a zero amount or empty currency is handed on as given.
  sdk::SdkServices::attribution()->trackAdRevenue({source, revenue, currency});
}

}  // namespace tessalo::services
