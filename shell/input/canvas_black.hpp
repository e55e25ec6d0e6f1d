// CanvasBlack: the lower dimming layer of the main controller, just under its dialogs.
#pragma once

#include "platform/engine/component.hpp"

namespace tessalo::shell {

// Needs a canvas and a CanvasAlpha on its object.
class CanvasBlack final : public engine::Component {
 public:
  // Sorting order 301, then CanvasAlpha::Display.
  void Display();
  void Disappear();
  // Sorting order -1.
  void DisableCanvas();
  // Does nothing.
  void CanvasBack();
};

}  // namespace tessalo::shell
