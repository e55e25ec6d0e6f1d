// ParticleSystemPosition: hops a particle emitter to a random spot at a fixed rate.
#pragma once

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::shell {

// Each frame: once the gathered game time exceeds 1 / rate, the rectangle moves to a random anchored
// position within the ranges and the time starts again. A rate of 0 or less never moves it.
class ParticleSystemPosition final : public engine::Component {
 public:
  float rate = 1.0f;                 // moves per second
  core::Vector2 rangeX{0.0f, 0.0f};  // [min, max] of x, canvas units
  core::Vector2 rangeY{0.0f, 0.0f};
  float time = 0.0f;

 protected:
  void update() override;
};

}  // namespace tessalo::shell
