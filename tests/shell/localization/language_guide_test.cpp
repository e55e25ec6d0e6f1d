// The per-language tutorial table and the language record built from it.
#include "shell/localization/language_guide.hpp"

#include <gtest/gtest.h>

#include "shell/localization/language_code.hpp"
#include "shell/localization/language_data.hpp"

namespace tessalo::shell {
namespace {

// Checks the tutorial table, which gives each language code a word, a tile index and a position,
// and the language record that combines such an entry with resource names. The table can be read
// for a given code or for the current language, which the second test sets through the
// LanguageCode override.
TEST(LanguageGuideTest, TableEntries) {
  struct Case {
    const char* code;
    const char* word;
    int tile;
    int position;
  };
  // The last two rows are the default for an unknown or empty code: no word, tile 2, position 200.
  // Other languages share that tile and position, so only the empty word tells the default apart.
  const Case cases[] = {
      {"us", "NORTH", 0, 200},  {"ro", "CÂINE", 0, 450}, {"no", "FISK", 2, 200},   {"es", "PERRO", 2, 200},
      {"fi", "KOIRA", 2, 200},  {"tr", "BALIK", 2, 200}, {"az", "PIŞIK", 2, 200},  {"ga", "IASC", 2, 200},
      {"hr", "MAČKA", 2, 200},  {"el", "ΓΆΤΑ", 1, 200},  {"ru", "СОБАКИ", 3, 550}, {"it", "UCCELLO", 3, 450},
      {"id", "BURUNG", 3, 400}, {"sr", "РИБА", 1, 200},  {"xx", "", 2, 200},       {"", "", 2, 200},
  };
  for (const Case& c : cases) {
    const GuideEntry e = LanguageGuide::forCode(c.code);
    EXPECT_EQ(e.word, c.word) << c.code;
    EXPECT_EQ(e.tileIndex, c.tile) << c.code;
    EXPECT_EQ(e.position, c.position) << c.code;
  }
  // An empty word means the default entry, so this catches a supported code that has no row in the
  // table.
  for (std::string_view code : LanguageCode::allCodes()) {
    EXPECT_FALSE(LanguageGuide::forCode(code).word.empty()) << code;
  }
}

TEST(LanguageGuideTest, CurrentLanguageAndRecord) {
  LanguageCode::setOverride("it");
  EXPECT_EQ(LanguageGuide::getGuidWord(), "UCCELLO");
  EXPECT_EQ(LanguageGuide::getGuidWordIdx(), 3);
  EXPECT_EQ(LanguageGuide::getGuidePosition(), 450);
  // The override is static and this test has no fixture to reset it, so it is cleared by hand.
  LanguageCode::setOverride(std::nullopt);

  const LanguageData data = LanguageData::forCode("pt");
  EXPECT_EQ(data.Index(), 0);
  EXPECT_EQ(data.Chapter(), 400);
  EXPECT_EQ(data.GuideWord(), "PÁSSARO");
  // The table's single number becomes the y coordinate; x and z stay 0.
  EXPECT_EQ(data.GuidePosition(), core::Vector3(0.0f, 550.0f, 0.0f));
  EXPECT_EQ(data.LevelPath(), "lpt");
  EXPECT_EQ(data.GuideDataPath(), "gpt");
  EXPECT_EQ(data.DictPath(), "dpt");
}

}  // namespace
}  // namespace tessalo::shell
