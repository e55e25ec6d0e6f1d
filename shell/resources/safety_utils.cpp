// Packed resources on zlib; the AES helpers on OpenSSL's EVP interface, opened at their first use.
#include "shell/resources/safety_utils.hpp"

#include <openssl/evp.h>
#include <openssl/opensslv.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/core/shared_library.hpp"
#include "shell/resources/string_zip_extensions.hpp"

namespace tessalo::shell {

namespace {

// Unpacks and packs resources that carry a fixed-length prefix before their zipped data, and turns
// text into Base64 cipher text and back under a password. Encrypt runs password to UTF-16 key,
// AES, a swap of two bytes, then Base64; Decrypt undoes these steps in reverse order. Both share
// one table of OpenSSL calls, bound at the first use that gets past the key check. Failures come
// back as an empty optional, or as an empty string from Encrypt and Pack.
constexpr char kTag[] = "SafetyUtils";
constexpr std::size_t kBlock = 16;

// UTF-16 little-endian bytes of UTF-8 text; none for text that is not valid UTF-8.
std::optional<std::string> utf16le(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::uint32_t cp = 0;
    std::size_t extra = 0;
    // The lead byte tells how many continuation bytes follow, and each of those adds six bits. C3
    // A9 gives 3, then 3 * 64 + 0x29 = 0xE9. A continuation byte in the lead position matches no
    // case and fails the whole text.
    if (c < 0x80U) {
      cp = c;
    } else if ((c & 0xE0U) == 0xC0U) {
      cp = c & 0x1FU;
      extra = 1;
    } else if ((c & 0xF0U) == 0xE0U) {
      cp = c & 0x0FU;
      extra = 2;
    } else if ((c & 0xF8U) == 0xF0U) {
      cp = c & 0x07U;
      extra = 3;
    } else {
      return std::nullopt;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
      // A sequence cut off by the end of the text fails here, before the read past it.
      if (i + k >= text.size()) return std::nullopt;
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0U) != 0x80U) return std::nullopt;
      cp = (cp << 6U) | (cc & 0x3FU);
    }
    i += extra + 1;
    auto put = [&out](std::uint32_t unit) {
      out.push_back(static_cast<char>(unit & 0xFFU));
      out.push_back(static_cast<char>((unit >> 8U) & 0xFFU));
    };
    // Code points past 0xFFFF take two units, high one first. 0x1F600 less 0x10000 is 0xF600,
    // which gives D83D and DE00, stored as 3D D8 00 DE.
    if (cp >= 0x10000U) {
      cp -= 0x10000U;
      put(0xD800U + (cp >> 10U));
      put(0xDC00U + (cp & 0x3FFU));
    } else {
      put(cp);
    }
  }
  return out;
}

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes become four characters, and "=" stands in for the missing bytes of a short last
// group. The single byte 0x41 gives n = 0x410000, sextets 16 and 16, hence "QQ==".
std::string toBase64(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    std::uint32_t n = static_cast<unsigned char>(bytes[i]) << 16U;
    if (i + 1 < bytes.size()) n |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8U;
    if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
    out.push_back(kBase64[(n >> 18U) & 63U]);
    out.push_back(kBase64[(n >> 12U) & 63U]);
    out.push_back(i + 1 < bytes.size() ? kBase64[(n >> 6U) & 63U] : '=');
    out.push_back(i + 2 < bytes.size() ? kBase64[n & 63U] : '=');
  }
  return out;
}

std::optional<std::string> fromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding counts only at the end of the last group; "=" anywhere else reaches value() and is
    // rejected. For "QQ==" pad is 2, so the last two sextets read as 0 and only the byte 0x41 is
    // written.
    const int pad = (last && text[i + 3] == '=') ? (text[i + 2] == '=' ? 2 : 1) : 0;
    std::uint32_t n = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const int v = k >= 4U - static_cast<std::size_t>(pad) ? 0 : value(text[i + k]);
      if (v < 0) return std::nullopt;
      n = (n << 6U) | static_cast<std::uint32_t>(v);
    }
    out.push_back(static_cast<char>((n >> 16U) & 0xFFU));
    if (pad < 2) out.push_back(static_cast<char>((n >> 8U) & 0xFFU));
    if (pad < 1) out.push_back(static_cast<char>(n & 0xFFU));
  }
  return out;
}

// The cipher library is one of the larger ones and nothing before the first frame encrypts: it is
// opened by the first call that does.
constexpr const char* kCipherLibrary = "libcrypto.so." TESSALO_SPELLED_OUT(OPENSSL_VERSION_MAJOR);

struct Cipher {
  decltype(&EVP_CIPHER_CTX_new) newContext = nullptr;
  decltype(&EVP_CIPHER_CTX_free) freeContext = nullptr;
  decltype(&EVP_aes_128_cbc) aes128Cbc = nullptr;
  decltype(&EVP_CipherInit_ex) init = nullptr;
  decltype(&EVP_CipherUpdate) update = nullptr;
  decltype(&EVP_CipherFinal_ex) final = nullptr;
};

