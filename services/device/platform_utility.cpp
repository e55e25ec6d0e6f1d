/*
 * Answers questions about the device, the screen and the current touch, and passes toasts and
 * notification cancelling to the platform. The device facts come through replaceable functions in
 * `sources`, run behind a wrapper that turns an exception into a default. Country, banner height,
 * canvas size and version code are kept in one shared cache, where an empty or zero value means
 * "not known yet" and leads to another lookup. Touch queries are read fresh on each call.
 */
#include "services/device/platform_utility.hpp"

#include <exception>
#include <mutex>

#include "platform/android/native_ad_library.hpp"
#include "platform/app/settings.hpp"
#include "platform/core/log.hpp"
#include "platform/core/utf8.hpp"
#include "platform/engine/application.hpp"
#include "platform/input/input.hpp"
#include "platform/sdk/sdk_services.hpp"

namespace tessalo::services {
namespace {

constexpr const char* kTag = "PlatformUtility";
constexpr float kTall = 1.7777778f;  // 16:9, height over width

struct Caches {
  std::string country;
  float bannerHeight = 0.0f;
  core::Vector2 canvasSize;
  int versionCode = 0;
};
Caches& caches() {
  static Caches c;
  return c;
}

// Runs a lookup; a failure is logged and gives `fallback`.
template <class T>
T guarded(const char* what, T fallback, const std::function<T()>& lookup) {
  // An unset source gives the fallback without a log line; a throwing one is logged first. Callers
  // therefore need no null check or handler of their own for a plain lookup.
  try {
    return lookup ? lookup() : fallback;
  } catch (const std::exception& e) {
    core::Log::error(kTag, std::string(what) + " failed: " + e.what());
  } catch (...) {
    core::Log::error(kTag, std::string(what) + " failed");
  }
  return fallback;
}

}  // namespace

// The static `sources` member is initialised with this result at program start. Only the lambdas
// are built then; the settings and the ad library are first touched when a fact is asked for.
DeviceFactsSources DeviceFactsSources::desktop() {
  DeviceFactsSources s;
  s.networkCountryIso = [] { return std::string(); };
  s.suggestedBannerHeight = [] {
    return static_cast<float>(android::nativeAdLibrary()->getSuggestBannerAdHeight());
  };
  s.versionCode = [] { return static_cast<int>(app::Settings::global().getInt("app_version_code", 70)); };
  s.hasLaunchIntent = [](const std::string&) { return false; };
  s.showToast = [](const std::string& message) { core::Log::info("Toast", message); };
  return s;
}

std::string PlatformUtility::GetISOCountryCode() {
  std::string& cached = caches().country;
  if (!cached.empty()) return cached;
  // Tells a lookup that threw from one that returned no text, since both leave `code` empty. The
  // flag is raised before the source is called and lowered only if it returns.
  bool failed = false;
  std::string code = guarded<std::string>("reading the network country", std::string(), [&failed] {
    failed = true;
    std::string value = sources.networkCountryIso ? sources.networkCountryIso() : std::string();
    failed = false;
    return value;
  });
  // Happens before the upper-casing, so callers and the cache see "UNKNOWN", which is not empty
  // and thus ends further lookups.
  if (code.empty()) code = "unknown";
  code = core::utf8::toUpper(code, "en");
  // A failed lookup is asked again next time; a telephony without a country is an answer.
  if (!failed) cached = code;
  return code;
}

float PlatformUtility::GetBannerHeight() {
  float& cached = caches().bannerHeight;
  // A height of 0 is never settled: while the source returns 0 or throws, each call asks again.
  if (cached == 0.0f) cached = guarded("reading the banner height", 0.0f, sources.suggestedBannerHeight);
  return cached;
}

core::Vector2 PlatformUtility::GetCanvasSize() {
  core::Vector2& cached = caches().canvasSize;
  // A screen without area yields (0, 0), which equals the unset cache, so the size is worked out
  // again next time. Any other result stays until ResetCaches, even if the screen changes.
  if (cached.x == 0.0f && cached.y == 0.0f) {
    cached = CanvasSizeFor(static_cast<float>(engine::Screen::width()),
                           static_cast<float>(engine::Screen::height()));
  }
  return cached;
}

int PlatformUtility::GetVersionCode() {
  int& cached = caches().versionCode;
  if (cached == 0) cached = guarded("reading the version code", 0, sources.versionCode);
  return cached;
}

// Keeps the screen's proportions and fixes one side. A 1080 by 2400 screen has a ratio of 2.22,
// above 16:9, and gives 1080 by 2400; a 1536 by 2048 screen has 1.33 and gives 1440 by 1920. The
// negated comparisons also turn away NaN.
core::Vector2 PlatformUtility::CanvasSizeFor(float screenWidth, float screenHeight) {
  if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f)) return {};
  const float a = screenHeight / screenWidth;
  if (a > kTall) return {1080.0f, 1080.0f * a};
  return {1920.0f / a, 1920.0f};
}

bool PlatformUtility::IsTouching() {
  const input::Input& in = input::Input::instance();
  if (in.touchCount() < 1) return false;
  const input::TouchPhase p = in.getTouch(0).phase;
  return p == input::TouchPhase::Began || p == input::TouchPhase::Moved || p == input::TouchPhase::Stationary;
}

bool PlatformUtility::IsClick() {
  const input::Input& in = input::Input::instance();
  // True while the first touch is in its Ended phase, a phase IsTouching does not count, so the
  // two never hold for the same touch state.
  return in.touchCount() >= 1 && in.getTouch(0).phase == input::TouchPhase::Ended;
}

core::Vector3 PlatformUtility::GetTouchPosition() {
  const input::Input& in = input::Input::instance();
  if (in.touchCount() < 1) return {};
  const core::Vector2 p = in.getTouch(0).position;
  return {p.x, p.y, 0.0f};
}

bool PlatformUtility::IsAppInstall(const std::string& packageName) {
  const auto& lookup = sources.hasLaunchIntent;
  return guarded<bool>("looking up an installed app", false, [&] { return lookup && lookup(packageName); });
}

std::string PlatformUtility::GetStoreUrl(const std::string& appId) {
  // The id is appended as it is, so the setting has to end exactly where the id begins.
  return app::Settings::global().getString("store_web_link", "https://tessalo.app/store/details?id=") + appId;
}

void PlatformUtility::SendNotification(int id, long delay, const std::string& message) {
  (void)id;
  (void)delay;
  (void)message;
}

void PlatformUtility::CancelAndClearNotification() {
  NotificationAndroid::CancelAll();
}

std::string PlatformUtility::GetMonthName(int month) {
  static constexpr const char* kNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  if (month < 1 || month > 12) return {};
  return kNames[month - 1];
}

void PlatformUtility::ShowMessage(const std::string& message) {
  const auto& toast = sources.showToast;
  // The wrapper needs a value to return, so the toast is run as a lookup whose 0 is ignored.
  guarded<int>("showing a toast", 0, [&] {
    if (toast) toast(message);
    return 0;
  });
}

void PlatformUtility::ResetCaches() {
  caches() = Caches{};
}

std::shared_ptr<sdk::ILocalNotifications> NotificationAndroid::GetNotificationManager() {
  // A set source has the last word: if it returns null, the SDK's manager is not tried instead.
  if (managerSource) return managerSource();
  return sdk::SdkServices::notifications();
}

void NotificationAndroid::CancelAll() {
  std::shared_ptr<sdk::ILocalNotifications> manager = GetNotificationManager();
  if (!manager) {
    core::Log::warning("notifyManager not get");
    return;
  }
  manager->cancelAll();
}

}  // namespace tessalo::services
