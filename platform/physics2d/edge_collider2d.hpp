// An edge collider: an open line through points, solid from both sides.
#pragma once

#include <vector>

#include "platform/physics2d/collider2d.hpp"

namespace tessalo::physics2d {

// Points are in the object's own units, the offset added. Fewer than two points give no shape.
class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D();
  const std::vector<core::Vector2>& points() const { return points_; }
  void setPoints(std::vector<core::Vector2> points);
  int pointCount() const { return static_cast<int>(points_.size()); }

 protected:
  void buildShapes(const ShapeBuilder& builder) const override;
  // A chain closes the line from the last point back to the first.
  virtual bool closed() const { return false; }

 private:
  std::vector<core::Vector2> points_;
};

}  // namespace tessalo::physics2d
