// The easing curves of tweens: pure functions from progress in [0, 1] to eased progress.
#pragma once

#include <cmath>
#include <string_view>

#include "platform/core/math.hpp"

namespace tessalo::tween {

// The standard curves. Every curve gives 0 at 0 and 1 at 1; Back and Elastic overshoot in between.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// How far the Back curves overshoot (about 10 %).
inline constexpr float kBackOvershoot = 1.70158f;

namespace detail {
// The default curve and the straight one are worked out where the tween runs; the others call out.
inline float outQuad(float t) {
  return 1.0f - std::pow(1.0f - t, 2.0f);
}
float evaluateCurve(Ease ease, float t);
}  // namespace detail

// Eased progress for a t already known to lie in [0, 1], where clamping changes nothing.
inline float evaluateInRange(Ease ease, float t) {
  if (ease == Ease::OutQuad) return detail::outQuad(t);
  if (ease == Ease::Linear) return t;
  return detail::evaluateCurve(ease, t);
}

// Eased progress for t; t outside [0, 1] is clamped.
inline float evaluate(Ease ease, float t) {
  return evaluateInRange(ease, core::mathf::clamp01(t));
}

std::string_view easeName(Ease ease);

}  // namespace tessalo::tween
