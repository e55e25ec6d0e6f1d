// What a component learns about 3D contacts and trigger overlaps of its object's colliders.
#pragma once

#include "platform/core/math.hpp"

namespace tessalo::physics3d {

class Collider;
class Rigidbody;

// One touching pair told from one side, as it was when the pair began touching (exit repeats it).
struct Collision final {
  Collider* collider = nullptr;     // the receiver's own collider
  Collider* other = nullptr;        // the collider it touches
  Rigidbody* otherRigidbody = nullptr;  // null for a static collider
  core::Vector3 point;              // a contact point, world units
  core::Vector3 normal;             // unit, from the receiver's collider towards the other
  core::Vector3 relativeVelocity;   // the receiver's velocity minus the other's
};

// Mix into a component (class Foo final : public engine::Component, public ContactHandler) to hear
// about the colliders of its object and of the colliders its rigidbody carries. Calls come after each
// physics step, only while the object is active, once per pair of colliders when it begins and once
// when it ends (also when one of the two is disabled or destroyed: then the other side alone hears
// the exit).
//
// The order is fixed: pairs in the order of their colliders' instance ids (the lower id of a pair
// first, then the other), and within a pair the collider with the lower instance id (the one made
// first) hears first; all begins of a step before its ends.
class ContactHandler {
 public:
  virtual void onCollisionEnter(const Collision& collision) { (void)collision; }
  virtual void onCollisionExit(const Collision& collision) { (void)collision; }
  virtual void onTriggerEnter(Collider& other) { (void)other; }
  virtual void onTriggerExit(Collider& other) { (void)other; }

 protected:
  ContactHandler() = default;
  virtual ~ContactHandler() = default;
};

}  // namespace tessalo::physics3d
