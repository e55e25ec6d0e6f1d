// CanvasMessageMox: a simple dialog of the main controller that pops in over the game at its order.
#pragma once

#include "common/sorting_orders.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::shell {

// Needs a canvas on its object; CanvasAlpha and UIScale on it do the fading and popping.
class CanvasMessageMox final : public engine::Component {
 public:
  int order = common::kOrderDialogDefault;

  // EnableMessageBox, then CanvasAlpha::Display and UIScale::Display.
  void Show();
  // CanvasAlpha::Disappear and UIScale::Disappear; the object stays active at its order.
  void Hide();
  // Activates the object and sets the canvas's sorting order to `order`.
  void EnableMessageBox();
  // Deactivates the object, order -1.
  void DisenableMessageBox();
  void SetOrder(int i);
};

}  // namespace tessalo::shell