// Null when the library or one of its calls is missing (said once in the log).
const Cipher* cipher() {
  // The static runs the lambda once and keeps its answer, a null one included, so a failed load is
  // not tried again.
  static const Cipher* loaded = []() -> const Cipher* {
    std::string error;
    void* library = core::openLibrary(kCipherLibrary, error);
    if (!library) {
      core::Log::error(kTag, "cannot load the cipher library: " + error);
      return nullptr;
    }
    // Static because the returned pointer is used long after the lambda has ended.
    static Cipher c;
    const bool all = core::bindCall(library, "EVP_CIPHER_CTX_new", c.newContext) &&
                     core::bindCall(library, "EVP_CIPHER_CTX_free", c.freeContext) &&
                     core::bindCall(library, "EVP_aes_128_cbc", c.aes128Cbc) &&
                     core::bindCall(library, "EVP_CipherInit_ex", c.init) &&
                     core::bindCall(library, "EVP_CipherUpdate", c.update) &&
                     core::bindCall(library, "EVP_CipherFinal_ex", c.final);
    if (!all) {
      core::Log::error(kTag, "the cipher library lacks a call");
      return nullptr;
    }
    return &c;
  }();
  return loaded;
}

// AES-128-CBC, PKCS#7, key and IV the same 16 bytes.
std::optional<std::string> aes(std::string_view input, const std::string& keyAndIv, bool encrypt) {
  // OpenSSL reads 16 bytes through the key pointer without being told a length, so the size must
  // be settled first. Sixteen bytes are eight UTF-16 units; a character past 0xFFFF uses up two of
  // them.
  if (keyAndIv.size() != kBlock) return std::nullopt;
  const Cipher* c = cipher();
  if (!c) return std::nullopt;
  const auto freeContext = [c](EVP_CIPHER_CTX* ctx) { c->freeContext(ctx); };
  // The deleter frees the context on each of the early returns below.
  std::unique_ptr<EVP_CIPHER_CTX, decltype(freeContext)> ctx(c->newContext(), freeContext);
  if (!ctx) return std::nullopt;
  const auto* key = reinterpret_cast<const unsigned char*>(keyAndIv.data());
  if (c->init(ctx.get(), c->aes128Cbc(), nullptr, key, key, encrypt ? 1 : 0) != 1) return std::nullopt;
  // Padding adds 1 to 16 bytes when encrypting: 5 bytes become 16, and 16 become 32. One spare
  // block covers this, and the real length is set at the end.
  std::string out(input.size() + kBlock, '\0');
  int written = 0;
  int tail = 0;
  auto* dst = reinterpret_cast<unsigned char*>(out.data());
  if (c->update(ctx.get(), dst, &written, reinterpret_cast<const unsigned char*>(input.data()),
                static_cast<int>(input.size())) != 1) {
    return std::nullopt;
  }
  // The final call writes after what update has produced. When decrypting, it also checks the
  // padding, so a wrong key usually shows up here.
  if (c->final(ctx.get(), dst + written, &tail) != 1) return std::nullopt;
  out.resize(static_cast<std::size_t>(written + tail));
  return out;
}

}  // namespace

std::optional<std::string> SafetyUtils::Decompress(std::string_view packed) {
  // substr throws when its start lies past the end, so shorter input is turned away first. The
  // skipped bytes themselves are not looked at.
  if (packed.size() < kSkippedBytes) return std::nullopt;
  return StringZipExtensions::DecompressToString(packed.substr(kSkippedBytes));
}

std::optional<std::string> SafetyUtils::Decompress(const ResourceBytes& resources, const std::string& path) {
  if (!resources) return std::nullopt;
  const auto bytes = resources(path);
  if (!bytes) return std::nullopt;
  return Decompress(*bytes);
}

std::string SafetyUtils::Pack(std::string_view text) {
  const std::string zipped = StringZipExtensions::Compress(text);
  // An empty result from Compress counts as failure and gets no prefix, so callers can test for an
  // empty string.
  if (zipped.empty()) return {};
  return std::string(kSkippedBytes, '\0') + zipped;
}

// Exchanges the first byte with the last but one. Doing it twice restores the input, so Encrypt
// and Decrypt can share it.
void SafetyUtils::Swap(std::string& bytes) {
  if (bytes.size() < 2) return;
  std::swap(bytes[0], bytes[bytes.size() - 2]);
}

std::string SafetyUtils::Encrypt(std::string_view input, std::string_view password) {
  const auto key = utf16le(password);
  auto cipher = key ? aes(input, *key, true) : std::nullopt;
  if (!cipher) {
    core::Log::error(kTag, "Encrypt failed: the password must be 8 characters of valid text");
    // An empty string can only mean failure: even empty input is padded to one block, which is 24
    // Base64 characters.
    return {};
  }
  Swap(*cipher);
  return toBase64(*cipher);
}

std::optional<std::string> SafetyUtils::Decrypt(std::string_view content, std::string_view password) {
  const auto key = utf16le(password);
  auto cipher = fromBase64(content);
  if (!key || !cipher) {
    core::Log::error(kTag, "Decrypt failed: not Base64, or a password that is not valid text");
    return std::nullopt;
  }
  // Must come before decryption, since Encrypt swapped the bytes of the finished cipher text.
  Swap(*cipher);
  auto plain = aes(*cipher, *key, false);
  if (!plain) core::Log::error(kTag, "Decrypt failed: wrong password or damaged cipher text");
  return plain;
}

}  // namespace tessalo::shell
