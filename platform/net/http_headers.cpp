// Response headers with case-insensitive lookup.
#include "platform/net/http_headers.hpp"

#include <algorithm>
#include <cctype>

namespace tessalo::net {
namespace {

// Stores response headers in a plain list and finds one by scanning it from the front, comparing
// names after lowercasing both sides character by character.
bool sameName(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

void HttpHeaders::add(std::string name, std::string value) {
  entries_.emplace_back(std::move(name), std::move(value));
}

std::optional<std::string> HttpHeaders::find(std::string_view name) const {
  for (const auto& [n, v] : entries_) {
    // Hands back a copy, so a later add or clear cannot invalidate the caller's value.
    if (sameName(n, name)) return v;
  }
  return std::nullopt;
}

}  // namespace tessalo::net
