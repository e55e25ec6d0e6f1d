// What the dialogs ask of the phone: Android intents (store pages, the support mail), the device
// report, and opening a web page; the desktop stand-in answers "not Android".
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tessalo::shell {

// An activity request as the dialogs build it.
struct ScreenIntent {
  static constexpr int kFlagGrantReadUriPermission = 1;
  std::string action;              // "android.intent.action.VIEW" or "android.intent.action.SEND"
  std::string type;                // "message/rfc822" for the mail
  std::string uri;                 // the page of a VIEW
  std::vector<std::string> email;  // EXTRA_EMAIL; absent when empty
  std::string title;               // EXTRA_TITLE
  std::string subject;             // EXTRA_SUBJECT
  std::string text;                // EXTRA_TEXT
  int flags = 0;
};

class IScreenPlatform {
 public:
  virtual ~IScreenPlatform() = default;
  virtual bool IsAndroid() const = 0;
  virtual std::string OperatingSystem() const = 0;
  virtual std::string DeviceModel() const = 0;
  virtual std::string AppVersion() const = 0;
  virtual std::string PackageName() const = 0;
  virtual bool IsPackageInstalled(const std::string& package) const = 0;
  // False when nothing could take the request (no mail or store app).
  virtual bool StartActivity(const ScreenIntent& intent) = 0;
  // Opens a web page in the browser; false when it was not handed on.
  virtual bool OpenUrl(const std::string& url) = 0;
};

// The desktop: not Android, so no intent is ever started. A page is logged and, only when the
// setting "open_urls_in_browser" is true, handed to xdg-open as a single argument (never through a
// shell); anything but a plain http(s) address is refused.
class DesktopScreenPlatform final : public IScreenPlatform {
 public:
  bool IsAndroid() const override { return false; }
  std::string OperatingSystem() const override;
  std::string DeviceModel() const override;
  std::string AppVersion() const override;
  std::string PackageName() const override;
  bool IsPackageInstalled(const std::string& package) const override;
  bool StartActivity(const ScreenIntent& intent) override;
  bool OpenUrl(const std::string& url) override;
};

namespace screen_platform {

// The platform in use; the desktop stand-in until one is set. Null restores the stand-in.
IScreenPlatform& Current();
void SetCurrent(std::shared_ptr<IScreenPlatform> platform);

// A plain http or https address without spaces, control bytes or quotes.
bool IsSafeWebUrl(const std::string& url);
// A Java package name: dot-separated parts, each a letter then letters, digits or '_', two or more.
bool IsPackageName(const std::string& name);

// Settings of the implementation, read from the app settings with these defaults.
std::string SupportAddress();   // "support_mail"
std::string PrivacyPageUrl();   // "privacy_url"
std::string StoreAppLink();     // "store_app_link", the package name follows it
std::string StoreWebLink();     // "store_web_link", the package name follows it
std::string FallbackPackage();  // this app's own package, used when a remote one is not valid

// Opens the store page of `package` (VIEW intent: the store app's page when the store app is
// installed, otherwise the web page). A package that is not valid falls back to FallbackPackage().
// Sets ControlAds.applicationPauseByAd while the app is left, and clears it again when nothing took
// the request. Does nothing off Android.
bool OpenStorePage(const std::string& package);

}  // namespace screen_platform

}  // namespace tessalo::shell
