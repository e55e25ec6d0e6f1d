// The random source: seeding repeats draws, and ranges reach both ends as documented.
#include "platform/core/random.hpp"

#include <gtest/gtest.h>

#include <set>

namespace tessalo::core {
namespace {

TEST(RandomTest, ASeedRepeatsItsDraws) {
  Random a(4814472);
  Random b(4814472);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
    EXPECT_EQ(a.value(), b.value());
  }
}

TEST(RandomTest, IntegerRangesExcludeTheMaximumAndFloatRangesIncludeIt) {
  Random r(1);
  std::set<int> ints;
  for (int i = 0; i < 2000; ++i) ints.insert(r.range(1, 5));
  EXPECT_EQ(ints, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(r.range(7, 7), 7);
  EXPECT_EQ(r.range(7, 3), 7);
  float lo = 2.0f;
  float hi = -2.0f;
  for (int i = 0; i < 20000; ++i) {
    const float v = r.range(-1.0f, 1.0f);
    ASSERT_GE(v, -1.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, -0.99f);
  EXPECT_GT(hi, 0.99f);
  float x = 0;
  float y = 0;
  for (int i = 0; i < 1000; ++i) {
    r.insideUnitCircle(x, y);
    ASSERT_LE(x * x + y * y, 1.0f + 1e-6f);
  }
}

}  // namespace
}  // namespace tessalo::core
