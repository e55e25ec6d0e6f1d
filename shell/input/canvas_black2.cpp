// The upper dimming layer of the main controller.
#include "shell/input/canvas_black2.hpp"

#include "platform/ui/canvas.hpp"
#include "shell/effects/canvas_alpha.hpp"

namespace tessalo::shell {

void CanvasBlack2::SetOrder(int n) {
  if (auto* canvas = getComponent<ui::Canvas>()) canvas->setOwnOrder(n);
}

void CanvasBlack2::Display() {
  if (auto* alpha = getComponent<CanvasAlpha>()) alpha->Display();
}

void CanvasBlack2::Disappear() {
  if (auto* alpha = getComponent<CanvasAlpha>()) alpha->Disappear();
}

}  // namespace tessalo::shell
