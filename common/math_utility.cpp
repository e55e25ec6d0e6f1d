// Bezier points and the equation solvers.
#include "common/math_utility.hpp"

#include <cmath>
#include <limits>

namespace tessalo::common {

namespace {

// Evaluates curve points and solves for motion along one axis under constant acceleration. The two
// motion solvers reduce the vectors to a signed distance on the chosen axis, and the duration
// solver passes that on as a quadratic. Failure yields NaN, which compares unequal even to itself,
// so callers must test the returned bool.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace

core::Vector3 MathUtility::BezierCurve2(core::Vector3 p0, core::Vector3 p1, core::Vector3 p2, float t) {
  const float u = 1.0f - t;
  return p0 * (u * u) + p1 * (2.0f * t * u) + p2 * (t * t);
}

core::Vector3 MathUtility::GetBezierPoint(core::Vector3 start, core::Vector3 end, float angularity) {
  const core::Vector3 h = (end - start) / 2.0f;
  const core::Vector3 m = start + h;
  // From (0,0,0) to (4,0,0) with angularity 1, h and m are both (2,0,0) and the result is
  // (2,-2,0); a negative angularity bends to the other side.
  return {m.x + h.y * angularity, m.y - h.x * angularity, m.z + h.z * angularity};
}

bool MathUtility::LinearEquation(float a, float b, float& result) {
  if (a == 0.0f) {
    result = kNaN;
    return false;
  }
  result = -b / a;
  return true;
}

bool MathUtility::QuadraticEquation(float a, float b, float c, std::pair<float, float>& result) {
  if (a != 0.0f) {
    const float d = b * b - 4.0f * a * c;
    if (d >= 0.0f) {
      const float root = std::sqrt(d);
      result = {(-b + root) / (2.0f * a), (-b - root) / (2.0f * a)};
      return true;
    }
  } else if (b != 0.0f) {
    result = {-c / b, -c / b};
    return true;
  }
  result = {kNaN, kNaN};
  return false;
}

bool MathUtility::AcceMoveInitSpeed(core::Vector3 position, core::Vector3 target, float acce, float duration,
                                    int dimension, float& initSpeed) {
  if (duration == 0.0f) {
    initSpeed = kNaN;
    return false;
  }
  const float distance = target[dimension] - position[dimension];
  // Solves distance = v t + a t^2 / 2 for v: distance 10, acceleration 2 and duration 2 give (10 -
  // 4) / 2 = 3.
  initSpeed = (distance - 0.5f * acce * duration * duration) / duration;
  return true;
}

bool MathUtility::AcceMoveDuration(core::Vector3 position, core::Vector3 target, float initSpeed, float acce,
                                   int dimension, std::pair<float, float>& durations) {
  const float distance = target[dimension] - position[dimension];
  // Distance 10, speed 3 and acceleration 2 give the pair (2, -5): negative times are kept, so the
  // caller picks the usable one.
  return QuadraticEquation(0.5f * acce, initSpeed, -distance, durations);
}

}  // namespace tessalo::common
