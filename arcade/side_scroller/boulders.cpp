// Rolling boulders and their spawner.
#include "arcade/side_scroller/boulders.hpp"

#include "platform/core/quaternion.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"

namespace tessalo::arcade::side_scroller {

// Pushes boulders by force and makes new ones on a countdown. The spawner's update counts down and
// calls Spawn, which instantiates the template, and each boulder then pushes itself until it hits
// an object tagged FallCollider. The countdown is filled on the first enabling only, so enabling
// the spawner again carries on with the time that was left.
void Boulder::awake() {
  boulder = getComponent<physics2d::Rigidbody2D>();
}

void Boulder::update() {
  if (physics2d::Rigidbody2D* body = boulder.get()) body->addForce({speed, 0.0f});
}

void Boulder::onCollisionEnter2D(const physics2d::Collision2D& collision) {
  if (collision.other->gameObject()->compareTag("FallCollider")) engine::GameObject::destroy(gameObject());
}

void BoulderSpawner::onEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  timer = spawnTimer;
}

void BoulderSpawner::update() {
  timer -= engine::Time::deltaTime();
  if (timer < 0.0f) {
    Spawn();
    // Time past zero is dropped: at an interval of 4, a timer of -0.01 restarts at 4, not 3.99.
    timer = spawnTimer;
  }
}

void BoulderSpawner::Spawn() {
  x = kSpawnX;
  y = kSpawnY;
  const core::Quaternion turn = core::Quaternion::euler({0.0f, 0.0f, engine::Time::deltaTime()});
  transform()->setRotation(turn);
  if (Boulder.empty()) return;
  // Boulder is the path string here; the member hides the class of the same name.
  engine::GameObject* made = engine::Templates::instantiate(Boulder);
  if (made == nullptr) return;
  made->transform()->setPosition({x, y, 0.0f});
  made->transform()->setRotation(turn);
}

}  // namespace tessalo::arcade::side_scroller
