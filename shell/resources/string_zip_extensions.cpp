// gzip through zlib (window bits 15 + 16 select the gzip wrapper) and text encodings through ICU.
#include "shell/resources/string_zip_extensions.hpp"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <limits>

#include "platform/core/utf8.hpp"

namespace tessalo::shell {

namespace {

constexpr int kGzipWindowBits = 15 + 16;

// The gzip trailer's size field: the decompressed length modulo 2^32, a good first guess for the buffer.
std::size_t sizeHint(std::string_view bytes) {
  if (bytes.size() < 18) return 0;
  const auto* end = reinterpret_cast<const unsigned char*>(bytes.data() + bytes.size());
  const std::uint32_t size = static_cast<std::uint32_t>(end[-4]) | (static_cast<std::uint32_t>(end[-3]) << 8U) |
                             (static_cast<std::uint32_t>(end[-2]) << 16U) |
                             (static_cast<std::uint32_t>(end[-1]) << 24U);
  // A damaged trailer must not make us reserve gigabytes: a gzip stream expands at most about 1032 times.
  const std::size_t limit = bytes.size() * 1032U;
  return size <= limit ? size : 0;
}

std::optional<std::string> convert(const std::string& to, const std::string& from, std::string_view text) {
  return core::utf8::convertEncoding(text, from, to);
}

}  // namespace

std::string StringZipExtensions::ReadAllBytes(std::istream& reader) {
  std::string all;
  std::array<char, 4096> chunk{};
  while (reader) {
    reader.read(chunk.data(), chunk.size());
    all.append(chunk.data(), static_cast<std::size_t>(reader.gcount()));
  }
  return all;
}

std::optional<std::string> StringZipExtensions::DecompressToString(std::string_view bytes) {
  if (bytes.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
  z_stream zs{};
  if (inflateInit2(&zs, kGzipWindowBits) != Z_OK) return std::nullopt;
  std::string out;
  // One spare byte lets inflate reach the trailer without a second, larger buffer.
  out.resize(std::max<std::size_t>(sizeHint(bytes) + 1, 1024));
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  zs.avail_in = static_cast<uInt>(bytes.size());
  std::size_t produced = 0;
  int rc = Z_OK;
  while (true) {
    if (produced == out.size()) out.resize(out.size() * 2);
    const std::size_t room = std::min<std::size_t>(out.size() - produced, std::numeric_limits<uInt>::max());
    zs.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
    zs.avail_out = static_cast<uInt>(room);
    rc = inflate(&zs, Z_NO_FLUSH);
    produced += room - zs.avail_out;
    if (rc != Z_OK) break;  // the end of the stream, or damage (Z_BUF_ERROR: it was cut short)
    // All input taken, room left, and still no end: the stream was cut short.
    if (zs.avail_in == 0 && zs.avail_out > 0) break;
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) return std::nullopt;
  out.resize(produced);
  return out;
}

std::optional<std::string> StringZipExtensions::DecompressToString(std::string_view bytes,
                                                                   const std::string& encoding) {
  auto raw = DecompressToString(bytes);
  if (!raw) return std::nullopt;
  return convert("UTF-8", encoding, *raw);
}

std::string StringZipExtensions::Compress(std::string_view text) {
  z_stream zs{};
  if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string out(deflateBound(&zs, static_cast<uLong>(text.size())), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  zs.avail_in = static_cast<uInt>(text.size());
  zs.next_out = reinterpret_cast<Bytef*>(out.data());
  zs.avail_out = static_cast<uInt>(out.size());
  const int rc = deflate(&zs, Z_FINISH);
  const std::size_t produced = out.size() - zs.avail_out;
  deflateEnd(&zs);
  if (rc != Z_STREAM_END) return {};
  out.resize(produced);
  return out;
}

std::string StringZipExtensions::Compress(std::string_view text, const std::string& encoding) {
  auto encoded = convert(encoding, "UTF-8", text);
  return encoded ? Compress(*encoded) : std::string();
}

}  // namespace tessalo::shell
