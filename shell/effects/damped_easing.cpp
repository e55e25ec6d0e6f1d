// The critically damped step.
#include "shell/effects/damped_easing.hpp"

#include <algorithm>

namespace tessalo::shell {

namespace {

// Moves a value toward its target like a critically damped spring. The scalar and vector steps
// share factors and the same formula, and differ in how they detect passing the target. The
// caller's velocity is read and rewritten on each call, so every eased value needs its own.
struct Factors {
  float omega;
  float k;
};

Factors factors(float smoothTime, float deltaTime) {
  const float t = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / t;
  const float x = omega * deltaTime;
  // k approximates exp(-x), the decay over one frame. A smooth time of 0.1 and a frame of 0.02 s
  // give omega 20, x 0.4 and k about 0.670.
  return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

template <class V>
V stepVector(V current, V target, V& velocity, float smoothTime, float deltaTime) {
  const Factors f = factors(smoothTime, deltaTime);
  const V change = current - target;
  const V tmp = (velocity + change * f.omega) * deltaTime;
  velocity = (velocity - tmp * f.omega) * f.k;
  V result = target + (change + tmp) * f.k;
  if (V::dot(target - current, result - target) > 0.0f) {
    result = target;
    velocity = V{};
  }
  return result;
}

}  // namespace

float dampedStep(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  const Factors f = factors(smoothTime, deltaTime);
  const float change = current - target;
  // With those factors, going from 0 to 1 at rest gives tmp -0.4, velocity about 5.36 and result 1
  // - 1.4 x 0.670, about 0.06.
  const float tmp = (velocity + f.omega * change) * deltaTime;
  velocity = (velocity - f.omega * tmp) * f.k;
  float result = target + (change + tmp) * f.k;
  const bool rising = target - current > 0.0f;
  if ((rising && result > target) || (!rising && result <= target)) {
    result = target;
    velocity = 0.0f;
  }
  return result;
}

core::Vector2 dampedStep(core::Vector2 current, core::Vector2 target, core::Vector2& velocity,
                         float smoothTime, float deltaTime) {
  return stepVector(current, target, velocity, smoothTime, deltaTime);
}

core::Vector3 dampedStep(core::Vector3 current, core::Vector3 target, core::Vector3& velocity,
                         float smoothTime, float deltaTime) {
  return stepVector(current, target, velocity, smoothTime, deltaTime);
}

}  // namespace tessalo::shell
