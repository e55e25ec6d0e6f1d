// The game's two-letter language code, worked out from the device on every call.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shell/localization/system_language.hpp"

namespace tessalo::shell {

// "us" stands for English and for every language without resources of its own. The code names the
// per-language resources: "l" + code, "d" + code, "t" + code, "g" + code.
class LanguageCode final {
 public:
  static constexpr std::string_view kDefault = "us";

  // The 28 codes a device can give, "us" first.
  static std::span<const std::string_view> allCodes();
  static bool isGameCode(std::string_view code);

  // The mapping itself: the system language first; only when that gives "us", the locale's
  // upper-case language, asked through `localeLanguage` (so a mapped language never asks).
  static std::string fromDevice(SystemLanguage systemLanguage,
                                const std::function<std::string()>& localeLanguage);

  // The code of the current device, or of the override when one is set. Main thread.
  static std::string getSystemLanguageCode();
  // The device's locale language in upper case, empty when the query fails.
  static std::string GetLanguageCode();
  static std::string GetTheTranslateFile();  // "t" + code
  static std::string GetTheGuideFile();      // "g" + code

  // The desktop's device is the environment; Android and tests put their own in. None restores the
  // environment.
  static void setDevice(std::shared_ptr<const DeviceLocale> device);
  // `--lang CODE`: a game code that replaces the device's answer; none (or a code the game does not
  // have, which is logged) follows the device again.
  static void setOverride(std::optional<std::string> code);
};

}  // namespace tessalo::shell
