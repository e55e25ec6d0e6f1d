// Base64: the standard vectors both ways, and texts that are not Base64 refused.
#include "platform/core/base64.hpp"

#include <gtest/gtest.h>

namespace tessalo::core {
namespace {

TEST(Base64Test, StandardVectorsRoundTrip) {
  // Lengths from 0 to 6 cover each padding form: one byte beyond a group of three ends in ==, two
  // end in =. The view with a zero byte states its length, since a plain literal would stop at the
  // zero.
  const struct {
    std::string_view bytes, text;
  } cases[] = {
      {"", ""},           {"f", "Zg=="},          {"fo", "Zm8="},
      {"foo", "Zm9v"},    {"foob", "Zm9vYg=="},   {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"}, {"Ann|Your hash|120", "QW5ufFlvdXIgaGFzaHwxMjA="},
      {std::string_view("\xff\xfe\x00\x01", 4), "//4AAQ=="}, {"\xfb\xff", "+/8="},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(base64Encode(c.bytes), c.text);
    const auto back = base64Decode(c.text);
    ASSERT_TRUE(back.has_value()) << c.text;
    EXPECT_EQ(*back, c.bytes);
  }
}

TEST(Base64Test, MalformedTextIsRefused) {
  // In Zh== the h is 33, binary 100001, and its low four bits belong to no byte. Ignoring them
  // would let two texts decode to the same f.
  const char* bad[] = {"Zg=",  "Zg", "Z===", "====", "Zg==Zg==", "Zm9v\n", " Zm9v", "Zm-v",
                       "Zh==",  // unused bits set
                       "Zm9=",  // unused bits set
                       "Z=g=", "Zm9vY", "Zm\xc3\xa9v"};
  for (const char* text : bad) EXPECT_FALSE(base64Decode(text).has_value()) << text;
  for (const char* text : {"=Zg=", "Zm=v", "Zm9*"}) EXPECT_FALSE(base64Decode(text).has_value()) << text;
}

}  // namespace
}  // namespace tessalo::core
