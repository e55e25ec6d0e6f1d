// ParticleSystemPosition's hops.
#include "shell/effects/particle_system_position.hpp"

#include "platform/core/random.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo::shell {

// A rate of 0 or less would mean a hop every frame through 1 / 0; it means "never" here.
void ParticleSystemPosition::update() {
  if (rate > 0.0f && time > 1.0f / rate) {
    if (ui::RectTransform* r = ui::RectTransform::of(this)) {
      core::Random& random = core::Random::shared();
      r->setAnchoredPosition3D({random.range(rangeX.x, rangeX.y), random.range(rangeY.x, rangeY.y), 0.0f});
    }
    time = 0.0f;
  }
  time += engine::Time::deltaTime();
}

}  // namespace tessalo::shell
