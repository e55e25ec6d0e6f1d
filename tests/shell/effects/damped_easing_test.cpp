// The damped step: known values, arrival without overshoot, frame-rate independence, the smooth-time
// floor and the vector form's snap along the direction to the target.
#include "shell/effects/damped_easing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessalo::shell {
namespace {

TEST(DampedStepTest, FirstFramesMatchTheCriticallyDampedCurve) {
  float v = 0.0f;
  float x = dampedStep(0.0f, 1.0f, v, 0.1f, 1.0f / 60.0f);
  EXPECT_NEAR(x, 0.044459f, 1e-5f);
  EXPECT_NEAR(v, 4.777704f, 1e-4f);
  x = dampedStep(x, 1.0f, v, 0.1f, 1.0f / 60.0f);
  EXPECT_NEAR(x, 0.144008f, 1e-5f);
}

// From below, float rounding can leave the value a step short of the target for ever; from above it
// snaps onto it. Either way it arrives within rounding and is never on the far side.
TEST(DampedStepTest, ReachesTheTargetAndNeverPassesIt) {
  struct Case {
    const char* what;
    float from, to, smoothTime, dt;
  };
  const Case cases[] = {
      {"alpha in at 60 fps", 0.0f, 1.0f, 0.1f, 1.0f / 60.0f},
      {"alpha out at 60 fps", 1.0f, 0.0f, 0.1f, 1.0f / 60.0f},
      {"scale settle at 30 fps", 1.1f, 1.0f, 0.03f, 1.0f / 30.0f},
      {"pop at 144 fps", 0.0f, 1.1f, 0.1f, 1.0f / 144.0f},
      {"canvas-scale pop", 0.0f, 0.0057291f, 0.1f, 1.0f / 60.0f},
      {"position slide down", 300.0f, -200.0f, 0.1f, 1.0f / 60.0f},
      {"long frame", 0.0f, 1.0f, 0.1f, 0.5f},
  };
  for (const Case& c : cases) {
    float x = c.from;
    float v = 0.0f;
    const bool rising = c.to > c.from;
    const float tolerance = 1e-5f * std::max(1.0f, std::abs(c.to - c.from));
    for (int i = 0; i < 600; ++i) {
      x = dampedStep(x, c.to, v, c.smoothTime, c.dt);
      if (rising) {
        ASSERT_LE(x, c.to) << c.what;
      } else {
        ASSERT_GE(x, c.to) << c.what;
      }
    }
    EXPECT_NEAR(x, c.to, tolerance) << c.what;
    EXPECT_NEAR(v, 0.0f, 1e-3f) << c.what;
  }
  // Passing the target snaps onto it and stops the velocity: a value moving fast toward a close
  // target lands on it exactly.
  float v = 50.0f;
  EXPECT_EQ(dampedStep(0.99f, 1.0f, v, 0.1f, 1.0f / 60.0f), 1.0f);
  EXPECT_EQ(v, 0.0f);
  v = -50.0f;
  EXPECT_EQ(dampedStep(0.01f, 0.0f, v, 0.1f, 1.0f / 60.0f), 0.0f);
  EXPECT_EQ(v, 0.0f);
}

TEST(DampedStepTest, AQuarterSecondLandsAlikeAtEveryFrameRate) {
  auto after = [](int fps) {
    float x = 0.0f;
    float v = 0.0f;
    for (int i = 0; i < fps / 4; ++i) x = dampedStep(x, 1.0f, v, 0.1f, 1.0f / static_cast<float>(fps));
    return x;
  };
  const float reference = after(240);
  const std::pair<int, float> rates[] = {{30, 0.02f}, {60, 0.01f}, {120, 0.005f}};
  for (const auto& [fps, tolerance] : rates) {
    EXPECT_NEAR(after(fps), reference, tolerance) << fps << " fps, a quarter second";
  }
}

TEST(DampedStepTest, SmoothTimesBelowTheFloorActAsTheFloor) {
  float v1 = 0.0f, v2 = 0.0f;
  EXPECT_EQ(dampedStep(0.0f, 1.0f, v1, 0.0f, 1e-5f), dampedStep(0.0f, 1.0f, v2, 0.0001f, 1e-5f));
  EXPECT_EQ(v1, v2);
  float v3 = 0.0f;
  const float x = dampedStep(0.0f, 1.0f, v3, -1.0f, 1e-5f);
  EXPECT_TRUE(std::isfinite(x));
  EXPECT_TRUE(std::isfinite(v3));
}

TEST(DampedStepTest, AValueAtItsTargetStaysThere) {
  float v = 0.0f;
  EXPECT_EQ(dampedStep(0.5f, 0.5f, v, 0.1f, 1.0f / 60.0f), 0.5f);
  EXPECT_EQ(v, 0.0f);
}

TEST(DampedStepTest, VectorsEaseAsOneAndSnapAlongTheirWay) {
  core::Vector3 v{};
  core::Vector3 x{0.0f, 0.0f, 0.0f};
  const core::Vector3 target{100.0f, -50.0f, 0.0f};
  for (int frame = 0; frame < 600; ++frame) {
    x = dampedStep(x, target, v, 0.1f, 1.0f / 60.0f);
    // Both axes move in step: the point stays on the line from the start to the target.
    ASSERT_NEAR(x.y, -0.5f * x.x, 1e-3f);
    ASSERT_LE(x.x, target.x);
  }
  EXPECT_NEAR(x.x, target.x, 1e-3f);
  EXPECT_NEAR(x.y, target.y, 1e-3f);
  // Moving past the target along the way to it snaps the whole vector.
  core::Vector3 fast{1000.0f, 0.0f, 0.0f};
  EXPECT_EQ(dampedStep(core::Vector3{99.0f, 0.0f, 0.0f}, core::Vector3{100.0f, 0.0f, 0.0f}, fast, 0.1f, 0.1f),
            (core::Vector3{100.0f, 0.0f, 0.0f}));
  EXPECT_EQ(fast, core::Vector3{});

  core::Vector2 v2{};
  const core::Vector2 y =
      dampedStep(core::Vector2{0.0f, 0.0f}, core::Vector2{1.0f, 1.0f}, v2, 0.1f, 1.0f / 60.0f);
  EXPECT_NEAR(y.x, 0.044459f, 1e-5f);
  EXPECT_NEAR(y.y, 0.044459f, 1e-5f);
}

}  // namespace
}  // namespace tessalo::shell
