// ParticlesFade's animator switches.
#include "shell/effects/particles_fade.hpp"

#include "platform/ui/animator.hpp"

namespace tessalo::shell {

// Switches a layer's animator parameters, and does nothing when the object has no animator.
void ParticlesFade::Display() {
  if (auto* a = getComponent<ui::Animator>()) a->setBool("Display", true);
}

void ParticlesFade::Disappear() {
  if (auto* a = getComponent<ui::Animator>()) a->setBool("Display", false);
}

void ParticlesFade::DisplayNow() {
  auto* a = getComponent<ui::Animator>();
  if (!a) return;
  // The count stands in for looking up the trigger: with a single parameter, only the bool is set.
  if (a->parameterCount() > 1) a->setTrigger("DisplayNow");
  a->setBool("Display", true);
}

}  // namespace tessalo::shell
