// Reading the desktop's language from the environment.
#include "shell/localization/system_language.hpp"

#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace tessalo::shell {
namespace {

// Derives the desktop's language in steps: pick the first usable locale variable, cut its value
// down to the lower-case language part, then match that part against a table or turn it to upper
// case. systemLanguage and localeLanguage share the first two steps and read the environment on
// each call. With only LANG set, to "pt_BR.UTF-8", the part is "pt", which gives Portuguese from
// one and "PT" from the other.
std::string environmentLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // An empty variable counts as unset, so an empty LC_ALL lets LC_MESSAGES or LANG decide.
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

// Several codes may share one value, such as "id" and "in", or "no", "nb" and "nn". The keys are
// lower case, so a code has to be folded by languageOf before it is looked up.
constexpr std::array<std::pair<std::string_view, SystemLanguage>, 38> kIsoCodes{{
    {"en", SystemLanguage::English},       {"ja", SystemLanguage::Japanese},
    {"zh", SystemLanguage::Chinese},       {"ko", SystemLanguage::Korean},
    {"ar", SystemLanguage::Arabic},        {"bg", SystemLanguage::Bulgarian},
    {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
    {"nl", SystemLanguage::Dutch},         {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"hu", SystemLanguage::Hungarian},
    {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
    {"it", SystemLanguage::Italian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"pl", SystemLanguage::Polish},
    {"pt", SystemLanguage::Portuguese},    {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},       {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"tr", SystemLanguage::Turkish},
    {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    {"th", SystemLanguage::Thai},          {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hr", SystemLanguage::SerboCroatian},
    {"sr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
}};

}  // namespace

std::string EnvironmentLocale::languageOf(std::string_view localeName) {
  std::string language;
  for (char c : localeName) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    // The cast is needed because tolower is undefined for negative values, which bytes above 127
    // have where char is signed.
    language.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  return language;
}

SystemLanguage EnvironmentLocale::fromIsoCode(std::string_view isoCode) {
  // Compared in lower case because languageOf has already folded the names. The empty name of an
  // unset environment matches nothing and ends as Unknown.
  if (isoCode == "c" || isoCode == "posix") return SystemLanguage::English;
  for (const auto& [code, language] : kIsoCodes) {
    if (code == isoCode) return language;
  }
  return SystemLanguage::Unknown;
}

SystemLanguage EnvironmentLocale::systemLanguage() const {
  return fromIsoCode(languageOf(environmentLocale()));
}

std::string EnvironmentLocale::localeLanguage() const {
  std::string language = languageOf(environmentLocale());
  for (char& c : language) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return language;
}

}  // namespace tessalo::shell
