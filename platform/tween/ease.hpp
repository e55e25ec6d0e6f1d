// The easing curves of tweens: pure functions from progress in [0, 1] to eased progress.
#pragma once

#include <string_view>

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

// Eased progress for t; t outside [0, 1] is clamped.
float evaluate(Ease ease, float t);

std::string_view easeName(Ease ease);

}  // namespace tessalo::tween
