// A box collider: a rectangle of the given size around the offset, in the object's own units.
#pragma once

#include "platform/physics2d/collider2d.hpp"

namespace tessalo::physics2d {

class BoxCollider2D final : public Collider2D {
 public:
  core::Vector2 size() const { return size_; }
  void setSize(core::Vector2 size);

 protected:
  void buildShapes(const ShapeBuilder& builder) const override;

 private:
  core::Vector2 size_{1.0f, 1.0f};
};

}  // namespace tessalo::physics2d
