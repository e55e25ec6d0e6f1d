// The tolerant composite formatter.
#include "shell/localization/composite_format.hpp"

namespace tessalo::shell {

// Builds the result in one pass from left to right, so braces inside an inserted argument are not
// read as placeholders.
std::string formatComposite(std::string_view format, std::span<const std::string> args) {
  std::string out;
  out.reserve(format.size());
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    // Tested before the placeholders, so "{{0}}" comes out as "{0}".
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out.push_back(c);
      i += 2;
      continue;
    }
    if (c == '{') {
      std::size_t j = i + 1;
      std::size_t index = 0;
      bool digits = false;
      // At most six digits are read, which keeps index from overflowing; a seventh leaves j on a
      // digit, so the text is kept.
      while (j < format.size() && format[j] >= '0' && format[j] <= '9' && j - i <= 6) {
        index = index * 10 + static_cast<std::size_t>(format[j] - '0');
        digits = true;
        ++j;
      }
      if (digits && j < format.size() && format[j] == '}' && index < args.size()) {
        out += args[index];
        i = j + 1;
        continue;
      }
    }
    out.push_back(c);
    ++i;
  }
  return out;
}

}  // namespace tessalo::shell
