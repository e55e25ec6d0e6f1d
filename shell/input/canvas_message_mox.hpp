// CanvasMessageMox: a simple dialog of the main controller that pops in over the game at its order.
#pragma once

#include "platform/engine/component.hpp"

namespace tessalo::shell {

// Sorting orders of the word game's layers: dialogs cover the lower dim layer, which covers the
// tutorial, the upper dim layer, the back button bar, the game canvases and the tips.
inline constexpr int kOrderDialog = 302;
inline constexpr int kOrderDialogDefault = 50;
inline constexpr int kOrderCanvasBlack = 301;
inline constexpr int kOrderGuidePopup = 110;
inline constexpr int kOrderGuideBlack = 109;
inline constexpr int kOrderCanvasBlack2 = 101;
inline constexpr int kOrderButtonBack = 100;
inline constexpr int kOrderGameCanvas = 3;
inline constexpr int kOrderTips = 2;
inline constexpr int kOrderDisabled = -1;

// Needs a canvas on its object; CanvasAlpha and UIScale on it do the fading and popping.
class CanvasMessageMox final : public engine::Component {
 public:
  int order = kOrderDialogDefault;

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
