/*
 * Steps points and scalars towards a target without passing it, maps a value to its place in a
 * range, and wraps and compares angles and floats. The signed angle difference is built on the
 * wrapping function, so it starts from a value in [0, 360).
 */
#include "platform/core/math.hpp"

namespace tessalo::core {

Vector3 Vector3::moveTowards(Vector3 current, Vector3 target, float maxDelta) {
  const Vector3 d = target - current;
  const float dist = d.length();
  // The kEpsilon test keeps the division below away from a zero length even when maxDelta is
  // negative.
  if (dist <= maxDelta || dist < kEpsilon) return target;
  return current + d / dist * maxDelta;
}

namespace mathf {

float inverseLerp(float a, float b, float v) {
  if (std::fabs(b - a) < kEpsilon) return 0.0f;
  return clamp01((v - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float repeatAngle(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // A tiny negative angle would round up to 360 itself.
  return r >= 360.0f ? 0.0f : r;
}

float deltaAngle(float fromDeg, float toDeg) {
  float d = repeatAngle(toDeg - fromDeg);
  // From 10 to 350 the wrapped difference is 340, which becomes -20.
  if (d > 180.0f) d -= 360.0f;
  return d;
}

bool approximately(float a, float b) {
  // The fixed floor of 8e-6 decides until a magnitude passes 8; beyond that the tolerance grows
  // with the values.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
}

}  // namespace mathf
}  // namespace tessalo::core
