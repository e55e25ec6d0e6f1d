// The lower dimming layer of the main controller.
#include "shell/input/canvas_black.hpp"

#include "common/sorting_orders.hpp"
#include "platform/ui/canvas.hpp"
#include "shell/effects/canvas_alpha.hpp"
#include "shell/input/canvas_message_mox.hpp"

namespace tessalo::shell {

namespace {

// Shows and hides a dimming layer in two independent ways: the canvas's sorting order and the
// CanvasAlpha fade. Both helpers do nothing when their component is missing from the object.
void setOrder(engine::Component& self, int order) {
  if (auto* canvas = self.getComponent<ui::Canvas>()) canvas->setOwnOrder(order);
}

void fade(engine::Component& self, bool in) {
  auto* alpha = self.getComponent<CanvasAlpha>();
  if (!alpha) return;
  if (in) {
    alpha->Display();
  } else {
    alpha->Disappear();
  }
}

}  // namespace

void CanvasBlack::Display() {
  setOrder(*this, common::kOrderCanvasBlack);
  fade(*this, true);
}

void CanvasBlack::Disappear() {
  // Only the fade starts here; the canvas keeps its order until DisableCanvas lowers it.
  fade(*this, false);
}

void CanvasBlack::DisableCanvas() {
  setOrder(*this, common::kOrderDisabled);
}

void CanvasBlack::CanvasBack() {}

}  // namespace tessalo::shell
