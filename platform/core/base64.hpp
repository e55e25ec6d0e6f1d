// Standard Base64 (the alphabet with "+" and "/", "=" padding) over bytes held in a string.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessalo::core {

std::string base64Encode(std::string_view bytes);

// Empty for text that is not padded standard Base64 (a wrong length, a stray character, data after the
// padding).
std::optional<std::string> base64Decode(std::string_view text);

}  // namespace tessalo::core
