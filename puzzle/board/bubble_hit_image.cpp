// Circle hit test of a bubble picture.
#include "puzzle/board/bubble_hit_image.hpp"

#include <algorithm>

#include "platform/ui/rect_transform.hpp"

namespace tessalo::puzzle {

// Accepts a tap when its squared distance from the rectangle's centre is within the squared
// radius, half the shorter side; without a rectangle every tap counts.
bool BubbleHitImage::raycastLocationValid(core::Vector2 localPoint) const {
  const ui::RectTransform* rect = rectTransform();
  if (!rect) return true;
  const core::Rect r = rect->rect();
  const float radius = std::min(r.width, r.height) * 0.5f;
  const core::Vector2 d = localPoint - r.center();
  return d.x * d.x + d.y * d.y <= radius * radius;
}

}  // namespace tessalo::puzzle
