// A picture that takes taps only inside the circle it shows, so that a tap between two touching
// bubbles reaches the one under the finger, not a neighbour's square corner.
#pragma once

#include "platform/ui/image.hpp"

namespace tessalo::puzzle {

class BubbleHitImage final : public ui::Image {
 public:
  bool raycastLocationValid(core::Vector2 localPoint) const override;
};

}  // namespace tessalo::puzzle
