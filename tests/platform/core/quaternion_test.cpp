// Quaternions: composition identities, the axis and Euler conventions, look and from-to rotations,
// interpolation.
#include "platform/core/quaternion.hpp"

#include <gtest/gtest.h>

namespace tessalo::core {
namespace {

void expectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// The same rotation: q and -q both count.
void expectSameRotation(Quaternion a, Quaternion b, float toleranceDegrees = 0.02f) {
  EXPECT_LT(Quaternion::angle(a, b), toleranceDegrees)
      << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x << ", " << b.y << ", "
      << b.z << ", " << b.w << ")";
}

float length(Quaternion q) {
  return std::sqrt(Quaternion::dot(q, q));
}

const Quaternion kSamples[] = {
    Quaternion::identity(),
    Quaternion::angleAxis(90, {0, 0, 1}),
    Quaternion::angleAxis(-37, {1, 2, 3}),
    Quaternion::angleAxis(179, {0.2f, -1, 0.4f}),
    Quaternion::euler({30, 200, -75}),
};

TEST(QuaternionTest, CompositionInverseAndRotatingVectorsObeyTheUsualIdentities) {
  const Vector3 v{0.3f, -1.7f, 2.2f};
  for (const Quaternion& a : kSamples) {
    for (const Quaternion& b : kSamples) {
      expectNear((a * b) * v, a * (b * v), 1e-4f);
      expectSameRotation((a * b).inverse(), b.inverse() * a.inverse());
    }
    expectSameRotation(a * a.inverse(), Quaternion::identity());
    expectSameRotation(Quaternion::identity() * a, a);
    expectSameRotation(a.inverse(), a.conjugate());
    EXPECT_NEAR((a * v).length(), v.length(), 1e-4f);
    EXPECT_NEAR(Quaternion::angle(a, Quaternion{-a.x, -a.y, -a.z, -a.w}), 0.0f, 0.02f);
  }
  // A scaled quaternion: inverse still undoes it, normalized brings it to unit length.
  const Quaternion s{0.5f, -1.0f, 2.0f, 3.0f};
  const Quaternion p = s * s.inverse();
  EXPECT_NEAR(p.w, 1.0f, 1e-5f);
  EXPECT_NEAR(length(s.normalized()), 1.0f, 1e-6f);
  EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
  EXPECT_EQ(Quaternion(0, 0, 0, 0).inverse(), Quaternion::identity());
}

TEST(QuaternionTest, PositiveTurnsFollowTheAxesOfATransform) {
  struct Case {
    float degrees;
    Vector3 axis, in, out;
  };
  const Case cases[] = {
      {90, Vector3::forward(), Vector3::right(), Vector3::up()},
      {90, Vector3::right(), Vector3::up(), Vector3::forward()},
      {90, Vector3::up(), Vector3::forward(), Vector3::right()},
      {180, Vector3::up(), Vector3::right(), -Vector3::right()},
      {120, {1, 1, 1}, Vector3::right(), Vector3::up()},
      {90, {0, 0, 5}, Vector3::right(), Vector3::up()},  // the axis need not be unit length
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    expectNear(Quaternion::angleAxis(c.degrees, c.axis) * c.in, c.out);
  }
}

TEST(QuaternionTest, EulerAnglesApplyAboutZThenXThenY) {
  struct Case {
    Vector3 euler, in, out;
  };
  const Case cases[] = {
      {{0, 0, 90}, Vector3::right(), Vector3::up()},
      // z first: right turns to up, then x turns up to forward (x first would leave right in place).
      {{90, 0, 90}, Vector3::right(), Vector3::forward()},
      // x first pitches forward down, yaw about y leaves straight down where it is.
      {{90, 90, 0}, Vector3::forward(), -Vector3::up()},
      // z turns right to up, y leaves up alone.
      {{0, 90, 90}, Vector3::right(), Vector3::up()},
      {{0, 90, 0}, Vector3::forward(), Vector3::right()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.euler.x << " " << c.euler.y << " " << c.euler.z);
    expectNear(Quaternion::euler(c.euler) * c.in, c.out);
  }
}

TEST(QuaternionTest, EulerAnglesComeBackAsGivenAwayFromGimbalLock) {
  for (float x = -85.0f; x <= 85.0f; x += 17.0f)
    for (float y = -170.0f; y < 360.0f; y += 65.0f)
      for (float z = -120.0f; z < 400.0f; z += 70.0f) {
        SCOPED_TRACE(testing::Message() << x << " " << y << " " << z);
        const Vector3 back = Quaternion::euler({x, y, z}).eulerAngles();
        EXPECT_NEAR(mathf::deltaAngle(x, back.x), 0.0f, 0.02f);
        EXPECT_NEAR(mathf::deltaAngle(y, back.y), 0.0f, 0.02f);
        EXPECT_NEAR(mathf::deltaAngle(z, back.z), 0.0f, 0.02f);
        for (float a : {back.x, back.y, back.z}) {
          EXPECT_GE(a, 0.0f);
          EXPECT_LT(a, 360.0f);
        }
      }
}

TEST(QuaternionTest, AtGimbalLockTheSameRotationComesBackWithZGivenToY) {
  for (float x : {90.0f, -90.0f, 270.0f})
    for (float y : {0.0f, 40.0f, 190.0f})
      for (float z : {0.0f, 25.0f, -130.0f}) {
        SCOPED_TRACE(testing::Message() << x << " " << y << " " << z);
        const Quaternion q = Quaternion::euler({x, y, z});
        const Vector3 back = q.eulerAngles();
        EXPECT_NEAR(mathf::deltaAngle(x, back.x), 0.0f, 0.05f);
        EXPECT_EQ(back.z, 0.0f);
        expectSameRotation(Quaternion::euler(back), q, 0.1f);
      }
}

TEST(QuaternionTest, AngleAxisComesBackFromAQuaternion) {
  float degrees = -1.0f;
  Vector3 axis;
  Quaternion::angleAxis(70, {0, 3, 4}).toAngleAxis(degrees, axis);
  EXPECT_NEAR(degrees, 70.0f, 1e-3f);
  expectNear(axis, {0, 0.6f, 0.8f});
  Quaternion::identity().toAngleAxis(degrees, axis);
  EXPECT_EQ(degrees, 0.0f);
  EXPECT_NEAR(axis.length(), 1.0f, 1e-6f);
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpAsNearAsItCan) {
  struct Case {
    Vector3 forward, up;
  };
  const Case cases[] = {
      {{0, 0, 1}, {0, 1, 0}},
      {{1, 0, 0}, {0, 1, 0}},
      {{0, 0, -1}, {0, 1, 0}},
      {{1, 2, 3}, {0, 1, 0}},
      {{-4, -1, 0.5f}, {0, 1, 0}},
      {{0, 1, 1}, {1, 0, 0}},
      // up parallel to forward: another up is taken, forward is still met.
      {{0, 1, 0}, {0, 1, 0}},
      {{0, -3, 0}, {0, 1, 0}},
      {{2, 0, 0}, {-1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.forward.x << " " << c.forward.y << " " << c.forward.z);
    const Quaternion q = Quaternion::lookRotation(c.forward, c.up);
    EXPECT_NEAR(length(q), 1.0f, 1e-5f);
    const Vector3 f = c.forward.normalized();
    expectNear(q * Vector3::forward(), f);
    const Vector3 up = q * Vector3::up();
    EXPECT_NEAR(Vector3::dot(up, f), 0.0f, 1e-4f);
    // Up lies in the plane of forward and the wanted up, on the wanted up's side.
    const Vector3 wanted = c.up.normalized();
    if (Vector3::cross(wanted, f).length() > 1e-3f) {
      EXPECT_NEAR(Vector3::dot(up, Vector3::cross(wanted, f).normalized()), 0.0f, 1e-4f);
      EXPECT_GT(Vector3::dot(up, wanted), 0.0f);
    }
  }
  EXPECT_EQ(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, FromToRotationTakesTheSmallestTurn) {
  struct Case {
    Vector3 from, to;
  };
  const Case cases[] = {
      {{1, 0, 0}, {0, 1, 0}},         {{1, 0, 0}, {1, 0, 0}},  {{0, 0, 2}, {0, 0, -5}},
      {{1, 0, 0}, {-1, 0, 0}},        {{0, 1, 0}, {0, -1, 0}}, {{1, 2, 3}, {-3, 0.5f, 1}},
      {{1, 1, 0}, {-1, -1.0001f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << " " << c.from.y << " " << c.from.z);
    const Quaternion q = Quaternion::fromToRotation(c.from, c.to);
    EXPECT_NEAR(length(q), 1.0f, 1e-5f);
    expectNear(q * c.from.normalized(), c.to.normalized(), 2e-3f);
    const float between =
        std::acos(std::clamp(Vector3::dot(c.from.normalized(), c.to.normalized()), -1.0f, 1.0f)) * kRad2Deg;
    EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), q), between, 0.05f);
  }
  EXPECT_EQ(Quaternion::fromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(QuaternionTest, SlerpMeetsBothEndsTurnsEvenlyAndTakesTheShortWay) {
  const Quaternion a = Quaternion::euler({10, 20, 30});
  const Quaternion b = Quaternion::euler({-40, 120, 5});
  const float total = Quaternion::angle(a, b);
  expectSameRotation(Quaternion::slerp(a, b, 0.0f), a, 0.01f);
  expectSameRotation(Quaternion::slerp(a, b, 1.0f), b, 0.01f);
  expectSameRotation(Quaternion::slerp(a, b, -2.0f), a, 0.01f);
  expectSameRotation(Quaternion::slerp(a, b, 3.0f), b, 0.01f);
  for (float t : {0.25f, 0.5f, 0.8f}) {
    const Quaternion s = Quaternion::slerp(a, b, t);
    EXPECT_NEAR(length(s), 1.0f, 1e-5f);
    EXPECT_NEAR(Quaternion::angle(a, s), total * t, 0.05f);
    EXPECT_NEAR(Quaternion::angle(s, b), total * (1 - t), 0.05f);
  }
  // 10 and 350 degrees of yaw are 20 degrees apart: half way is straight ahead, not behind.
  const Quaternion left = Quaternion::euler({0, 10, 0});
  const Quaternion right = Quaternion::euler({0, 350, 0});
  for (auto blend : {&Quaternion::slerp, &Quaternion::lerp}) {
    expectSameRotation(blend(left, right, 0.5f), Quaternion::identity(), 0.05f);
    // -q is the same rotation: the result must not depend on which sign b came with.
    const Quaternion flipped{-right.x, -right.y, -right.z, -right.w};
    expectSameRotation(blend(left, flipped, 0.3f), blend(left, right, 0.3f), 0.01f);
  }
  // Nearly equal rotations still blend without dividing by almost nothing.
  const Quaternion near = Quaternion::euler({0, 0, 0.01f});
  const Quaternion mid = Quaternion::slerp(Quaternion::identity(), near, 0.5f);
  EXPECT_NEAR(mid.eulerAngles().z, 0.005f, 1e-3f);
}

TEST(QuaternionTest, LerpMeetsBothEndsAndStaysUnitLength) {
  const Quaternion a = Quaternion::angleAxis(0, Vector3::up());
  const Quaternion b = Quaternion::angleAxis(170, {1, 0, 1});
  expectSameRotation(Quaternion::lerp(a, b, 0.0f), a, 0.01f);
  expectSameRotation(Quaternion::lerp(a, b, 1.0f), b, 0.01f);
  const Quaternion m = Quaternion::lerp(a, b, 0.5f);
  EXPECT_NEAR(length(m), 1.0f, 1e-5f);
  // Same path as slerp: the midpoint of two rotations equally far from both ends.
  EXPECT_NEAR(Quaternion::angle(a, m), Quaternion::angle(m, b), 0.05f);
}

}  // namespace
}  // namespace tessalo::core
