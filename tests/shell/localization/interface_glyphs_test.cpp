// Every character of the shipped texts and tutorial words has a glyph in the game's fonts, so no
// language shows empty boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/core/utf8.hpp"
#include "platform/resources/resource_folder.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "shell/localization/language_code.hpp"
#include "shell/localization/language_guide.hpp"
#include "shell/localization/localization.hpp"

namespace tessalo::shell {
namespace {

// Gathers the characters of the tutorial words and interface texts of each language code into one
// set, then asks the regular and the bold font for a glyph of each. The set keeps the font checks
// to one per character, however often a character occurs.
TEST(InterfaceGlyphsTest, FontsCoverEveryCharacter) {
  sdl::TtfFonts fonts("/usr/share/fonts/truetype/dejavu");
  // Stops here if the fonts cannot be opened, for instance when the folder is absent on this
  // machine.
  ASSERT_TRUE(fonts.ok());

  std::set<char32_t> used;
  const resources::ResourceFolder folder(std::filesystem::path(TESSALO_SOURCE_DIR) / "resources");
  for (std::string_view code : LanguageCode::allCodes()) {
    for (char32_t c : core::utf8::toCodePoints(LanguageGuide::forCode(code).word)) used.insert(c);
    const auto text = folder.loadText("t" + std::string(code));
    // A language may have no text file of its own. Its tutorial word has already been added above,
    // so it is still checked.
    if (!text) continue;
    const auto texts = Localization::fromJson(*text);
    ASSERT_TRUE(texts) << code;
    for (const auto& [key, value] : texts->localization) {
      ASSERT_TRUE(core::utf8::isValid(value)) << code << " " << key;
      for (char32_t c : core::utf8::toCodePoints(value)) used.insert(c);
    }
  }
  for (const char* font : {"DejaVuSans", "DejaVuSans-Bold"}) {
    for (char32_t c : used) {
      EXPECT_TRUE(fonts.glyph(font, 40, c).present)
          << font << " lacks U+" << std::hex << static_cast<unsigned>(c);
    }
  }
}

}  // namespace
}  // namespace tessalo::shell
