// Strict number reading for command lines and scripts.
#include "platform/headless/number_text.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

namespace tessalo::headless {

std::optional<double> parseFiniteNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  double value = 0.0;
  const char* end = text.data() + text.size();
  // from_chars takes neither "+" nor white space, and reads "inf"/"nan", which isfinite rejects below.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
  if (ec != std::errc{} || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<long long> parseWholeNumber(std::string_view text) {
  if (text.empty()) return std::nullopt;
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  return value;
}

}  // namespace tessalo::headless
