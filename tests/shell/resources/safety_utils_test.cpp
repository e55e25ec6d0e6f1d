// Tests packed resources (8 skipped bytes, then gzip), the gzip helpers and the AES text helpers.
#include "shell/resources/safety_utils.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/core/log.hpp"
#include "shell/resources/string_zip_extensions.hpp"

namespace tessalo::shell {
namespace {

// Exercises the resource packing, the gzip helpers with their text encodings, and the text cipher,
// mostly as round trips checked against fixed expectations. Unreadable resources and failed
// decryption are expected to yield no value, while a failed encryption yields an empty string and
// an error in the log. The text below mixes separators, line breaks and a two-byte UTF-8
// character, so a lossy round trip shows up.
const std::string kText = "ab_c;d_ef---Fruit\ncat;dog---Pets \xC3\xA9\n";

TEST(SafetyUtils, TheEightLeadingBytesAreNeverRead) {
  const std::string zipped = StringZipExtensions::Compress(kText);
  ASSERT_FALSE(zipped.empty());
  EXPECT_EQ(SafetyUtils::Decompress(std::string(8, '\0') + zipped), kText);
  // The eight bytes here contain gzip's own opening bytes 1F 8B 08, so a reader that searched for
  // them instead of skipping a fixed length would start in the wrong place.
  EXPECT_EQ(SafetyUtils::Decompress(std::string("\xFF\x1F\x8B\x08junk", 8) + zipped), kText);
  // An empty text is a present value, distinct from the missing one that damaged input gives.
  EXPECT_EQ(SafetyUtils::Decompress(SafetyUtils::Pack("")), "");
}

TEST(SafetyUtils, DamagedResourcesReadAsMissing) {
  const std::string packed = SafetyUtils::Pack(kText);
  // Cut anywhere: inside the header, the compressed data or the trailer.
  for (const std::size_t keep : {std::size_t{0}, std::size_t{7}, std::size_t{8}, std::size_t{12}, packed.size() / 2,
                                 packed.size() - 4, packed.size() - 1}) {
    // Lengths 0 and 7 end inside the skipped bytes, 8 leaves no gzip data, and 12 leaves four
    // bytes of the ten-byte gzip header. Dropping the last 4 bytes removes the trailer's length
    // field.
    EXPECT_FALSE(SafetyUtils::Decompress(packed.substr(0, keep)).has_value()) << keep;
  }
  EXPECT_FALSE(SafetyUtils::Decompress(std::string(8, '\0') + "plain text, not gzip").has_value());
  // A flipped bit in the data fails the stream's checksum.
  std::string flipped = packed;
  flipped[packed.size() / 2] = static_cast<char>(flipped[packed.size() / 2] ^ 0x10);
  EXPECT_FALSE(SafetyUtils::Decompress(flipped).has_value());
}

TEST(SafetyUtils, ReadsLargeTexts) {
  std::string big;
  // The lines add up to 488,890 bytes.
  for (int i = 0; i < 50000; ++i) big += "word" + std::to_string(i) + "\n";
  const std::string packed = SafetyUtils::Pack(big);
  EXPECT_EQ(SafetyUtils::Decompress(packed), big);
}

TEST(SafetyUtils, DecompressByPathThroughTheResourceLookup) {
  const ResourceBytes resources = [](const std::string& path) -> std::optional<std::string> {
    if (path == "lus") return SafetyUtils::Pack("x---y\n");
    return std::nullopt;
  };
  EXPECT_EQ(SafetyUtils::Decompress(resources, "lus"), "x---y\n");
  EXPECT_FALSE(SafetyUtils::Decompress(resources, "lfr").has_value());
}

TEST(StringZipExtensions, OtherEncodingsAndStreams) {
  // "é" in Latin-1 is one byte, 0xE9.
  const std::string latin1 = StringZipExtensions::Compress("caf\xC3\xA9", "ISO-8859-1");
  EXPECT_EQ(StringZipExtensions::DecompressToString(latin1), "caf\xE9");
  // Only the named encoding turns the single byte E9 back into the UTF-8 pair C3 A9; the call
  // without one returns it unchanged.
  EXPECT_EQ(StringZipExtensions::DecompressToString(latin1, "ISO-8859-1"), "caf\xC3\xA9");

  std::istringstream stream(std::string(10000, 'x'));
  EXPECT_EQ(StringZipExtensions::ReadAllBytes(stream), std::string(10000, 'x'));
}

TEST(SafetyUtils, EncryptMatchesAnIndependentCipher) {
  // From the command-line AES of the key 1\0 2\0 ... 8\0 used as key and IV, first byte exchanged with
  // the one before the last, then Base64.
  EXPECT_EQ(SafetyUtils::Encrypt("hello tessalo", "12345678"), "Fj+YnPgGZewTpr4b39a6dg==");
  EXPECT_EQ(SafetyUtils::Decrypt("Fj+YnPgGZewTpr4b39a6dg==", "12345678"), "hello tessalo");
  const std::string accented = "na\xC3\xAFve \xE2\x82\xAC";
  // The key counts characters, not UTF-8 bytes: this one has eight characters in nine bytes, and
  // two bytes per character make the 16 that AES-128 needs.
  EXPECT_EQ(SafetyUtils::Decrypt(SafetyUtils::Encrypt(accented, "p\xC3\xA4sswort"), "p\xC3\xA4sswort"), accented);
}

TEST(SafetyUtils, EncryptionFailuresAreLoggedNotThrown) {
  core::LogCapture log;
  EXPECT_EQ(SafetyUtils::Encrypt("text", "short"), "");
  EXPECT_TRUE(log.contains(core::LogLevel::Error, "Encrypt failed"));
  EXPECT_FALSE(SafetyUtils::Decrypt("not base64!", "12345678").has_value());
  EXPECT_FALSE(SafetyUtils::Decrypt("Fj+YnPgGZewTpr4b39a6dg==", "87654321").has_value());
  // Seven characters would give 14 bytes, which is no AES key size.
  EXPECT_FALSE(SafetyUtils::Decrypt("Fj+YnPgGZewTpr4b39a6dg==", "1234567").has_value());
}

TEST(SafetyUtils, SwapExchangesTheFirstByteWithTheOneBeforeTheLast) {
  struct Case {
    std::string in, out;
  };
  // In "ab" the byte before the last is the first itself, so nothing moves; in "abcde" positions 0
  // and 3 trade places.
  for (const auto& c : {Case{"", ""}, Case{"a", "a"}, Case{"ab", "ab"}, Case{"abc", "bac"}, Case{"abcde", "dbcae"}}) {
    std::string bytes = c.in;
    SafetyUtils::Swap(bytes);
    EXPECT_EQ(bytes, c.out) << c.in;
  }
}

}  // namespace
}  // namespace tessalo::shell
