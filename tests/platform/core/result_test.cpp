// Results: a value or a reason, never a failure that reads as success.
#include "platform/core/result.hpp"

#include <gtest/gtest.h>

namespace tessalo::core {
namespace {

enum class Kind { None, Missing, Refused };

Result<int, Kind> parsePositive(int n) {
  if (n == 0) return fail(Kind::Missing, "nothing given");
  if (n < 0) return fail(Kind::Refused, "");
  return n;
}

TEST(ResultTest, AValueOrAReasonWithItsKind) {
  const auto good = parsePositive(7);
  ASSERT_TRUE(good);
  EXPECT_EQ(*good, 7);
  EXPECT_EQ(good, 7);
  EXPECT_TRUE(good.error().empty());
  EXPECT_EQ(good.code(), Kind::None);

  const auto missing = parsePositive(0);
  EXPECT_FALSE(missing);
  EXPECT_NE(missing, 0);  // a failure equals no value, not even the default one it holds
  EXPECT_EQ(missing.error(), "nothing given");
  EXPECT_EQ(missing.code(), Kind::Missing);
  EXPECT_EQ(missing.valueOr(-1), -1);

  // A failure made without a text still says it failed.
  const auto refused = parsePositive(-3);
  EXPECT_FALSE(refused.ok());
  EXPECT_FALSE(refused.error().empty());
  EXPECT_EQ(refused.code(), Kind::Refused);
}

TEST(ResultTest, AStatusSucceedsUnlessGivenAFailure) {
  const Status done{};
  EXPECT_TRUE(done);
  EXPECT_TRUE(done.error().empty());
  const Status failed = fail("disk full");
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.error(), "disk full");
  const Status blank = fail("");
  EXPECT_FALSE(blank);
  EXPECT_FALSE(blank.error().empty());
}

}  // namespace
}  // namespace tessalo::core
