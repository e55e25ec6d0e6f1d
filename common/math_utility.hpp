// The quadratic Bezier point and a few small equation solvers for motion curves.
#pragma once

#include <utility>

#include "platform/core/math.hpp"

namespace tessalo::common {

struct MathUtility final {
  // (1 - t)^2 p0 + 2t(1 - t) p1 + t^2 p2; t is not clamped, so values past 1 extrapolate.
  static core::Vector3 BezierCurve2(core::Vector3 p0, core::Vector3 p1, core::Vector3 p2, float t);

  // A control point beside the middle of start..end, pushed sideways by `angularity` half-lengths.
  static core::Vector3 GetBezierPoint(core::Vector3 start, core::Vector3 end, float angularity);

  // a x + b = 0. False (and result NaN) when a is 0.
  static bool LinearEquation(float a, float b, float& result);
  // a x^2 + b x + c = 0: both roots (+ root first). With a = 0 the linear root twice. False (and a
  // pair of NaN) when there is no real root.
  static bool QuadraticEquation(float a, float b, float c, std::pair<float, float>& result);

  // The start speed along axis `dimension` (0 x, 1 y, 2 z) that, under constant acceleration `acce`,
  // reaches `target` from `position` in `duration` seconds. False (and NaN) for a duration of 0.
  static bool AcceMoveInitSpeed(core::Vector3 position, core::Vector3 target, float acce, float duration,
                                int dimension, float& initSpeed);
  // The times at which a start speed and an acceleration reach `target` along that axis.
  static bool AcceMoveDuration(core::Vector3 position, core::Vector3 target, float initSpeed, float acce,
                               int dimension, std::pair<float, float>& durations);
};

}  // namespace tessalo::common
