// The per-language tutorial table.
#include "shell/localization/language_guide.hpp"

#include <array>

#include "shell/localization/language_code.hpp"

namespace tessalo::shell {
namespace {

// Answers which word, tile index and height the first tutorial uses for a language, from one
// constant table searched row by row. The three getters ask LanguageCode for the current code and
// repeat the lookup, so nothing is cached and a changed language shows on the next call.
struct Row final {
  std::string_view code;
  std::string_view word;
  int tileIndex;
  int position;
};

// The size must follow the rows: one too many fails to compile, one too few leaves a blank row
// that the empty code would match, with position 0.
constexpr std::array<Row, 28> kRows{{
    {"us", "NORTH", 0, 200}, {"bg", "ПТИЦА", 3, 200},  {"cs", "KOČKA", 3, 200},  {"da", "HUND", 1, 200},
    {"nl", "VOGEL", 3, 200}, {"fi", "KOIRA", 2, 200},  {"fr", "CHIEN", 1, 200},  {"de", "VOGEL", 3, 200},
    {"el", "ΓΆΤΑ", 1, 200},  {"hu", "MADÁR", 1, 200},  {"id", "BURUNG", 3, 400}, {"it", "UCCELLO", 3, 450},
    {"lt", "ŽUVIS", 3, 550}, {"no", "FISK", 2, 200},   {"pl", "PTAK", 3, 200},   {"pt", "PÁSSARO", 3, 550},
    {"ro", "CÂINE", 0, 450}, {"ru", "СОБАКИ", 3, 550}, {"sk", "MAČKA", 3, 550},  {"sl", "RIBE", 1, 200},
    {"es", "PERRO", 2, 200}, {"sv", "FÅGEL", 3, 450},  {"tr", "BALIK", 2, 200},  {"ms", "KUCING", 1, 450},
    {"az", "PIŞIK", 2, 200}, {"ga", "IASC", 2, 200},   {"hr", "MAČKA", 2, 200},  {"sr", "РИБА", 1, 200},
}};

}  // namespace

GuideEntry LanguageGuide::forCode(std::string_view code) {
  for (const Row& row : kRows) {
    // The match is exact, so "FR" finds no row and gets the defaults.
    if (row.code == code) return {std::string(row.word), row.tileIndex, row.position};
  }
  return {};
}

std::string LanguageGuide::getGuidWord() {
  return forCode(LanguageCode::getSystemLanguageCode()).word;
}

int LanguageGuide::getGuidWordIdx() {
  return forCode(LanguageCode::getSystemLanguageCode()).tileIndex;
}

int LanguageGuide::getGuidePosition() {
  return forCode(LanguageCode::getSystemLanguageCode()).position;
}

}  // namespace tessalo::shell
