// Attribution: the level milestones (10th to 4000th level completed) and ad revenue records.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace tessalo::services {

// The identifier of each milestone is the setting named in kMilestoneSettings (empty by default).
// An identifier of 3 characters or fewer is never sent. Safe from any thread.
class AttributionEvents final {
 public:
  // Zero-based levels whose win is a milestone: the 10th, 20th, 30th, 50th, 100th, 200th, 500th,
  // 1000th, 2000th and 4000th level completed.
  static constexpr std::array<int, 10> kMilestoneLevels{9, 19, 29, 49, 99, 199, 499, 999, 1999, 3999};
  static constexpr std::array<const char*, 10> kMilestoneSettings{
      "attribution_level_10",   "attribution_level_20",  "attribution_level_30",  "attribution_level_50",
      "attribution_level_100",  "attribution_level_200", "attribution_level_500", "attribution_level_1000",
      "attribution_level_2000", "attribution_level_4000"};

  // The identifier configured for the win of zero-based level `level`, when it is a milestone and the
  // identifier is long enough to send.
  static std::optional<std::string> MilestoneToken(int level);
  // Sends the milestone of `level`, if any; true when an event was sent.
  static bool SendLevelMilestone(int level);
  // Sends `token` unless it is 3 characters or fewer; true when sent.
  static bool TrackEvent(const std::string& token);
  static void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency);
};

}  // namespace tessalo::services
