// The device-to-code mapping and the process-wide device and override.
#include "shell/localization/language_code.hpp"

#include <array>
#include <functional>
#include <utility>

#include "platform/core/log.hpp"

namespace tessalo::shell {
namespace {

// Turns the device's language into one of the game's short codes and builds the names of the text
// and guide files from it. getSystemLanguageCode returns the override if there is one; otherwise
// fromDevice tries the system languages, then the locale codes, then kDefault. Device and override
// sit in one State for the whole process, changed through setDevice and setOverride.
constexpr std::array<std::string_view, 28> kCodes{"us", "bg", "cs", "da", "nl", "fi", "fr", "de", "el", "hu",
                                                  "id", "it", "lt", "no", "pl", "pt", "ro", "ru", "sk", "sl",
                                                  "es", "sv", "tr", "ms", "az", "ga", "hr", "sr"};

// These 22 codes, the five of kLocaleCodes and "us" make up the 28 of kCodes. A code added here
// belongs in kCodes too, or setOverride would refuse it.
constexpr std::array<std::pair<SystemLanguage, std::string_view>, 22> kSystemCodes{{
    {SystemLanguage::Bulgarian, "bg"},  {SystemLanguage::Czech, "cs"},   {SystemLanguage::Danish, "da"},
    {SystemLanguage::Dutch, "nl"},      {SystemLanguage::Finnish, "fi"}, {SystemLanguage::French, "fr"},
    {SystemLanguage::German, "de"},     {SystemLanguage::Greek, "el"},   {SystemLanguage::Hungarian, "hu"},
    {SystemLanguage::Indonesian, "id"}, {SystemLanguage::Italian, "it"}, {SystemLanguage::Lithuanian, "lt"},
    {SystemLanguage::Norwegian, "no"},  {SystemLanguage::Polish, "pl"},  {SystemLanguage::Portuguese, "pt"},
    {SystemLanguage::Romanian, "ro"},   {SystemLanguage::Russian, "ru"}, {SystemLanguage::Slovak, "sk"},
    {SystemLanguage::Slovenian, "sl"},  {SystemLanguage::Spanish, "es"}, {SystemLanguage::Swedish, "sv"},
    {SystemLanguage::Turkish, "tr"},
}};

// The comparison is exact, so the locale has to answer in upper case: "HR" gives "hr", while "hr"
// would fall through to the default.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kLocaleCodes{{
    {"MS", "ms"},
    {"AZ", "az"},
    {"GA", "ga"},
    {"HR", "hr"},
    {"SR", "sr"},
}};

struct State final {
  std::shared_ptr<const DeviceLocale> device = std::make_shared<EnvironmentLocale>();
  std::optional<std::string> override;
};

// Built on the first call, so code that runs during static initialisation finds it ready as well.
State& state() {
  static State s;
  return s;
}

}  // namespace

std::span<const std::string_view> LanguageCode::allCodes() {
  return kCodes;
}

bool LanguageCode::isGameCode(std::string_view code) {
  for (std::string_view c : kCodes) {
    if (c == code) return true;
  }
  return false;
}

// The locale is asked only when the first table has no entry for the system language; an empty
// function counts as an empty answer.
std::string LanguageCode::fromDevice(SystemLanguage systemLanguage,
                                     const std::function<std::string()>& localeLanguage) {
  for (const auto& [language, code] : kSystemCodes) {
    if (language == systemLanguage) return std::string(code);
  }
  const std::string locale = localeLanguage ? localeLanguage() : std::string();
  for (const auto& [answer, code] : kLocaleCodes) {
    if (answer == locale) return std::string(code);
  }
  return std::string(kDefault);
}

std::string LanguageCode::getSystemLanguageCode() {
  const State& s = state();
  if (s.override) return *s.override;
  const DeviceLocale& device = *s.device;
  return fromDevice(device.systemLanguage(), [&device] { return device.localeLanguage(); });
}

// The locale's own answer, not a game code, and the override does not touch it: "HR" where
// getSystemLanguageCode gives "hr".
std::string LanguageCode::GetLanguageCode() {
  return state().device->localeLanguage();
}

std::string LanguageCode::GetTheTranslateFile() {
  return "t" + getSystemLanguageCode();
}

std::string LanguageCode::GetTheGuideFile() {
  return "g" + getSystemLanguageCode();
}

void LanguageCode::setDevice(std::shared_ptr<const DeviceLocale> device) {
  // Null brings back the environment's locale, so the device pointer is never null and the getters
  // can use it unchecked.
  state().device = device ? std::move(device) : std::make_shared<EnvironmentLocale>();
}

void LanguageCode::setOverride(std::optional<std::string> code) {
  // An unknown code does not leave the earlier override in place: it is cleared, just as when no
  // code is passed.
  if (code && !isGameCode(*code)) {
    core::Log::warning("Language", "no texts or levels for language '" + *code + "'; following the device");
    code.reset();
  }
  state().override = std::move(code);
}

}  // namespace tessalo::shell
