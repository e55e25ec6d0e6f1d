// What a component learns about 2D contacts and trigger overlaps of its object's colliders.
#pragma once

#include <vector>

#include "platform/core/math.hpp"

namespace tessalo::physics2d {

class Collider2D;
class Rigidbody2D;

// One touching pair, told from one side. Values are world units; contacts, normal and relative
// velocity are those of the moment the pair began touching (stay and exit repeat them).
struct Collision2D final {
  Collider2D* collider = nullptr;         // the receiver's own collider
  Collider2D* other = nullptr;            // the collider it touches
  Rigidbody2D* otherRigidbody = nullptr;  // null for a collider without a body of its own
  std::vector<core::Vector2> contacts;    // contact points at the time of the report
  core::Vector2 normal;                   // from the receiver's collider towards the other
  // The receiver's velocity minus the other's at the first contact point, measured when the
  // contact began and before it was resolved: a body falling onto a resting platform gives the
  // platform a positive y.
  core::Vector2 relativeVelocity;
};

// Mix into a component (class Foo final : public engine::Component, public ContactHandler2D) to
// hear about the colliders of its object, and those attached to its object's rigidbody. Calls
// come after each physics step, in the physics stage, only while the object is active. Enter and
// exit come once per pair of colliders; stay comes on each later step while they still touch.
class ContactHandler2D {
 public:
  virtual void onCollisionEnter2D(const Collision2D& collision) { (void)collision; }
  virtual void onCollisionStay2D(const Collision2D& collision) { (void)collision; }
  virtual void onCollisionExit2D(const Collision2D& collision) { (void)collision; }
  virtual void onTriggerEnter2D(Collider2D& other) { (void)other; }
  virtual void onTriggerStay2D(Collider2D& other) { (void)other; }
  virtual void onTriggerExit2D(Collider2D& other) { (void)other; }

 protected:
  ContactHandler2D() = default;
  virtual ~ContactHandler2D() = default;
};

}  // namespace tessalo::physics2d
