// GameObjectButtons: the rate dialog's star row, which idles or shakes through its animator.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class Animator;
}

namespace tessalo::shell {

class GameObjectButtons final : public engine::Component {
 public:
  engine::Handle<ui::Animator> anim;

  void ToIdle();
  void ToVibration();

 protected:
  void awake() override;
};

}  // namespace tessalo::shell
