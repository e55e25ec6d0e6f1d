// ParticleScale's gravity shrink.
#include "shell/effects/particle_scale.hpp"

#include "platform/ui/particle_system.hpp"
#include "shell/input/control_input.hpp"

namespace tessalo::shell {

// Multiplies the gravity in place, so it must run only once; without a particle system nothing
// happens.
void ParticleScale::awake() {
  if (auto* ps = getComponent<ui::ParticleSystem>()) ps->gravityModifier *= ControlInput::CanvasScale;
}

}  // namespace tessalo::shell
