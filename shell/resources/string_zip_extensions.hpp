// gzip streams of text: compress, decompress and read a binary stream to its end.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace tessalo::shell {

class StringZipExtensions final {
 public:
  // Every byte of the stream, read in chunks of 4096 bytes.
  static std::string ReadAllBytes(std::istream& reader);

  // The text of one gzip stream (UTF-8); none when the bytes are not a complete, valid gzip stream.
  static std::optional<std::string> DecompressToString(std::string_view bytes);
  // The same, with the decompressed bytes decoded from `encoding` (an ICU converter name) to UTF-8.
  static std::optional<std::string> DecompressToString(std::string_view bytes, const std::string& encoding);

  // The gzip stream of UTF-8 text; of text first encoded to `encoding`. Empty on failure.
  static std::string Compress(std::string_view text);
  static std::string Compress(std::string_view text, const std::string& encoding);
};

}  // namespace tessalo::shell
