/*
 * Pins down how a config document turns JSON text into typed values. Each table row wraps one
 * value under the key k through docWith, calls a reader and compares the result. An unusable
 * integer is expected to read as 0 instead of raising an error, while an unusable document is
 * refused at parse.
 */
#include "services/config/online_config.hpp"

#include <gtest/gtest.h>

#include <climits>

namespace tessalo::services {
namespace {

// The value is pasted in as raw JSON, so a row must bring its own quotes to mean a string: 12 is a
// number, \"12\" is text.
OnlineConfig docWith(const std::string& valueJson) {
  auto doc = OnlineConfig::parse("{\"k\": " + valueJson + "}");
  EXPECT_TRUE(doc.has_value()) << valueJson;
  return *doc;
}

TEST(OnlineConfigTest, OnlyAJsonObjectIsADocument) {
  // One number beyond the range of a double, 1e400, rejects the whole document, not just its key.
  for (const char* text : {"", "[1, 2]", "null", "300", "\"text\"", "<html>portal</html>",
                           "{\"init_coins\": 3", "{\"a\": 1} trailing", "{\"a\": 1e400}"}) {
    EXPECT_FALSE(OnlineConfig::parse(text).has_value()) << text;
  }
  EXPECT_TRUE(OnlineConfig::parse(" {\"a\": [1]} ").has_value());
}

TEST(OnlineConfigTest, IntegerKeysReadOnlyPlainWholeNumbers) {
  struct Case {
    const char* json;
    int expected;
  };
  // Spelling decides, not value: 4.0 and 1e2 are whole numbers yet read as 0. Out-of-range input
  // is not clamped either, so 2147483648, one past INT_MAX, gives 0.
  const Case cases[] = {
      {"12", 12},
      {"\"12\"", 12},
      {"\" -3 \"", -3},
      {"\"+5\"", 5},
      {"-7", -7},
      {"\"\\t8\\n\"", 8},
      {"2147483647", INT_MAX},
      {"\"-2147483648\"", INT_MIN},
      {"4.0", 0},
      {"\"4.0\"", 0},
      {"4.5", 0},
      {"1e2", 0},
      {"true", 0},
      {"false", 0},
      {"null", 0},
      {"{}", 0},
      {"[]", 0},
      {"[3]", 0},
      {"99999999999", 0},
      {"\"2147483648\"", 0},
      {"\"\"", 0},
      {"\"1 2\"", 0},
      {"\"0x10\"", 0},
      {"\"+\"", 0},
      {"\"--1\"", 0},
      {"\"12abc\"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(docWith(c.json).readInt("k"), c.expected) << c.json;
  EXPECT_EQ(docWith("1").readInt("missing"), 0);
}

TEST(OnlineConfigTest, TextKeysGiveTheValueText) {
  struct Case {
    const char* json;
    std::optional<std::string> expected;
  };
  // An empty string is a present value, whereas null reads the same as a missing key.
  const Case cases[] = {
      {"\"unit-7\"", "unit-7"}, {"\"\"", ""}, {"123", "123"}, {"true", "true"}, {"null", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(docWith(c.json).readText("k"), c.expected) << c.json;
  EXPECT_EQ(docWith("1").readText("missing"), std::nullopt);
}

TEST(OnlineConfigTest, ListsReadEachPieceByTheIntegerRule) {
  struct Case {
    const char* json;
    std::vector<int> array;
    std::vector<int> commaList;
  };
  // The comma reader splits the value's text, so the array in the first row breaks into pieces
  // like [5 that fail the integer rule, giving three zeros. Empty text still counts as one piece,
  // hence {0}.
  const Case cases[] = {
      {"[5, \"7\", 4.0]", {5, 7, 0}, {0, 0, 0}},
      {"\"68, 70,x\"", {}, {68, 70, 0}},
      {"\"70\"", {}, {70}},
      {"70", {}, {70}},
      {"\"\"", {}, {0}},
      {"\"1,,2\"", {}, {1, 0, 2}},
      {"[]", {}, {0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(docWith(c.json).readIntArray("k"), c.array) << c.json;
    EXPECT_EQ(docWith(c.json).readIntCommaList("k"), c.commaList) << c.json;
  }
  EXPECT_TRUE(docWith("1").readIntArray("missing").empty());
  EXPECT_TRUE(docWith("1").readIntCommaList("missing").empty());
}

}  // namespace
}  // namespace tessalo::services
