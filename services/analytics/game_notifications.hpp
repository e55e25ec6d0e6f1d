// Local notifications of the game: scheduled by id with a delay, title and text; cancelled all at once.
#pragma once

#include <string>

namespace tessalo::services {

// Every notification carries its text as ticker, sound, vibration and light on, the heart icon
// "notify_icon_heart" in red 0, green 0.5, blue 1 as small icon, and "app_icon" as large icon.
class GameNotifications final {
 public:
  static constexpr const char* kSmallIcon = "notify_icon_heart";
  static constexpr const char* kLargeIcon = "app_icon";

  // `delaySeconds` from now; a pending notification of the same id is replaced.
  static void Schedule(int id, double delaySeconds, const std::string& title, const std::string& text);
  static void CancelAll();
};

}  // namespace tessalo::services
