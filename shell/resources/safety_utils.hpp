// Packed text resources (8 skipped bytes, then gzip) and the AES text helpers kept beside them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tessalo::shell {

// Bytes of a resource by path from the root of the resource folder; none when it is missing.
using ResourceBytes = std::function<std::optional<std::string>(const std::string& path)>;

class SafetyUtils final {
 public:
  // Bytes 0 to 7 of a packed resource are never interpreted.
  static constexpr std::size_t kSkippedBytes = 8;

  // The text of the packed resource at `path`; none when it is missing, shorter than the skipped
  // bytes, or not a complete gzip stream after them.
  static std::optional<std::string> Decompress(const ResourceBytes& resources, const std::string& path);
  static std::optional<std::string> Decompress(std::string_view packed);

  // 8 zero bytes and the gzip stream of the text: the packed form Decompress reads.
  static std::string Pack(std::string_view text);

  // AES-CBC with PKCS#7 padding whose key and initialisation vector are both the UTF-16LE bytes of the
  // password, so only 8-character passwords work. Encrypt gives the Base64 text of the cipher text with
  // its first byte and the byte before its last exchanged, or "" (logged) on any failure. Decrypt
  // reverses it; none on any failure. Nothing in the game uses them: no stored data is in this form.
  static std::string Encrypt(std::string_view input, std::string_view password);
  static std::optional<std::string> Decrypt(std::string_view content, std::string_view password);
  // Exchanges the first byte with the byte before the last; shorter texts stay as they are.
  static void Swap(std::string& bytes);
};

}  // namespace tessalo::shell
