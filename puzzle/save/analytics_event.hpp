// A named analytics event with text parameters, returned by the save code for its caller to send.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tessalo::puzzle {

struct AnalyticsEvent final {
  std::string name;
  std::vector<std::pair<std::string, std::string>> parameters;

  friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

inline constexpr const char* kEventLoadGameDataFailed = "Error_LoadGameData_NotLoadBug";
inline constexpr const char* kEventGameRecoverFailed = "Error_GameRecover_NotLoadBug";
// Followed by the language code; one parameter "level".
inline constexpr const char* kEventFinishAllLevelsPrefix = "FinishAllLevelsPlayer_";

}  // namespace tessalo::puzzle
