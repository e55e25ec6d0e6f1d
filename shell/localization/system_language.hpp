// The device's interface language as the platform reports it, and where the desktop finds it.
#pragma once

#include <string>
#include <string_view>

namespace tessalo::shell {

// The platform's system-language values the game tells apart; every other language is Unknown.
enum class SystemLanguage {
  Unknown,
  English,
  Japanese,
  Chinese,
  Korean,
  Arabic,
  Bulgarian,
  Czech,
  Danish,
  Dutch,
  Finnish,
  French,
  German,
  Greek,
  Hungarian,
  Indonesian,
  Italian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Turkish,
  Ukrainian,
  Vietnamese,
  Thai,
  Hebrew,
  SerboCroatian,
};

// What a device says about its language. Both answers are asked afresh on every call.
class DeviceLocale {
 public:
  virtual ~DeviceLocale() = default;
  virtual SystemLanguage systemLanguage() const = 0;
  // The default locale's language in upper case ("MS"), or empty when the query fails.
  virtual std::string localeLanguage() const = 0;
};

// The desktop device: the POSIX locale of the environment, LC_ALL, then LC_MESSAGES, then LANG
// (the first that is set and not empty), such as "pt_BR.UTF-8" or "nb_NO".
class EnvironmentLocale final : public DeviceLocale {
 public:
  SystemLanguage systemLanguage() const override;
  std::string localeLanguage() const override;

  // The lower-case language part of a POSIX locale name: "pt" for "pt_BR.UTF-8@euro", "" for "".
  static std::string languageOf(std::string_view localeName);
  // "C" and "POSIX" are English; an ISO 639 code the platform does not know is Unknown.
  static SystemLanguage fromIsoCode(std::string_view isoCode);
};

}  // namespace tessalo::shell
