// Base64 with the standard alphabet and "=" padding, both directions.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessalo::core {

std::string base64Encode(std::string_view bytes);

// The bytes, or nullopt unless the text is whole groups of four from the standard alphabet with
// padding only at the end (no white space, no line breaks, no unused bits set).
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace tessalo::core
