// A circle collider: radius in the object's own units, grown and shrunk by its world scale.
#pragma once

#include "platform/physics2d/collider2d.hpp"

namespace tessalo::physics2d {

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);

 protected:
  void buildShapes(const ShapeBuilder& builder) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace tessalo::physics2d
