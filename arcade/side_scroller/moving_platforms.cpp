// The shuttling platforms and walls.
#include "arcade/side_scroller/moving_platforms.hpp"

#include "arcade/side_scroller/facing.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"

namespace tessalo::arcade::side_scroller {

namespace {

// The signed speed for the displacement `startMinusNow`: past `distance` one way it turns one way.
float turned(float speed, float dirSpeed, float distance, float startMinusNow, float beyondPlus, float beyondMinus) {
  if (startMinusNow > distance) return beyondPlus * dirSpeed;
  if (startMinusNow < -distance) return beyondMinus * dirSpeed;
  return speed;
}

}  // namespace

void MovingHorizontal::onEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  origX = transform()->position().x;
  speed = -dirSpeed;
}

void MovingHorizontal::update() {
  speed = turned(speed, dirSpeed, distance, origX - transform()->position().x, 1.0f, -1.0f);
  moveInOwnFrame(*transform(), {speed * engine::Time::deltaTime(), 0.0f, 0.0f});
}

void MovingHorizontal::onCollisionStay2D(const physics2d::Collision2D& collision) {
  engine::GameObject* other = collision.other->gameObject();
  if (physics2d::Rigidbody2D* body = collision.otherRigidbody) other = body->gameObject();
  if (other->compareTag("Player")) return;
  // A rider goes the way the platform goes: along the platform's own x, not the rider's, which a
  // flipped enemy or a rolled boulder has turned some other way.
  const core::Vector3 along = ownRight(*transform()) * (speed * engine::Time::fixedDeltaTime());
  other->transform()->setPosition(other->transform()->position() + along);
}

void MovingVertical::onEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  origY = transform()->position().y;
  speed = -dirSpeed;
}

void MovingVertical::fixedUpdate() {
  speed = turned(speed, dirSpeed, distance, origY - transform()->position().y, 1.0f, -1.0f);
  moveInOwnFrame(*transform(), {0.0f, speed * engine::Time::fixedDeltaTime(), 0.0f});
}

void WallMovingHorizontal::onEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  origX = transform()->position().x;
  speed = -dirSpeed;
}

void WallMovingHorizontal::update() {
  speed = turned(speed, dirSpeed, distance, origX - transform()->position().x, -1.0f, 1.0f);
  moveInOwnFrame(*transform(), {0.0f, speed * engine::Time::deltaTime(), 0.0f});
}

}  // namespace tessalo::arcade::side_scroller
