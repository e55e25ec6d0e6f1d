// Strict number reading for command lines and scripts: the whole text must be the number.
#pragma once

#include <optional>
#include <string_view>

namespace tessalo::headless {

// A finite decimal number such as "3", "-0.5" or "2.25e1"; no leading "+", no spaces, no "nan" or "inf".
std::optional<double> parseFiniteNumber(std::string_view text);

// A whole number in decimal digits, optionally with a leading "-".
std::optional<long long> parseWholeNumber(std::string_view text);

}  // namespace tessalo::headless
