// Damped easing: the critically damped step that moves a value toward a target a little each frame.
#pragma once

#include "platform/core/math.hpp"

namespace tessalo::shell {

// Seconds; used wherever a screen does not choose its own smooth time.
inline constexpr float kDefaultSmoothTime = 0.1f;

// One frame of length `deltaTime` (the engine's scaled frame time, seconds) from `current` toward
// `target`. `velocity` belongs to the caller and carries over between frames; it starts at 0. There
// is no speed limit. A result that would pass the target is the target, and the velocity is then 0,
// so the value never overshoots. Smooth times below 0.0001 s read as 0.0001 s.
float dampedStep(float current, float target, float& velocity, float smoothTime, float deltaTime);
// A vector eases as one value with one velocity vector; "passing" is read along the direction to the
// target (the dot product of target - current and result - target is positive).
core::Vector2 dampedStep(core::Vector2 current, core::Vector2 target, core::Vector2& velocity,
                         float smoothTime, float deltaTime);
core::Vector3 dampedStep(core::Vector3 current, core::Vector3 target, core::Vector3& velocity,
                         float smoothTime, float deltaTime);

}  // namespace tessalo::shell
