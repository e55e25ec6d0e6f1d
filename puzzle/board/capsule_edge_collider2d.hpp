// Shapes the edge collider on its object as a capsule outline: two half circles and the straight
// sides between them.
#pragma once

#include <vector>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::physics2d {
class EdgeCollider2D;
}

namespace tessalo::puzzle {

class CapsuleEdgeCollider2D final : public engine::Component {
 public:
  static constexpr int kVertical = 0;
  static constexpr int kHorizontal = 1;

  int pointCount = 361;
  core::Vector2 size{1.0f, 1.0f};
  int direction = kVertical;

  // Store the value only; SetDirty (or enabling) rebuilds the points.
  void Size(core::Vector2 value) { size = value; }
  void Direction(int value) { direction = value; }
  void SetDirty();
  // Stores the values that differ, then rebuilds the points when any did.
  void SetProperty(int newPointCount, core::Vector2 newSize, int newDirection);

  // The outline for these settings, in the object's own units.
  static std::vector<core::Vector2> BuildPoints(int pointCount, core::Vector2 size, int direction);

 protected:
  void onEnable() override;

 private:
  physics2d::EdgeCollider2D* edge();
  physics2d::EdgeCollider2D* edge_ = nullptr;
};

}  // namespace tessalo::puzzle
