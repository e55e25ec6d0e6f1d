// The box's shape.
#include "platform/physics2d/box_collider2d.hpp"

#include <cmath>

namespace tessalo::physics2d {

// Keeps the size non-negative and turns it into a four-corner polygon around the offset.
void BoxCollider2D::setSize(core::Vector2 size) {
  size_ = {std::fabs(size.x), std::fabs(size.y)};
  shapeChanged();
}

void BoxCollider2D::buildShapes(const ShapeBuilder& builder) const {
  const core::Vector2 c = offset();
  // Size (2, 1) at offset (0, 0) spans -1 to 1 by -0.5 to 0.5.
  const core::Vector2 h = size_ * 0.5f;
  builder.addPolygon(
      {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}});
}

}  // namespace tessalo::physics2d
