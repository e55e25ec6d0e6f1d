// GameObjectButtons: the star row's animator triggers.
#include "shell/screens/game_object_buttons.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/ui/animator.hpp"

namespace tessalo::shell {

// Caches the Animator found beside it and passes each call on as a trigger; with no Animator set
// or found, both calls do nothing.
void GameObjectButtons::awake() {
  if (auto* animator = gameObject()->getComponent<ui::Animator>()) anim = animator;
}

void GameObjectButtons::ToIdle() {
  if (anim) anim->setTrigger("ToIdle");
}

void GameObjectButtons::ToVibration() {
  if (anim) anim->setTrigger("ToVibration");
}

}  // namespace tessalo::shell
