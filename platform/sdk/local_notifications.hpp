// Local notifications: scheduled by id with a delay, cancelled all at once.
#pragma once

#include <string>

#include "platform/core/math.hpp"

namespace tessalo::sdk {

struct LocalNotification final {
  int id = 0;
  double delaySeconds = 0.0;  // from now, real time
  std::string title;
  std::string text;
  std::string ticker;
  bool sound = true;
  bool vibrate = true;
  bool lights = true;
  std::string smallIcon;
  core::Color smallIconColor;
  std::string largeIcon;
};

// Scheduling an id that is already pending replaces it.
class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;

  virtual void schedule(const LocalNotification& notification) = 0;
  virtual void cancelAll() = 0;
};

}  // namespace tessalo::sdk
