// The facing rule.
#include "arcade/side_scroller/facing.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics2d/collider2d.hpp"

namespace tessalo::arcade::side_scroller {

using core::Vector3;

namespace {

// Keeps an object's facing in the sign of its x scale: flip changes the sign, and the movement and
// direction functions read it. Only signs enter a move, so an object of scale 3 goes no farther
// than one of scale 1, and a zero scale counts as positive.
float signOf(float v) {
  return v < 0.0f ? -1.0f : 1.0f;
}

}  // namespace

bool facesRight(const engine::Transform& transform) {
  return transform.localScale().x >= 0.0f;
}

void flip(engine::Transform& transform) {
  Vector3 s = transform.localScale();
  s.x = -s.x;
  transform.setLocalScale(s);
}

void moveInOwnFrame(engine::Transform& transform, Vector3 delta) {
  const Vector3 scale = transform.lossyScale();
  const Vector3 mirrored{delta.x * signOf(scale.x), delta.y * signOf(scale.y), delta.z * signOf(scale.z)};
  // Mirroring comes before rotation: for a flipped object turned 90 degrees about z, (1, 0, 0)
  // becomes (-1, 0, 0) and then (0, -1, 0).
  transform.setPosition(transform.position() + transform.rotation() * mirrored);
}

Vector3 ownRight(const engine::Transform& transform) {
  return transform.rotation() * Vector3{signOf(transform.lossyScale().x), 0.0f, 0.0f};
}

const std::string& tagOf(const physics2d::Collider2D& collider) {
  return collider.gameObject()->tag();
}

}  // namespace tessalo::arcade::side_scroller
