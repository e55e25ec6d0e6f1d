// Colliders join the current world when made; their shapes are built and placed at each step.
#include "platform/physics3d/collider.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics3d/bullet_convert.hpp"
#include "platform/physics3d/bullet_state.hpp"
#include "platform/physics3d/world.hpp"

namespace tessalo::physics3d {

using detail::fromBt;
using detail::toBt;

// Registers each collider with the world that is current when it is made, and answers bounds and
// ray queries from the shape and pose kept in ColliderState. If there is no world, world_ stays
// null and the later calls to it are skipped. setCenter and setTrigger only store their values,
// while shapeChanged drops the built shape; until another is built, bounds falls back to the
// object's position and raycast misses. Both queries use the stored worldPose, not the live
// transform.
Collider::Collider() : world_(World::current()), state_(std::make_unique<detail::ColliderState>()) {
  if (!world_) {
    core::Log::error("[Physics3D]", "[Physics3D]a collider was added while no 3D physics world exists");
    return;
  }
  world_->add(this);
}

Collider::~Collider() {
  if (world_) world_->remove(this);
}

void Collider::onEnable() {}

void Collider::onDisable() {
  if (world_) world_->detach(*this);
}

void Collider::setCenter(core::Vector3 center) { center_ = center; }

void Collider::setTrigger(bool trigger) { trigger_ = trigger; }

void Collider::shapeChanged() { state_->shape.reset(); }

Rigidbody* Collider::attachedRigidbody() const { return state_->body; }

Bounds Collider::bounds() const {
  const detail::ColliderState& s = *state_;
  // A shape that is missing, or that is in the simulation neither as a child nor by its own
  // object, has no usable pose. The box then shrinks to a point: min and max are equal and size()
  // is zero.
  if (!s.shape || (!s.child && !s.objectInWorld)) {
    const core::Vector3 p = transform()->position();
    return {p, p};
  }
  btVector3 lo, hi;
  s.shape->getAabb(s.worldPose, lo, hi);
  return {fromBt(lo), fromBt(hi)};
}

bool Collider::raycast(const core::Ray& ray, RaycastHit& hit, float maxDistance) const {
  const detail::ColliderState& s = *state_;
  // Written as a negated comparison so that a NaN distance is refused along with zero and negative
  // ones.
  if (!s.shape || (!s.child && !s.objectInWorld) || !(maxDistance > 0.0f)) return false;
  // An infinite distance would put the ray's end point at infinity, so it is cut to 100000.
  const float length = std::isfinite(maxDistance) ? maxDistance : 1.0e5f;
  const btVector3 from = toBt(ray.origin), to = toBt(ray.origin + ray.direction * length);
  // The collider may be only a child of a body's compound, so a temporary object carries its shape
  // for the test. It borrows the shape and never enters a world.
  btCollisionObject probe;
  probe.setCollisionShape(s.shape.get());
  probe.setWorldTransform(s.worldPose);
  btCollisionWorld::ClosestRayResultCallback result(from, to);
  btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
                                  &probe, s.shape.get(), s.worldPose, result);
  if (!result.hasHit()) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.rigidbody = s.body;
  hit.point = fromBt(result.m_hitPointWorld);
  hit.normal = fromBt(result.m_hitNormalWorld.normalized());
  // The fraction runs from 0 to 1 along the tested segment: 0.25 of a length of 20 gives 5. This
  // is a world distance only if ray.direction has unit length.
  hit.distance = result.m_closestHitFraction * length;
  return true;
}

}  // namespace tessalo::physics3d
