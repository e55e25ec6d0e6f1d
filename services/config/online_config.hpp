// The remote configuration document and the reading rules its keys follow.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/json.hpp"

namespace tessalo::services {

// One parsed configuration document (a JSON object). The readers never fail: a value that does not fit a
// rule reads as that rule's empty result, so every document can be applied to the settings.
class OnlineConfig final {
 public:
  // Nullopt unless the text is a JSON object.
  static std::optional<OnlineConfig> parse(std::string_view text);

  bool has(std::string_view key) const;
  // The value's text, quoted or not, as a whole decimal number with an optional sign and surrounding
  // blanks, within int range; anything else (true, 4.0, 4.5, an object, a missing key) reads 0.
  int readInt(std::string_view key) const;
  // A string's text; another value's JSON text; nullopt for a missing key or null.
  std::optional<std::string> readText(std::string_view key) const;
  // Each element of an array through the integer rule; empty for a missing key or a value that is not an
  // array.
  std::vector<int> readIntArray(std::string_view key) const;
  // The value's text cut at every ","; each piece through the integer rule (a piece that is not a
  // number gives 0); empty for a missing key.
  std::vector<int> readIntCommaList(std::string_view key) const;

  const core::Json& json() const { return doc_; }

  // The integer rule on one piece of text.
  static std::optional<int> parseWholeNumber(std::string_view text);

 private:
  explicit OnlineConfig(core::Json doc) : doc_(std::move(doc)) {}
  const core::Json* find(std::string_view key) const;

  core::Json doc_;
};

}  // namespace tessalo::services
