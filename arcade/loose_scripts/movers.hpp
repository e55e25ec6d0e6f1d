// The loose scripts that move, remove or hold objects: timed removal, trigger clean-up, the movers,
// the shooter and the two 2D body helpers.
#pragma once

#include <string>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/physics2d/contact_handler2d.hpp"
#include "platform/physics3d/contact_handler.hpp"

namespace tessalo::physics2d {
class Rigidbody2D;
}
namespace tessalo::physics3d {
class Rigidbody;
}
namespace tessalo::ui {
class Animator;
}

namespace tessalo::arcade::loose_scripts {

// Destroys its own object `secTime` seconds of game time after it is first enabled.
class DestroyingObjs final : public engine::Component {
 public:
  float secTime = 2.0f;

 protected:
  void start() override;

 private:
  engine::Routine destroyLater();
};

// A trigger that removes whatever enters it, writing the entering object's name to the log.
class CollisionDetector final : public engine::Component, public physics3d::ContactHandler {
 public:
  void onTriggerEnter(physics3d::Collider& other) override;
};

// A trigger that removes itself when anything enters it.
class CollisionObjDestroyer final : public engine::Component, public physics3d::ContactHandler {
 public:
  void onTriggerEnter(physics3d::Collider& other) override;
};

// Moves its object along its own forward axis, `speed` units a second.
class NewBehaviourScript final : public engine::Component {
 public:
  float speed = 5.0f;

 protected:
  void update() override;
};

// Moved by the "Horizontal" and "Vertical" axes in its own axes; on the frame "Fire1" is released it
// makes a copy of `bullet` at its place and turn and pushes it forward with `power`.
class Shooter final : public engine::Component {
 public:
  std::string bullet;  // the template of a body with a rigidbody
  float power = 1500.0f;
  float movespeed = 2.0f;

 protected:
  void update() override;
};

// Plays the animator's "bankright" from its start once, and eases its object towards `destination`
// by clamp(speed x frame time, 0, 1) of the distance left each frame.
class SmoothT final : public engine::Component {
 public:
  engine::Handle<ui::Animator> anim;
  core::Vector3 destination;
  float speed = 0.1f;

 protected:
  void start() override;
  void update() override;
};

// Freezes the rotation of its object's 2D body, if it has one.
class FreezeRotation final : public engine::Component {
 public:
  engine::Handle<physics2d::Rigidbody2D> rb2d;

 protected:
  void start() override;
};

// Listens to its 2D contacts and does nothing with them; `speed` is read by nothing.
class StopSliding final : public engine::Component, public physics2d::ContactHandler2D {
 public:
  float speed = 0.0f;
  void onCollisionStay2D(const physics2d::Collision2D& collision) override { (void)collision; }

 protected:
  void start() override {}
};

}  // namespace tessalo::arcade::loose_scripts
