// Masks: children of the object are drawn and hit only inside its rectangle.
#pragma once

#include "platform/engine/component.hpp"

namespace tessalo::ui {

// Clips to the screen bounds of the rectangle (exact while the rectangle is not rotated).
class Mask : public engine::Component {
 public:
  // Whether the object's own graphic is drawn (it always bounds the children).
  bool showMaskGraphic = true;
};

// The same clip; a separate name for screens that use the rectangle-only kind.
class RectMask2D final : public Mask {};

}  // namespace tessalo::ui
