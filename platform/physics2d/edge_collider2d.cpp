// The edge and chain shapes: one two-sided segment per pair of neighbouring points.
#include "platform/physics2d/edge_collider2d.hpp"

namespace tessalo::physics2d {

EdgeCollider2D::EdgeCollider2D() : points_{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::setPoints(std::vector<core::Vector2> points) {
  points_ = std::move(points);
  shapeChanged();
}

void EdgeCollider2D::buildShapes(const ShapeBuilder& builder) const {
  const std::size_t n = points_.size();
  if (n < 2) return;
  const core::Vector2 o = offset();
  for (std::size_t i = 0; i + 1 < n; ++i) builder.addEdge(points_[i] + o, points_[i + 1] + o);
  if (closed() && n > 2) builder.addEdge(points_[n - 1] + o, points_[0] + o);
}

}  // namespace tessalo::physics2d
