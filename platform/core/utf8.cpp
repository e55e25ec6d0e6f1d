// UTF-8 decoding by hand (total over malformed input) and casing through ICU, opened at first use.
#include "platform/core/utf8.hpp"

#include <algorithm>
#include <limits>

#include "platform/core/icu_calls.hpp"

namespace tessalo::core::utf8 {
namespace {

// Decodes one code point at pos; returns the byte count used (at least 1) and sets ok.
std::size_t decodeOne(std::string_view s, std::size_t pos, char32_t& out, bool& ok) {
  // The caller keeps pos below s.size(). The byte is read as unsigned so that values from 0x80 up
  // compare correctly where char is signed.
  const auto b0 = static_cast<unsigned char>(s[pos]);
  // Failure is set up first: each early return of 1 below leaves U+FFFD and ok false, and uses up
  // just the lead byte. Decoding then picks up at the next byte, so the callers' loops move
  // forward on any input.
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
  // C0 and C1 are left out because they could only begin overlong forms of values below 0x80. min
  // is the smallest value that needs this sequence length, checked once the bits are joined.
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
    // A continuation byte with no lead (80 to BF), C0, C1, or F5 and above, which would pass
    // U+10FFFF.
    return 1;
  }
  // pos + need is the index of the last byte of the sequence. A text cut off after E2 82 therefore
  // gives two U+FFFD, one for each byte left.
  if (pos + need >= s.size()) return 1;
  for (std::size_t i = 1; i <= need; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    if ((b & 0xC0) != 0x80) return 1;
    // Each continuation byte adds six low bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
    // sign.
    cp = (cp << 6) | (b & 0x3F);
  }
  // Well-shaped bytes can still be malformed: E0 80 80 gives 0, below its min of 0x800; ED A0 80
  // gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
  out = cp;
  ok = true;
  return need + 1;
}

// The ICU locale whose casing rules a game language code follows; "" is ICU's root.
const char* localeFor(std::string_view languageCode) {
  if (languageCode == "tr") return "tr";
  if (languageCode == "az") return "az";
  return "";
}

// Without the Unicode library only A to Z change case.
std::string asciiCase(std::string_view text, bool upper) {
  std::string out(text);
  // Going byte by byte keeps the UTF-8 intact, because every byte of a multi-byte sequence is 0x80
  // or above and matches neither range.
  for (char& c : out) {
    if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

// Malformed UTF-8 reads as U+FFFD, as ICU's own strings read it.
std::string changeCase(std::string_view text, std::string_view languageCode, bool upper) {
  const detail::IcuCalls* calls = detail::icu();
  // ICU counts lengths in int32_t, so a text over 536,870,911 bytes takes the ASCII path too. That
  // path ignores the language code.
  if (!calls || text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / 4)) {
    return asciiCase(text, upper);
  }
  // One status runs through all the ICU calls. They do nothing when handed a failure, so it has to
  // start clean and be checked between steps.
  UErrorCode status = U_ZERO_ERROR;
  // UTF-16 takes at most one unit per UTF-8 byte.
  std::u16string wide(text.size(), u'\0');
  int32_t wideLength = 0;
  calls->fromUtf8(wide.data(), static_cast<int32_t>(wide.size()), &wideLength, text.data(),
                  static_cast<int32_t>(text.size()), static_cast<UChar32>(kReplacement), nullptr, &status);
  // A failed ICU step here or below returns the text with its case unchanged, not an empty string.
  if (U_FAILURE(status)) return std::string(text);
  // Casing may lengthen a text (ß to SS): a first try with some room, then the size it asks for.
  const char* locale = localeFor(languageCode);
  const auto mapCase = upper ? calls->toUpper : calls->toLower;
  std::u16string cased(static_cast<std::size_t>(wideLength) + 16, u'\0');
  int32_t casedLength = mapCase(cased.data(), static_cast<int32_t>(cased.size()), wide.data(), wideLength, locale, &status);
  // On overflow ICU returns the length it needs. Twenty ß are 20 units, so the buffer holds 36,
  // but upper-casing needs 40 and a second pass runs. The status is cleared first, or that pass
  // would return at once.
  if (status == U_BUFFER_OVERFLOW_ERROR) {
    status = U_ZERO_ERROR;
    cased.resize(static_cast<std::size_t>(casedLength));
    // The buffer now fits exactly, with no room for a terminator. ICU reports that as a warning,
    // which U_FAILURE does not count.
    casedLength = mapCase(cased.data(), static_cast<int32_t>(cased.size()), wide.data(), wideLength, locale, &status);
  }
  if (U_FAILURE(status)) return std::string(text);
  // UTF-8 takes at most three bytes per UTF-16 unit.
  std::string out(static_cast<std::size_t>(casedLength) * 3, '\0');
  int32_t outLength = 0;
  calls->toUtf8(out.data(), static_cast<int32_t>(out.size()), &outLength, cased.data(), casedLength,
                static_cast<UChar32>(kReplacement), nullptr, &status);
  if (U_FAILURE(status)) return std::string(text);
  out.resize(static_cast<std::size_t>(outLength));
  return out;
}

}  // namespace

// Stops at the first malformed byte; an empty text is valid. The test is on ok and not on the code
// point, so a properly encoded U+FFFD in the text passes.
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
  // Each decoding step uses at least one byte, so the byte count is an upper bound and the loop
  // never reallocates.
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
    // The lead byte takes the top four bits and each following byte six more: U+20AC becomes E2 82
    // AC, the reverse of decodeOne.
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
  // Only a lower bound, one byte per code point; text outside ASCII grows the string further.
  out.reserve(codePoints.size());
  for (char32_t cp : codePoints) out += encode(cp);
  return out;
}

// Counts decoding steps, so a malformed byte counts as one and a combining mark counts apart from
// its base.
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

// Walks from the start, since code points differ in width: index 2 of "héllo" is byte 3. The cost
// grows with the index, so calling at() for every index of a long text is quadratic.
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
  // The check above keeps the subtraction from wrapping. Comparing count with what is left,
  // instead of adding it to start, lets npos mean "to the end": start 3 in "héllo" gives n = 2.
  const std::size_t n = std::min(count, cps.size() - start);
  // The result is encoded anew, so a malformed byte in the range comes out as the three bytes of
  // U+FFFD.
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
  return changeCase(text, languageCode, false);
}

std::string toUpper(std::string_view text, std::string_view languageCode) {
  return changeCase(text, languageCode, true);
}

std::optional<std::string> convertEncoding(std::string_view text, const std::string& from, const std::string& to) {
  // An empty text succeeds before the library or the encoding names are looked at.
  if (text.empty()) return std::string();
  const detail::IcuCalls* calls = detail::icu();
  // The limit keeps the buffer size below, four times the text plus 8, within int32_t: at most
  // 2,147,483,620.
  if (!calls || text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / 4 - 8)) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  // Any encoding grows a text by at most 4 bytes per input byte, plus a byte-order mark.
  std::string out(text.size() * 4 + 8, '\0');
  const int32_t written = calls->convert(to.c_str(), from.c_str(), out.data(), static_cast<int32_t>(out.size()),
                                         text.data(), static_cast<int32_t>(text.size()), &status);
  if (U_FAILURE(status) || written < 0) return std::nullopt;
  out.resize(static_cast<std::size_t>(written));
  return out;
}

}  // namespace tessalo::core::utf8
