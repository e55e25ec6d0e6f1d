// Capsule outlines for an edge collider.
#include "puzzle/board/capsule_edge_collider2d.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/game_object.hpp"
#include "platform/physics2d/edge_collider2d.hpp"

namespace tessalo::puzzle {

// Builds a closed capsule outline and hands it to the edge collider. BuildPoints walks one full
// turn in equal angle steps, 1 degree apart for 361 points, and shifts each circle point toward
// its own cap; the jumps between the caps form the straight sides. SetProperty and onEnable go
// through SetDirty, which rebuilds from the stored fields.
std::vector<core::Vector2> CapsuleEdgeCollider2D::BuildPoints(int pointCount, core::Vector2 size,
                                                              int direction) {
  if (pointCount <= 0) return {};
  const bool horizontal = direction == kHorizontal;
  const bool vertical = direction == kVertical;
  // A vertical size of 1 by 3 gives radius 0.5 and half 1, so the caps end at y 1.5 and -1.5. A
  // direction that is neither constant leaves both at 0 and puts every point at the origin.
  const float radius = horizontal ? size.y / 2.0f : vertical ? size.x / 2.0f : 0.0f;
  const float half = horizontal ? std::max((size.x - size.y) / 2.0f, 0.0f)
                     : vertical ? std::max((size.y - size.x) / 2.0f, 0.0f)
                                : 0.0f;
  const float pi = std::numbers::pi_v<float>;
  auto offset = [&](float a) -> core::Vector2 {
    if (horizontal) return {(a > pi / 2.0f && a < 3.0f * pi / 2.0f) ? -half : half, 0.0f};
    if (vertical) return {0.0f, a < pi ? half : -half};
    return core::Vector2::zero();
  };
  std::vector<core::Vector2> points(static_cast<std::size_t>(pointCount));
  const core::Vector2 first = offset(0.0f) + core::Vector2{radius, 0.0f};
  points.front() = first;
  // Repeating the first point closes the outline and draws the last straight side of a vertical
  // capsule.
  points.back() = first;
  for (int j = 1; j <= pointCount - 2; ++j) {
    const float a = static_cast<float>(j) / static_cast<float>(pointCount - 1) * 2.0f * pi;
    points[static_cast<std::size_t>(j)] =
        offset(a) + core::Vector2{radius * std::cos(a), radius * std::sin(a)};
  }
  return points;
}

physics2d::EdgeCollider2D* CapsuleEdgeCollider2D::edge() {
  if (!edge_) edge_ = getComponent<physics2d::EdgeCollider2D>();
  return edge_;
}

void CapsuleEdgeCollider2D::SetDirty() {
  if (physics2d::EdgeCollider2D* e = edge()) e->setPoints(BuildPoints(pointCount, size, direction));
}

void CapsuleEdgeCollider2D::SetProperty(int newPointCount, core::Vector2 newSize, int newDirection) {
  bool changed = false;
  if (newPointCount != pointCount) {
    pointCount = newPointCount;
    changed = true;
  }
  // Compared with the stored field, not the collider: a value already stored through Size counts
  // as unchanged here.
  if (!(newSize == size)) {
    size = newSize;
    changed = true;
  }
  if (newDirection != direction) {
    direction = newDirection;
    changed = true;
  }
  if (changed) SetDirty();
}

void CapsuleEdgeCollider2D::onEnable() {
  SetDirty();
}

}  // namespace tessalo::puzzle
