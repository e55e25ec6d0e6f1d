// JSON for the whole game: one ordered tree type (members keep their written order) and a parser
// that reports failure as an empty result instead of throwing.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tessalo::core {

using Json = nlohmann::ordered_json;

// Empty for malformed text, numbers past double range and trailing garbage.
std::optional<Json> parseJson(std::string_view text);

// Compact text, or indented by `indent` spaces; invalid UTF-8 in strings is replaced, never thrown.
std::string dumpJson(const Json& value, int indent = -1);

}  // namespace tessalo::core
