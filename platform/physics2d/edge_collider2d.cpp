// The edge and chain shapes: one two-sided segment per pair of neighbouring points.
#include "platform/physics2d/edge_collider2d.hpp"

namespace tessalo::physics2d {

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::setPoints(std::vector<core::Vector2> points) {
  points_ = std::move(points);
  shapeChanged();
}

void EdgeCollider2D::buildShapes(const ShapeBuilder& builder) const {
  if (points_.size() < 2) return;
  std::vector<core::Vector2> placed;
  placed.reserve(points_.size());
  for (const core::Vector2& p : points_) placed.push_back(p + offset());
  builder.addPolyline(placed, closed());
}

}  // namespace tessalo::physics2d
