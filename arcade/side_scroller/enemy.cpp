// The patrolling enemy.
#include "arcade/side_scroller/enemy.hpp"

#include "arcade/side_scroller/facing.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"

namespace tessalo::arcade::side_scroller {

// Walks the enemy along its own facing on each frame and reverses it when it enters a TurnAround
// trigger. The direction lies in the sign of the scale, so turning flips the object and leaves
// speed as it is. A collision with the player removes the enemy only if IsKilled finds the player
// high enough.
void Enemy::awake() {
  rb2d = getComponent<physics2d::Rigidbody2D>();
}

void Enemy::update() {
  if (physics2d::Rigidbody2D* body = rb2d.get()) body->setFreezeRotation(true);
  x = speed * engine::Time::deltaTime();
  moveInOwnFrame(*transform(), {x, 0.0f, 0.0f});
}

bool Enemy::IsKilled(const engine::GameObject& g) const {
  // With the enemy at y 0, a player at 1.26 gives -1.26 and kills it; one at exactly 1 does not.
  return transform()->position().y - g.transform()->position().y < -1.0f;
}

void Enemy::turn() {
  facingRight = !facingRight;
  flip(*transform());
}

void Enemy::TurnAround(int y) {
  if (y == 0 || y == 1) turn();
}

void Enemy::onTriggerEnter2D(physics2d::Collider2D& other) {
  if (other.gameObject()->compareTag("TurnAround")) turn();
}

void Enemy::onCollisionEnter2D(const physics2d::Collision2D& collision) {
  engine::GameObject* other = collision.other->gameObject();
  if (other->compareTag("Player") && IsKilled(*other)) engine::GameObject::destroy(gameObject());
}

}  // namespace tessalo::arcade::side_scroller
