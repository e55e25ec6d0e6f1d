/*
 * Checks the angle difference and the rectangle helpers against values worked out by hand. The
 * angle cases cross zero, span whole turns and include the half-turn tie, which comes out as +180.
 */
#include "platform/core/math.hpp"

#include <gtest/gtest.h>

namespace tessalo::core {
namespace {

TEST(MathTest, DeltaAngleTakesTheShortestTurn) {
  struct Case { float from, to, expected; };
  const Case cases[] = {
      {0, 90, 90}, {0, 270, -90}, {350, 10, 20}, {10, 350, -20}, {-720, 45, 45}, {0, 180, 180},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(mathf::deltaAngle(c.from, c.to), c.expected, 1e-4f) << c.from << " -> " << c.to;
  }
}

TEST(MathTest, RectStatesItsEdges) {
  const Rect r{10, 20, 30, 40};
  EXPECT_EQ(r.xMax(), 40);
  EXPECT_EQ(r.yMax(), 60);
  // This point lies on the left edge and on yMax, so both count as inside.
  EXPECT_TRUE(r.contains({10, 60}));
  EXPECT_FALSE(r.contains({9.9f, 30}));
}

}  // namespace
}  // namespace tessalo::core
