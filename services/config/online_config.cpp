// The remote configuration document: parsing and the per-key reading rules.
#include "services/config/online_config.hpp"

#include <charconv>
#include <limits>

namespace tessalo::services {
namespace {

// Wraps a parsed JSON object and reads single keys from it by forgiving rules. parse is the way in
// and accepts only an object; after that the read methods look keys up through find and answer
// unusable values with 0, nullopt or an empty list instead of an error. Numbers, whether written
// as JSON integers or as text, all pass through parseWholeNumber, so they share one range check.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int integerOf(const core::Json& value) {
  std::optional<int> n;
  if (value.is_string()) {
    n = OnlineConfig::parseWholeNumber(value.get_ref<const std::string&>());
  } else if (value.is_number_integer()) {  // signed or unsigned, never a float
    // Goes through text to get the same int range check: 12 and "12" give 12, while 3000000000,
    // 12.5 and true give 0.
    n = OnlineConfig::parseWholeNumber(value.dump());
  }
  return n.value_or(0);
}

std::string textOf(const core::Json& value) {
  // Text comes back without its quotes; other values come back as their JSON text, so 5 becomes
  // "5".
  return value.is_string() ? value.get<std::string>() : core::dumpJson(value);
}

}  // namespace

std::optional<OnlineConfig> OnlineConfig::parse(std::string_view text) {
  auto doc = core::parseJson(text);
  if (!doc || !doc->is_object()) return std::nullopt;
  return OnlineConfig(std::move(*doc));
}

const core::Json* OnlineConfig::find(std::string_view key) const {
  const auto it = doc_.find(key);
  // The pointer leads into doc_, so it must not outlive this object. A key whose value is null is
  // still found, so has() is true for it while readText gives nullopt.
  return it == doc_.end() ? nullptr : &*it;
}

bool OnlineConfig::has(std::string_view key) const {
  return find(key) != nullptr;
}

int OnlineConfig::readInt(std::string_view key) const {
  const core::Json* value = find(key);
  // A missing key and an unreadable value both give 0; a caller that must tell them apart asks
  // has() first.
  return value ? integerOf(*value) : 0;
}

std::optional<std::string> OnlineConfig::readText(std::string_view key) const {
  const core::Json* value = find(key);
  if (!value || value->is_null()) return std::nullopt;
  return textOf(*value);
}

std::vector<int> OnlineConfig::readIntArray(std::string_view key) const {
  std::vector<int> out;
  const core::Json* value = find(key);
  if (!value || !value->is_array()) return out;
  // Unreadable elements become 0 and keep their place: [5, "7", true] gives 5, 7, 0.
  for (const auto& element : *value) out.push_back(integerOf(element));
  return out;
}

std::vector<int> OnlineConfig::readIntCommaList(std::string_view key) const {
  std::vector<int> out;
  const auto text = readText(key);
  if (!text) return out;
  std::string_view rest = *text;
  while (true) {
    const size_t comma = rest.find(',');
    // "3, 5,,x" gives 3, 5, 0, 0, and empty text gives a single 0.
    out.push_back(parseWholeNumber(rest.substr(0, comma)).value_or(0));
    // Has to come before the next line: npos + 1 wraps to 0, so nothing would be removed and the
    // loop would not end.
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return out;
}

std::optional<int> OnlineConfig::parseWholeNumber(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  for (const char c : text) {
    // from_chars accepts a minus sign itself, so without this check "--5" would pass as 5.
    if (c < '0' || c > '9') return std::nullopt;
  }
  // Parsed wide so that INT_MIN, whose magnitude is past INT_MAX, still fits.
  long long magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  const long long value = negative ? -magnitude : magnitude;
  // "-2147483648" is accepted and "2147483648" is not.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace tessalo::services
