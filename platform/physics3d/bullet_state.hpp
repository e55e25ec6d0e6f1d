// The Bullet objects behind colliders, bodies and the world; for this module's sources only.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/quaternion.hpp"
#include "platform/physics3d/collider.hpp"
#include "platform/physics3d/rigidbody.hpp"

namespace tessalo::physics3d::detail {

// User index of a collision object: what its user pointer is.
enum ObjectKind { kBodyObject = 1, kColliderObject = 2 };

struct ColliderState final {
  ShapeSpec spec;
  core::Vector3 scale;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> triangles;
  // Its own collision object: a static collider, or a trigger (following its body when it has one).
  std::unique_ptr<btCollisionObject> object;
  bool objectInWorld = false;
  Rigidbody* body = nullptr;  // the body it moves with
  bool child = false;         // a solid shape in the body's compound
  btTransform local = btTransform::getIdentity();  // its place in the body's space (children)
  btTransform worldPose = btTransform::getIdentity();
};

struct BodyState final {
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<Collider*> children;  // the compound's children, in order
  bool inWorld = false;
  bool dirty = true;
  bool synced = false;
  core::Vector3 syncedPosition;
  core::Quaternion syncedRotation;
  core::Vector3 velocityBefore;  // before the last step's contacts were resolved
};

// Pairs Bullet may consider: at least one side moves with a body, and the pair is not kept apart.
struct PairFilter final : public btOverlapFilterCallback {
  const std::set<std::pair<int, int>>* ignored = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct Simulation final {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  PairFilter filter;
};

// Reaches the private state of colliders and bodies from this module's helpers.
struct Internals final {
  static ColliderState& of(const Collider& c) { return *c.state_; }
  static BodyState& of(const Rigidbody& b) { return *b.state_; }
};

// The collider an object's contact or ray hit belongs to: `index` is the compound child for a body.
Collider* colliderAt(const btCollisionObject* object, int index);

}  // namespace tessalo::physics3d::detail
