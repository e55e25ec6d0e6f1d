// CanvasMessageMox's show and hide.
#include "shell/input/canvas_message_mox.hpp"

#include "common/sorting_orders.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "shell/effects/canvas_alpha.hpp"
#include "shell/effects/ui_scale.hpp"

namespace tessalo::shell {

namespace {

// Switches a dialog on and off and runs its fade and scale effects together. Show activates the
// object before starting the effects, while Hide only plays them backwards, so DisenableMessageBox
// is a separate step that takes the object out.
void setOrder(engine::Component& self, int order) {
  if (auto* canvas = self.getComponent<ui::Canvas>()) canvas->setOwnOrder(order);
}

}  // namespace

void CanvasMessageMox::Show() {
  EnableMessageBox();
  if (auto* alpha = getComponent<CanvasAlpha>()) alpha->Display();
  if (auto* scale = getComponent<UIScale>()) scale->Display();
}

void CanvasMessageMox::Hide() {
  if (auto* alpha = getComponent<CanvasAlpha>()) alpha->Disappear();
  if (auto* scale = getComponent<UIScale>()) scale->Disappear();
}

void CanvasMessageMox::EnableMessageBox() {
  gameObject()->setActive(true);
  setOrder(*this, order);
}

void CanvasMessageMox::DisenableMessageBox() {
  gameObject()->setActive(false);
  setOrder(*this, common::kOrderDisabled);
}

void CanvasMessageMox::SetOrder(int i) {
  // The number is only stored and reaches the canvas at the next EnableMessageBox, so set it
  // before Show.
  order = i;
}

}  // namespace tessalo::shell
