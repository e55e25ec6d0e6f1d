// Collider2DImage: an image whose taps count only inside a 2D collider.
#pragma once

#include "platform/engine/object.hpp"
#include "platform/ui/image.hpp"

namespace tessalo::physics2d {
class Collider2D;
}

namespace tessalo::shell {

// The image's own hit test must pass and, when `collider2d` is set, the collider must contain the
// touched point in world space.
class Collider2DImage final : public ui::Image {
 public:
  engine::Handle<physics2d::Collider2D> collider2d;

  bool raycastLocationValid(core::Vector2 localPoint) const override;
};

}  // namespace tessalo::shell
