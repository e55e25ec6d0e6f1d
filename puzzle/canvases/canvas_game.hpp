// CanvasGame: the game canvas (booster row, bonus button) that fades in and out with play.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::shell {
class CanvasAlpha;
}

namespace tessalo::puzzle {

// The fade belongs to the CanvasAlpha on the same object; without one both calls do nothing.
class CanvasGame final : public engine::Component {
 public:
  engine::Handle<shell::CanvasAlpha> canvasAlpha;

  void Display();
  void Disappear();

 protected:
  void awake() override;
};

}  // namespace tessalo::puzzle
