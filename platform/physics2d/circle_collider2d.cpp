// The circle's shape.
#include "platform/physics2d/circle_collider2d.hpp"

#include <algorithm>

namespace tessalo::physics2d {

// Raises a negative radius to 0 and gives the builder one circle at the offset.
void CircleCollider2D::setRadius(float radius) {
  radius_ = std::max(radius, 0.0f);
  shapeChanged();
}

void CircleCollider2D::buildShapes(const ShapeBuilder& builder) const {
  builder.addCircle(offset(), radius_);
}

}  // namespace tessalo::physics2d
