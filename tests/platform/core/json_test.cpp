// JSON: members keep their order, and the parser reports bad text as empty.
#include "platform/core/json.hpp"

#include <gtest/gtest.h>

namespace tessalo::core {
namespace {

TEST(JsonTest, MembersKeepTheirWrittenOrder) {
  Json j;
  j["zeta"] = 1;
  j["alpha"] = "two";
  j["mid"] = {1, 2};
  // A container sorted by key would put alpha first.
  EXPECT_EQ(dumpJson(j), R"({"zeta":1,"alpha":"two","mid":[1,2]})");
  const auto back = parseJson(R"({"b":1,"a":{"y":true,"x":null}})");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(dumpJson(*back), R"({"b":1,"a":{"y":true,"x":null}})");
}

TEST(JsonTest, BadTextParsesToNothing) {
  // 1e400 is too large for a double, and \xff is not valid UTF-8.
  const char* bad[] = {"", "{", R"({"a":1,})", "[1 2]", "1e400", R"({"a":1} x)", "\xff"};
  for (const char* text : bad) EXPECT_FALSE(parseJson(text).has_value()) << text;
  // This is 2^53 + 1, which a double would round to 9007199254740992, so whole numbers must not
  // pass through one.
  EXPECT_EQ(parseJson("9007199254740993")->get<std::uint64_t>(), 9007199254740993ull);
  // The parser refuses this byte, but writing it out must not throw.
  Json s = std::string("bad \xff byte");
  EXPECT_NO_THROW(dumpJson(s));
}

}  // namespace
}  // namespace tessalo::core
