// UTF-8 text by code point (length, substring, reversing, validation, conversion),
// language-aware lower- and upper-casing on ICU, and conversion between text encodings.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessalo::core::utf8 {

inline constexpr std::size_t npos = static_cast<std::size_t>(-1);
inline constexpr char32_t kReplacement = 0xFFFD;

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValid(std::string_view text);

// Decoding treats each malformed byte as one U+FFFD, so every function below is total.
std::u32string toCodePoints(std::string_view text);
std::string fromCodePoints(std::u32string_view codePoints);
// A code point past U+10FFFF or a surrogate encodes as U+FFFD.
std::string encode(char32_t codePoint);

std::size_t length(std::string_view text);
// Code points [start, start + count), clipped to the text.
std::string substring(std::string_view text, std::size_t start, std::size_t count = npos);
// The code point at a code-point index, or U+FFFD past the end.
char32_t at(std::string_view text, std::size_t index);
// Code points in reverse order (combining marks are not kept with their base).
std::string reverse(std::string_view text);
// Byte offset of the code point at a code-point index (text size past the end).
std::size_t byteOffset(std::string_view text, std::size_t index);

// Casing by the rules of a language code of the game: "tr" and "az" map I to dotless ı and İ to i
// (and back when upper-casing); every other code, "us" included, uses the root rules.
std::string toLower(std::string_view text, std::string_view languageCode);
std::string toUpper(std::string_view text, std::string_view languageCode);

// The text in another encoding, both named as ICU names them ("UTF-8", "UTF-16LE", "windows-1252");
// nothing when a name is unknown, the text does not fit its encoding, or the Unicode library is missing.
std::optional<std::string> convertEncoding(std::string_view text, const std::string& from, const std::string& to);

}  // namespace tessalo::core::utf8
