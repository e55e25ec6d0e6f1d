// The boss, its bottle and the thrown boulder.
#include "arcade/side_scroller/boss.hpp"

#include <cmath>

#include "arcade/side_scroller/facing.hpp"
#include "platform/core/quaternion.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"

namespace tessalo::arcade::side_scroller {

using core::Vector3;
using engine::GameObject;

// Runs the boss fight through frame updates, a repeating timer and contact events. Boss turns to
// the player and backs away in update, throws from the timer, and loses life in its collision
// callback, while update notices when the life has run out. Bottles and thrown boulders remove
// themselves, and the objects recognise each other by tag. The setup here runs once, so enabling
// the boss again does not start a second throw timer.
void Boss::onEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  player = GameObject::findWithTag("Player");
  rb2d = getComponent<physics2d::Rigidbody2D>();
  invokeRepeating("ThrowJallu", 2.0f, 5.0f, &Boss::ThrowJallu);
}

void Boss::update() {
  if (physics2d::Rigidbody2D* body = rb2d.get()) body->setFreezeRotation(true);
  // Without a player (it may be gone as the scene changes) there is nobody to face or flee.
  if (GameObject* target = player.get()) {
    const float dx = target->transform()->position().x - transform()->position().x;
    // The flag lets the flip happen once per change of side; without it the scale would be negated
    // on each frame. A dx of 0 keeps the facing.
    if (dx > 0.0f && !isFlipped) {
      flip(*transform());
      isFlipped = true;
    } else if (dx < 0.0f && isFlipped) {
      flip(*transform());
      isFlipped = false;
    }
    if (std::fabs(dx) < 10.0f) {
      // An unflipped boss with the player 4 units to its left steps 0.1 toward world +x. With the
      // player on its right it is mirrored, so the same 0.1 goes toward -x, again away from the
      // player.
      const bool onNamedSide = (isFlipped && dx > 0.0f) || (!isFlipped && dx < 0.0f);
      moveInOwnFrame(*transform(), {onNamedSide ? 0.1f : -0.1f, 0.0f, 0.0f});
    }
  }
  if (life <= 0.0f) {
    GameObject::destroy(gameObject());
    engine::SceneManager::loadScene("CongratulationsScene");
  }
}

void Boss::ThrowJallu() {
  GameObject* spawn = JalluSpawnPoint.get();
  GameObject* target = GameObject::findWithTag("Player");
  // With no spawn point, player or template path this throw is skipped, and the timer tries again
  // later.
  if (spawn == nullptr || target == nullptr || JalluPullo.empty()) return;
  GameObject* bottle = engine::Templates::instantiate(JalluPullo);
  if (bottle == nullptr) return;
  bottle->transform()->setPosition(spawn->transform()->position());
  bottle->transform()->setRotation(spawn->transform()->rotation());
  auto* body = bottle->getComponent<physics2d::Rigidbody2D>();
  if (body == nullptr) return;
  const Vector3 at = target->transform()->position();
  const Vector3 self = transform()->position();
  if (at.y >= 5.0f) {
    // The offset itself is the velocity, so a farther player draws a faster throw: from (10, 0) to
    // (4, 6) it is (-6, 6).
    body->setVelocity({at.x - self.x, at.y - self.y});
  } else {
    body->setVelocity({at.x < self.x ? -15.0f : 15.0f, 5.0f});
  }
}

void Boss::onCollisionEnter2D(const physics2d::Collision2D& collision) {
  if (collision.other->gameObject()->compareTag("PlayerBoulder")) life -= 1.0f;
}

void JalluPullo::lateUpdate() {
  // Multiplying on the right turns the bottle about its own z axis; a full turn takes 72 frames.
  transform()->setLocalRotation(transform()->localRotation() * core::Quaternion::euler({0.0f, 0.0f, 5.0f}));
}

void JalluPullo::onCollisionEnter2D(const physics2d::Collision2D& collision) {
  if (collision.other->gameObject()->compareTag("Floor")) GameObject::destroy(gameObject());
}

void PlayerBoulder::onCollisionEnter2D(const physics2d::Collision2D& collision) {
  GameObject* other = collision.other->gameObject();
  if (other->compareTag("Floor") || other->compareTag("Boss")) GameObject::destroy(gameObject());
}

}  // namespace tessalo::arcade::side_scroller
