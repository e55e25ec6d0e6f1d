// The Bezier point and the equation solvers.
#include "common/math_utility.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tessalo::common {
namespace {

using core::Vector3;

void expectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

TEST(MathUtility, BezierCurve2IsUnclamped) {
  const Vector3 p0{0, 0, 0};
  const Vector3 p1{2, 4, 1};
  const Vector3 p2{6, 0, -2};
  struct Case {
    float t;
    Vector3 point;
  };
  const Case cases[] = {
      {0.0f, p0},
      {0.5f, (p0 + p1 * 2.0f + p2) / 4.0f},
      {1.0f, p2},
      // 0.01 p0 - 0.22 p1 + 1.21 p2: past p2 and below the line, away from p1.
      {1.1f, {6.82f, -0.88f, -2.64f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    expectNear(MathUtility::BezierCurve2(p0, p1, p2, c.t), c.point);
  }
}

TEST(MathUtility, BezierControlPointBesideTheMiddle) {
  expectNear(MathUtility::GetBezierPoint({0, 0, 0}, {4, 0, 2}, 0.5f), {2.0f, -1.0f, 1.5f});
}

TEST(MathUtility, Solvers) {
  float x = 0;
  EXPECT_TRUE(MathUtility::LinearEquation(2, -6, x));
  EXPECT_FLOAT_EQ(x, 3);
  EXPECT_FALSE(MathUtility::LinearEquation(0, 1, x));
  EXPECT_TRUE(std::isnan(x));

  std::pair<float, float> roots;
  EXPECT_TRUE(MathUtility::QuadraticEquation(1, -3, 2, roots));  // (x - 1)(x - 2)
  EXPECT_FLOAT_EQ(roots.first, 2);
  EXPECT_FLOAT_EQ(roots.second, 1);
  EXPECT_TRUE(MathUtility::QuadraticEquation(0, 2, -4, roots));
  EXPECT_FLOAT_EQ(roots.first, 2);
  EXPECT_FLOAT_EQ(roots.second, 2);
  EXPECT_FALSE(MathUtility::QuadraticEquation(1, 0, 1, roots));
  EXPECT_TRUE(std::isnan(roots.first) && std::isnan(roots.second));
  EXPECT_FALSE(MathUtility::QuadraticEquation(0, 0, 1, roots));

  // From y = 0 to y = 10 in 2 s under -10 per s^2: a start speed of 15.
  float speed = 0;
  EXPECT_TRUE(MathUtility::AcceMoveInitSpeed({0, 0, 0}, {5, 10, 0}, -10, 2, 1, speed));
  EXPECT_FLOAT_EQ(speed, 15);
  EXPECT_FALSE(MathUtility::AcceMoveInitSpeed({0, 0, 0}, {5, 10, 0}, -10, 0, 1, speed));
  EXPECT_TRUE(std::isnan(speed));
  std::pair<float, float> times;
  EXPECT_TRUE(MathUtility::AcceMoveDuration({0, 0, 0}, {5, 10, 0}, 15, -10, 1, times));
  EXPECT_FLOAT_EQ(times.first, 1);  // on the way up, and again at 2 s on the way down
  EXPECT_FLOAT_EQ(times.second, 2);
}

}  // namespace
}  // namespace tessalo::common
