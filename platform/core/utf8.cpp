// UTF-8 decoding by hand (total over malformed input) and casing through ICU's UnicodeString.
#include "platform/core/utf8.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace tessalo::core::utf8 {
namespace {

// Decodes one code point at pos; returns the byte count used (at least 1) and sets ok.
std::size_t decodeOne(std::string_view s, std::size_t pos, char32_t& out, bool& ok) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  ok = false;
  out = kReplacement;
  if (b0 < 0x80) {
    out = b0;
    ok = true;
    return 1;
  }
  std::size_t need = 0;
  char32_t cp = 0;
  char32_t min = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
    min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    min = 0x10000;
  } else {
    return 1;
  }
  if (pos + need >= s.size()) return 1;
  for (std::size_t i = 1; i <= need; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) return 1;
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
  out = cp;
  ok = true;
  return need + 1;
}

icu::Locale localeFor(std::string_view languageCode) {
  if (languageCode == "tr") return icu::Locale("tr");
  if (languageCode == "az") return icu::Locale("az");
  return icu::Locale::getRoot();
}

std::string fromUnicode(const icu::UnicodeString& u) {
  std::string out;
  u.toUTF8String(out);
  return out;
}

}  // namespace

bool isValid(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp;
    bool ok;
    pos += decodeOne(text, pos, cp, ok);
    if (!ok) return false;
  }
  return true;
}

std::u32string toCodePoints(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp;
    bool ok;
    pos += decodeOne(text, pos, cp, ok);
    out.push_back(cp);
  }
  return out;
}

std::string encode(char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  std::string out;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  return out;
}

std::string fromCodePoints(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (char32_t cp : codePoints) out += encode(cp);
  return out;
}

std::size_t length(std::string_view text) {
  std::size_t n = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp;
    bool ok;
    pos += decodeOne(text, pos, cp, ok);
    ++n;
  }
  return n;
}

std::size_t byteOffset(std::string_view text, std::size_t index) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < index && pos < text.size(); ++i) {
    char32_t cp;
    bool ok;
    pos += decodeOne(text, pos, cp, ok);
  }
  return pos;
}

std::string substring(std::string_view text, std::size_t start, std::size_t count) {
  const std::u32string cps = toCodePoints(text);
  if (start >= cps.size()) return {};
  const std::size_t n = std::min(count, cps.size() - start);
  return fromCodePoints(std::u32string_view(cps).substr(start, n));
}

char32_t at(std::string_view text, std::size_t index) {
  const std::size_t pos = byteOffset(text, index);
  if (pos >= text.size()) return kReplacement;
  char32_t cp;
  bool ok;
  decodeOne(text, pos, cp, ok);
  return cp;
}

std::string reverse(std::string_view text) {
  std::u32string cps = toCodePoints(text);
  std::reverse(cps.begin(), cps.end());
  return fromCodePoints(cps);
}

std::string toLower(std::string_view text, std::string_view languageCode) {
  icu::UnicodeString u =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  u.toLower(localeFor(languageCode));
  return fromUnicode(u);
}

std::string toUpper(std::string_view text, std::string_view languageCode) {
  icu::UnicodeString u =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  u.toUpper(localeFor(languageCode));
  return fromUnicode(u);
}

}  // namespace tessalo::core::utf8
