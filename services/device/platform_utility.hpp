// Touch queries for the input hub and the device facts the game asks the phone for once, each cached;
// a lookup that fails gives its default, is logged and is asked again while its cache is empty.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/math.hpp"

namespace tessalo::sdk {
class ILocalNotifications;
}

namespace tessalo::services {

// Where the facts come from. On the desktop there is no telephony (no country), the version code is the
// setting "app_version_code", no other app is installed, and a toast is a log line.
struct DeviceFactsSources final {
  std::function<std::string()> networkCountryIso;
  std::function<float()> suggestedBannerHeight;  // screen pixels; 0 while the ad library is not ready
  std::function<int()> versionCode;
  std::function<bool(const std::string&)> hasLaunchIntent;
  std::function<void(const std::string&)> showToast;

  static DeviceFactsSources desktop();
};

class PlatformUtility final {
 public:
  struct Country {
    static constexpr const char* UNITED_STATES = "US";
    static constexpr const char* CHINA = "CN";
    static constexpr const char* CANADA = "CA";
    static constexpr const char* UNITED_KINGDOM = "GB";
    static constexpr const char* INDIA = "IN";
  };
  static constexpr float CanvasScale = 1.0f / 192.0f;

  static inline DeviceFactsSources sources = DeviceFactsSources::desktop();

  static std::string GetISOCountryCode();
  static float GetBannerHeight();
  static core::Vector2 GetCanvasSize();
  static int GetVersionCode();

  // The canvas size for a screen: 1080 wide on screens taller than 16:9, else 1920 high. (0, 0) for a
  // screen without area.
  static core::Vector2 CanvasSizeFor(float screenWidth, float screenHeight);

  static bool IsTouching();
  static bool IsClick();
  // The first touch's screen position; zero when there is no touch.
  static core::Vector3 GetTouchPosition();

  static bool IsAppInstall(const std::string& packageName);
  static std::string GetStoreUrl(const std::string& appId);
  static void SendNotification(int id, long delay, const std::string& message);
  static void CancelAndClearNotification();
  // "Jan" to "Dec" for 1 to 12; empty for anything else.
  static std::string GetMonthName(int month);
  static void ShowMessage(const std::string& message);

  // Empties every cache (tests; a new screen size).
  static void ResetCaches();
};

// The app's notifications in the system's notification manager: the desktop's notification stand-in.
class NotificationAndroid final {
 public:
  // Null when there is no manager.
  static std::shared_ptr<sdk::ILocalNotifications> GetNotificationManager();
  static void CancelAll();

  // Replaces where the manager comes from (tests); empty restores the SDK services' one.
  static inline std::function<std::shared_ptr<sdk::ILocalNotifications>()> managerSource;
};

}  // namespace tessalo::services
