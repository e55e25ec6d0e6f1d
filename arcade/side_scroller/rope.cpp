// The rope.
#include "arcade/side_scroller/rope.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/physics2d/distance_joint2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/physics2d/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/sorting_layers.hpp"

namespace tessalo::arcade::side_scroller {

using core::Vector2;
using core::Vector3;

// Left Control toggles the rope: update either fires it or releases the joint, and lateUpdate
// redraws the line from whatever joint the handle holds. The `rope` handle is the link between
// them, while ropeOn only remembers which half of the toggle comes next. The line's sorting is set
// once, on the first enable.
void Rope::onEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  if (render::LineRenderer* line = lineRenderer.get()) {
    line->sortingOrder = 10;
    line->sortingLayer = render::sortingLayerId("Objects");
  }
}

void Rope::update() {
  if (!input::Input::instance().getKeyUp(input::KeyCode::LeftControl)) return;
  if (ropeOn) {
    // The handle is empty when the shot hooked nothing; this press then only clears the flag.
    if (physics2d::DistanceJoint2D* joint = rope.get()) joint->release();
    rope.reset();
    ropeOn = false;
  } else {
    fire();
    ropeOn = true;
  }
}

void Rope::fire() {
  const render::Camera* camera = render::Camera::main();
  engine::GameObject* shooter = ropeShooter.get();
  physics2d::World* world = physics2d::World::current();
  if (camera == nullptr || shooter == nullptr || world == nullptr) return;
  const Vector3 mouse = input::Input::instance().mousePosition();
  const Vector3 camAt = camera->transform()->position();
  // The depth passed is the camera's distance to the plane z = 0: a camera at z = -10 gives 10, so
  // the point lands on the plane the game is played in.
  const Vector2 target = camera->screenToWorldPoint({mouse.x, mouse.y, -camAt.z}).xy();
  const Vector2 from = shooter->transform()->position().xy();
  if (Vector2::distance(from, target) > reach) return;
  physics2d::Collider2D* hit = nullptr;
  for (physics2d::Collider2D* c : world->overlapPointAll(target)) {
    // Colliders that belong to a rigidbody are passed over: the anchor is a fixed world point and
    // would not follow a moving body. The first match wins.
    if (!c->isTrigger() && c->attachedRigidbody() == nullptr) {
      hit = c;
      break;
    }
  }
  auto* body = shooter->getComponentInParent<physics2d::Rigidbody2D>();
  if (hit == nullptr || body == nullptr) return;
  // The joint goes on the object that owns the body, which may be a parent of the shooter.
  auto* joint = body->gameObject()->addComponent<physics2d::DistanceJoint2D>();
  joint->setMaxDistanceOnly(true);
  joint->setConnectedAnchor(target);
  rope = joint;
}

void Rope::lateUpdate() {
  render::LineRenderer* line = lineRenderer.get();
  if (line == nullptr) return;
  const physics2d::DistanceJoint2D* joint = rope.get();
  engine::GameObject* shooter = ropeShooter.get();
  // The joint is checked each frame, so the line also hides if the joint ends by some other way
  // than the key.
  if (joint == nullptr || !joint->exists() || shooter == nullptr) {
    line->setEnabled(false);
    return;
  }
  const Vector3 from = shooter->transform()->position();
  const Vector2 to = joint->connectedAnchorWorld();
  line->setPositions({{from.x, from.y, 0.0f}, {to.x, to.y, 0.0f}});
  line->setEnabled(true);
}

}  // namespace tessalo::arcade::side_scroller
