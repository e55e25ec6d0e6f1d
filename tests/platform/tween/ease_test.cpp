/*
 * Samples each listed easing curve at progress 0, 0.5 and 1, then checks the overshoot of OutBack
 * and the clamping of progress outside that range.
 */
#include "platform/tween/ease.hpp"

#include <gtest/gtest.h>

namespace tessalo::tween {
namespace {

// Every curve at its ends and its middle, against values worked out from the usual formulas
// (OutBack at 0.5: 1 + 2.70158 x (-0.125) + 1.70158 x 0.25).
TEST(EaseTest, EveryCurveAtStartMiddleAndEnd) {
  struct Case {
    Ease ease;
    // In and Out curves mirror each other, so their middles add up to 1 (InBack -0.0876975,
    // OutBack 1.0876975), and the InOut curves pass through 0.5.
    float mid;
  };
  const Case cases[] = {
      {Ease::Linear, 0.5f},       {Ease::InSine, 0.29289322f},   {Ease::OutSine, 0.70710678f},
      {Ease::InOutSine, 0.5f},    {Ease::InQuad, 0.25f},         {Ease::OutQuad, 0.75f},
      {Ease::InOutQuad, 0.5f},    {Ease::InCubic, 0.125f},       {Ease::OutCubic, 0.875f},
      {Ease::InOutCubic, 0.5f},   {Ease::InQuart, 0.0625f},      {Ease::OutQuart, 0.9375f},
      {Ease::InOutQuart, 0.5f},   {Ease::InQuint, 0.03125f},     {Ease::OutQuint, 0.96875f},
      {Ease::InOutQuint, 0.5f},   {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
      {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.13397460f},   {Ease::OutCirc, 0.86602540f},
      {Ease::InOutCirc, 0.5f},    {Ease::InBack, -0.0876975f},   {Ease::OutBack, 1.0876975f},
      {Ease::InOutBack, 0.5f},    {Ease::InElastic, -0.015625f}, {Ease::OutElastic, 1.015625f},
      {Ease::InOutElastic, 0.5f}, {Ease::InBounce, 0.234375f},   {Ease::OutBounce, 0.765625f},
      {Ease::InOutBounce, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(easeName(c.ease)));
    // The tolerance is tight enough to need exact ends: the plain InExpo formula, 2^(10t - 10),
    // gives about 0.00098 at 0 and would fail.
    EXPECT_NEAR(evaluate(c.ease, 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(evaluate(c.ease, 0.5f), c.mid, 1e-5f);
    EXPECT_NEAR(evaluate(c.ease, 1.0f), 1.0f, 1e-5f);
  }
}

TEST(EaseTest, OutBackOvershootsAndProgressOutsideTheRangeIsClamped) {
  float peak = 0.0f;
  // The peak lies near progress 0.58, so steps of 0.01 come close enough to it.
  for (int i = 0; i <= 100; ++i)
    peak = std::max(peak, evaluate(Ease::OutBack, static_cast<float>(i) / 100.0f));
  EXPECT_NEAR(peak, 1.1f, 0.005f);  // the 1.70158 constant overshoots by about 10 %
  // Unclamped, the cosine formula would give 0.5 for both of these inputs.
  EXPECT_EQ(evaluate(Ease::InOutSine, -0.5f), 0.0f);
  EXPECT_EQ(evaluate(Ease::InOutSine, 1.5f), 1.0f);
}

}  // namespace
}  // namespace tessalo::tween
