// The dialogs' platform calls, the desktop stand-in and the store-page opener.
#include "shell/screens/screen_platform.hpp"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <cctype>
#include <mutex>

#include "platform/app/settings.hpp"
#include "platform/core/log.hpp"
#include "services/ads/control_ads.hpp"

// Gives the dialogs one shared platform object, which is the desktop one unless SetCurrent has put
// another in its place. The desktop one answers from uname and the settings, starts no activities,
// and can pass a web address to xdg-open. OpenStorePage checks the package name, builds a view
// intent from a store link and hands it to the current platform. The mutex guards the slot that
// holds the platform, not the calls made on it.
extern char** environ;

namespace tessalo::shell {

namespace {

constexpr const char* kTag = "[Screens]";
constexpr const char* kOwnPackage = "com.vkd.tessalo.bubble.parts";
constexpr const char* kStoreApp = "com.android.vending";
constexpr const char* kViewAction = "android.intent.action.VIEW";

struct PlatformSlot {
  std::mutex mutex;
  std::shared_ptr<IScreenPlatform> platform;
};

// A static inside the function is made on first use, so the slot is ready even for a call during
// another file's static initialisation.
PlatformSlot& slot() {
  static PlatformSlot s;
  return s;
}

std::string setting(std::string_view key, std::string_view fallback) {
  return app::Settings::global().getString(key, fallback);
}

// Percent-encodes everything but unreserved characters, so a value cannot leave its place in a URI.
std::string encodeUriComponent(const std::string& value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Read as unsigned char, since a negative value would be invalid for isalnum and as an index
  // into kHex. Bytes are encoded one by one: a slash, 0x2F, becomes %2F, and a two-byte UTF-8
  // letter becomes two such groups.
  for (const unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace

std::string DesktopScreenPlatform::OperatingSystem() const {
  utsname name{};
  if (uname(&name) != 0) return "Linux";
  return std::string(name.sysname) + " " + name.release;
}

std::string DesktopScreenPlatform::DeviceModel() const {
  utsname name{};
  if (uname(&name) != 0) return "desktop";
  return std::string("desktop ") + name.machine;
}

std::string DesktopScreenPlatform::AppVersion() const {
  return setting("app_version", "1.7.0");
}

std::string DesktopScreenPlatform::PackageName() const {
  return kOwnPackage;
}

bool DesktopScreenPlatform::IsPackageInstalled(const std::string& package) const {
  (void)package;
  return false;
}

bool DesktopScreenPlatform::StartActivity(const ScreenIntent& intent) {
  core::Log::info(kTag, std::string(kTag) + " no activity on the desktop for " + intent.action);
  return false;
}

bool DesktopScreenPlatform::OpenUrl(const std::string& url) {
  if (!screen_platform::IsSafeWebUrl(url)) {
    core::Log::warning(kTag, std::string(kTag) + " refused to open an address that is not a plain web page");
    return false;
  }
  core::Log::info(kTag, std::string(kTag) + " open " + url);
  // Off by default, so a plain desktop run only logs the address and reports false.
  if (!app::Settings::global().getBool("open_urls_in_browser", false)) return false;
  // The address is one argument of the program, never part of a command line.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    core::Log::warning(kTag, std::string(kTag) + " xdg-open could not be started");
    return false;
  }
  int status = 0;
  // Blocks until xdg-open ends and collects its exit status, so no zombie process stays behind. An
  // end by signal counts as failure.
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace screen_platform {

// The lock ends with the return, so a caller should use the reference at once and not keep it
// across SetCurrent, which may destroy the object.
IScreenPlatform& Current() {
  PlatformSlot& s = slot();
  std::lock_guard lock(s.mutex);
  if (!s.platform) s.platform = std::make_shared<DesktopScreenPlatform>();
  return *s.platform;
}

// Passing null empties the slot, and the next Current makes a desktop platform again.
void SetCurrent(std::shared_ptr<IScreenPlatform> platform) {
  PlatformSlot& s = slot();
  std::lock_guard lock(s.mutex);
  s.platform = std::move(platform);
}

bool IsSafeWebUrl(const std::string& url) {
  std::string_view rest;
  if (url.rfind("https://", 0) == 0) {
    rest = std::string_view(url).substr(8);
  } else if (url.rfind("http://", 0) == 0) {
    rest = std::string_view(url).substr(7);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/' || rest.front() == '-') return false;
  for (const unsigned char c : url) {
    // Refuses spaces, control characters, quotes and everything outside ASCII, so an address with
    // other letters must arrive percent-encoded.
    if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\' || c == '<' || c == '>')
      return false;
  }
  return true;
}

bool IsPackageName(const std::string& name) {
  int parts = 0;
  std::size_t start = 0;
  // Runs while start equals the size too, so a trailing dot leaves an empty last part that is
  // refused: "a.b." fails at start 4, and an empty name at 0. "a.b" counts two parts and passes.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('.', start), name.size());
    if (end == start) return false;
    if (!std::isalpha(static_cast<unsigned char>(name[start]))) return false;
    for (std::size_t i = start; i < end; ++i) {
      const unsigned char c = static_cast<unsigned char>(name[i]);
      if (!std::isalnum(c) && c != '_') return false;
    }
    ++parts;
    start = end + 1;
  }
  return parts >= 2;
}

std::string SupportAddress() {
  return setting("support_mail", "support@tessalo.app");
}
std::string PrivacyPageUrl() {
  return setting("privacy_url", "https://tessalo.app/privacy");
}
std::string StoreAppLink() {
  return setting("store_app_link", "market://details?id=");
}
std::string StoreWebLink() {
  return setting("store_web_link", "https://tessalo.app/store/details?id=");
}
std::string FallbackPackage() {
  return setting("own_package", kOwnPackage);
}

bool OpenStorePage(const std::string& package) {
  IScreenPlatform& platform = Current();
  if (!platform.IsAndroid()) return false;
  std::string target = package;
  if (!IsPackageName(target)) {
    core::Log::warning(kTag, std::string(kTag) + " store package is not a package name; using the app's own");
    target = FallbackPackage();
  }
  // Set before the activity starts, because the app may be paused as soon as the store opens.
  services::ControlAds::applicationPauseByAd = true;
  ScreenIntent intent;
  intent.action = kViewAction;
  intent.uri =
      (platform.IsPackageInstalled(kStoreApp) ? StoreAppLink() : StoreWebLink()) + encodeUriComponent(target);
  if (platform.StartActivity(intent)) return true;
  // Nothing left the app, so no return from it should skip a pause advertisement.
  core::Log::warning(kTag, std::string(kTag) + " nothing opened the store page");
  services::ControlAds::applicationPauseByAd = false;
  return false;
}

}  // namespace screen_platform

}  // namespace tessalo::shell
