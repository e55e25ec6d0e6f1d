// UTF-8 by code point and language-aware casing.
#include "platform/core/utf8.hpp"

#include <gtest/gtest.h>

namespace tessalo::core {
namespace {

TEST(Utf8Test, CountsCutsAndReversesByCodePoint) {
  struct Case {
    const char* text;
    std::size_t length;
    const char* firstTwo;
    const char* reversed;
  };
  const Case cases[] = {
      {"", 0, "", ""},           {"abc", 3, "ab", "cba"},
      {"kış", 3, "kı", "şık"},   {"İstanbul", 8, "İs", "lubnatsİ"},
      {"ёлка", 4, "ёл", "аклё"}, {"a😀b", 3, "a😀", "b😀a"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8::length(c.text), c.length) << c.text;
    EXPECT_EQ(utf8::substring(c.text, 0, 2), c.firstTwo) << c.text;
    EXPECT_EQ(utf8::reverse(c.text), c.reversed) << c.text;
    EXPECT_TRUE(utf8::isValid(c.text)) << c.text;
  }
  EXPECT_EQ(utf8::substring("kitaplar", 5), "lar");
  EXPECT_EQ(utf8::substring("kış", 2, 5), "ş");
  EXPECT_EQ(utf8::substring("kış", 9), "");
  EXPECT_EQ(utf8::at("kış", 1), U'ı');
  EXPECT_EQ(utf8::at("kış", 3), utf8::kReplacement);
  EXPECT_EQ(utf8::byteOffset("kış", 2), 3u);
}

TEST(Utf8Test, CodePointsRoundTripAndMalformedBytesReadAsReplacement) {
  const std::u32string cps = utf8::toCodePoints("aé€😀");
  EXPECT_EQ(cps, (std::u32string{U'a', U'é', U'€', U'😀'}));
  EXPECT_EQ(utf8::fromCodePoints(cps), "aé€😀");
  EXPECT_EQ(utf8::encode(0xD800), "\xEF\xBF\xBD");
  EXPECT_EQ(utf8::encode(0x110000), "\xEF\xBF\xBD");

  const char* invalid[] = {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\x80", "\xE2\x82"};
  for (const char* s : invalid) {
    EXPECT_FALSE(utf8::isValid(s)) << s;
    for (char32_t cp : utf8::toCodePoints(s)) {
      EXPECT_TRUE(cp == utf8::kReplacement || cp < 0x80);
    }
  }
  EXPECT_EQ(utf8::length("\xC0\xAF"), 2u) << "each malformed byte counts once";
}

TEST(Utf8Test, CasingFollowsTheLanguage) {
  struct Case {
    const char* lang;
    const char* text;
    const char* lower;
  };
  const Case cases[] = {
      {"tr", "KİTAP", "kitap"}, {"tr", "KIŞ", "kış"},     {"az", "İLDIRIM", "ildırım"},
      {"us", "I", "i"},         {"us", "KİTAP", "ki̇tap"}, {"de", "STRASSE", "strasse"},
      {"ru", "ЁЛКА", "ёлка"},   {"el", "ΟΔΟΣ", "οδος"},   {"fr", "ÉCOLE", "école"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8::toLower(c.text, c.lang), c.lower) << c.lang << " " << c.text;
  }
  EXPECT_EQ(utf8::toUpper("kitap", "tr"), "KİTAP");
  EXPECT_EQ(utf8::toUpper("kış", "tr"), "KIŞ");
  EXPECT_EQ(utf8::toUpper("kitap", "us"), "KITAP");
}

// Casing may lengthen a text past the room first given for it, reads malformed bytes as U+FFFD and
// keeps a NUL inside the text.
TEST(Utf8Test, CasingGrowsTheTextAndReadsMalformedBytesAsReplacements) {
  EXPECT_EQ(utf8::toUpper("stra\xC3\x9F" "e", "us"), "STRASSE");
  std::string ligatures;
  std::string upper;
  for (int i = 0; i < 40; ++i) {
    ligatures += "\xEF\xAC\x81";  // the ligature fi, one code point, upper-cased to two letters
    upper += "FI";
  }
  EXPECT_EQ(utf8::toUpper(ligatures, "us"), upper);
  EXPECT_EQ(utf8::toLower("A\xFF" "B", "us"), "a\xEF\xBF\xBD" "b");
  EXPECT_EQ(utf8::toUpper(std::string("a\0b", 3), "us"), std::string("A\0B", 3));
  EXPECT_EQ(utf8::toLower("", "tr"), "");
}

TEST(Utf8Test, EncodingsConvertBothWaysAndUnknownNamesGiveNothing) {
  const std::string text = "K\xC4\xB1\xC5\x9F";  // "Kış"
  const auto wide = utf8::convertEncoding(text, "UTF-8", "UTF-16LE");
  ASSERT_TRUE(wide.has_value());
  EXPECT_EQ(*wide, std::string("K\0\x31\x01\x5F\x01", 6));
  EXPECT_EQ(utf8::convertEncoding(*wide, "UTF-16LE", "UTF-8"), text);
  EXPECT_EQ(utf8::convertEncoding("", "UTF-8", "no-such-encoding"), std::string());
  EXPECT_FALSE(utf8::convertEncoding(text, "UTF-8", "no-such-encoding").has_value());
}

}  // namespace
}  // namespace tessalo::core
