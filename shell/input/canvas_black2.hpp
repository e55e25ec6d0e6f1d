// CanvasBlack2: the upper dimming layer, whose order its openers set (101 for the gift and tutorial).
#pragma once

#include "platform/engine/component.hpp"

namespace tessalo::shell {

// Needs a canvas and a CanvasAlpha on its object.
class CanvasBlack2 final : public engine::Component {
 public:
  void SetOrder(int n);
  void Display();
  void Disappear();
};

}  // namespace tessalo::shell
