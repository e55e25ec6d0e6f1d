// Local notifications of the game.
#include "services/analytics/game_notifications.hpp"

#include "platform/sdk/sdk_services.hpp"

namespace tessalo::services {

// Fills in one notification with the game's fixed look and hands it to the SDK's notification
// service. Nothing is remembered here, so CancelAll leaves it to the service to know what is
// pending, and the id and delay are passed on unchecked.
void GameNotifications::Schedule(int id, double delaySeconds, const std::string& title,
                                 const std::string& text) {
  sdk::LocalNotification notification;
  notification.id = id;
  notification.delaySeconds = delaySeconds;
  notification.title = title;
  notification.text = text;
  notification.ticker = text;
  notification.sound = true;
  notification.vibrate = true;
  notification.lights = true;
  notification.smallIcon = kSmallIcon;
  notification.smallIconColor = core::Color(0.0f, 0.5f, 1.0f, 1.0f);
  notification.largeIcon = kLargeIcon;
  sdk::SdkServices::notifications()->schedule(notification);
}

void GameNotifications::CancelAll() {
  sdk::SdkServices::notifications()->cancelAll();
}

}  // namespace tessalo::services
