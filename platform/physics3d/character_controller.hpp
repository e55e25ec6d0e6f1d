// The character controller: an upright capsule that code moves, stopped by solid colliders, sliding
// along walls, climbing walkable slopes and low steps, and telling its object what it ran into.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics3d/collider.hpp"

namespace tessalo::physics3d {

class CharacterController;

// One collider the controller touched during a move.
struct ControllerColliderHit final {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  core::Vector3 point;
  core::Vector3 normal;         // unit, from the surface towards the controller
  core::Vector3 moveDirection;  // unit, the direction of the leg of the move that met it
  float moveLength = 0.0f;      // how far that leg went before it stopped
};

// Mix into a component of the controller's object to hear each collider the controller ran into,
// after the move that met it has finished (so the handler may destroy what it touched).
class ControllerHitHandler {
 public:
  virtual void onControllerColliderHit(const ControllerColliderHit& hit) = 0;

 protected:
  ControllerHitHandler() = default;
  virtual ~ControllerHitHandler() = default;
};

// Where the last move touched something; bits, combined.
enum CollisionFlags : std::uint8_t { kCollidedNone = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

// The capsule stands on the object's y axis, its centre at `center` above the object's position (the
// object's scale and rotation do not change it). It is a collider like the others: triggers hear it
// when its object carries a body (a kinematic one), and the world's ignored pairs let it through.
// Triggers never stop it. Moves ignore the object's other colliders.
class CharacterController final : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  // The steepest ground it walks up, in degrees from level; steeper is a wall.
  float slopeLimit = 45.0f;
  // The highest ledge it steps onto without jumping.
  float stepOffset = 0.3f;
  // The gap it keeps to what it touches, so that the next move starts clear of it.
  float skinWidth = 0.02f;
  // Which layers stop it.
  std::uint32_t collisionMask = 0xffffffffu;

  // Moves by `motion` (world units, not scaled by time), then reports the hits. The result says where
  // it touched; isGrounded() is true when the move ended on walkable ground.
  std::uint8_t move(core::Vector3 motion);
  // Moves along the ground at `speed` units per second for this frame, with gravity's fall added.
  std::uint8_t simpleMove(core::Vector3 speed);

  bool isGrounded() const { return grounded_; }
  std::uint8_t collisionFlags() const { return flags_; }
  // What the last move achieved, per second of its frame.
  core::Vector3 velocity() const { return velocity_; }

  ShapeSpec shape() const override;

 private:
  struct Leg;
  core::Vector3 capsuleCentre() const;
  // Sweeps the capsule from `from` along `delta`; the part of delta it may go and the surface hit.
  bool sweep(core::Vector3 from, core::Vector3 delta, float& fraction, core::Vector3& normal, core::Vector3& point,
             Collider*& hit) const;
  // Slides from `from` along `delta`, up to a few bends; returns where it ends.
  core::Vector3 slide(core::Vector3 from, core::Vector3 delta, bool vertical, std::vector<ControllerColliderHit>& hits,
                      std::uint8_t& flags, bool& landed, bool& landedWalkable) const;
  bool walkable(core::Vector3 normal) const;

  float radius_ = 0.5f;
  float height_ = 2.0f;
  bool grounded_ = false;
  std::uint8_t flags_ = kCollidedNone;
  core::Vector3 velocity_;
};

}  // namespace tessalo::physics3d
