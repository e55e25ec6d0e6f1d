// The patrolling enemy: walks the way it faces, turns at "TurnAround" triggers, and dies to a stomp.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/physics2d/contact_handler2d.hpp"

namespace tessalo::physics2d {
class Rigidbody2D;
}

namespace tessalo::arcade::side_scroller {

class Enemy final : public engine::Component, public physics2d::ContactHandler2D {
 public:
  float speed = 2.0f;
  bool facingRight = true;
  float x = 0.0f;  // this frame's step
  engine::Handle<physics2d::Rigidbody2D> rb2d;

  // True when the enemy's y minus g's y is below -1: g is more than 1 unit higher.
  bool IsKilled(const engine::GameObject& g) const;
  // 0 turns the enemy to face left, 1 to face right (each call flips it); other values do nothing.
  void TurnAround(int y);

  void onCollisionEnter2D(const physics2d::Collision2D& collision) override;
  void onTriggerEnter2D(physics2d::Collider2D& other) override;

 protected:
  void awake() override;
  void update() override;

 private:
  void turn();
};

}  // namespace tessalo::arcade::side_scroller
