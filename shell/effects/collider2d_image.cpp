// Collider2DImage's hit test.
#include "shell/effects/collider2d_image.hpp"

#include "platform/engine/transform.hpp"
#include "platform/physics2d/collider2d.hpp"

namespace tessalo::shell {

// The local point lies on the canvas plane, so the transform gives the same world point the event
// camera would for the touched screen point.
bool Collider2DImage::raycastLocationValid(core::Vector2 localPoint) const {
  if (!ui::Image::raycastLocationValid(localPoint)) return false;
  const physics2d::Collider2D* c = collider2d.get();
  if (!c) return true;
  const core::Vector3 world = transform()->transformPoint({localPoint.x, localPoint.y, 0.0f});
  return c->overlapPoint({world.x, world.y});
}

}  // namespace tessalo::shell
