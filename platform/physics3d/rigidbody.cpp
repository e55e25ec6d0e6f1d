// Rigid bodies on Bullet bodies with a compound of their colliders' shapes.
#include "platform/physics3d/rigidbody.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics3d/bullet_convert.hpp"
#include "platform/physics3d/bullet_state.hpp"
#include "platform/physics3d/world.hpp"

namespace tessalo::physics3d {

using core::Vector3;
using detail::fromBt;
using detail::toBt;

// Owns one Bullet body per component and keeps the settings in its own fields, from which
// applySettings rewrites the body. The constructor creates the body at the object's pose with an
// empty compound and hands the component to the world; without a world no body exists, and the
// methods that use it check for that. Velocity and force calls act on the Bullet body directly,
// while setPosition and setRotation write the object's transform.
Rigidbody::Rigidbody() : world_(World::current()), state_(std::make_unique<detail::BodyState>()) {
  if (!world_) {
    core::Log::error("[Physics3D]", "[Physics3D]a rigidbody was added while no 3D physics world exists");
    return;
  }
  // Made before the body because Bullet keeps only a raw pointer to the shape; state_ owns both.
  state_->compound = std::make_unique<btCompoundShape>();
  const btTransform start = detail::pose(transform()->position(), transform()->rotation());
  // There is no motion state, so the starting pose comes from m_startWorldTransform. The zero
  // inertia is a placeholder that applySettings replaces.
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, state_->compound.get(), btVector3(0, 0, 0));
  info.m_startWorldTransform = start;
  state_->body = std::make_unique<btRigidBody>(info);
  // Lets code that holds only the Bullet object find this component; the user index marks which
  // kind of object it is.
  state_->body->setUserPointer(this);
  state_->body->setUserIndex(detail::kBodyObject);
  world_->add(this);
}

Rigidbody::~Rigidbody() {
  if (world_) world_->remove(this);
}

void Rigidbody::onEnable() {
  // Only flags are set here; the body does not enter the simulation in this call.
  state_->dirty = true;
  state_->synced = false;
}

void Rigidbody::onDisable() {
  if (world_) world_->detach(*this);
}

void Rigidbody::applySettings() {
  if (!state_->body || !world_) return;
  btRigidBody& b = *state_->body;
  const bool wasIn = state_->inWorld;
  // Flags, mass and gravity are taken when a body enters the world.
  btDiscreteDynamicsWorld& sim = world_->sim_->world;
  if (wasIn) sim.removeRigidBody(&b);
  // Both flags are cleared first, so a body that stops being kinematic keeps no trace of it.
  int flags = b.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  // Bullet takes mass 0 as immovable, which suits a kinematic body. The small floor keeps a
  // dynamic one from becoming static.
  const float mass = kinematic_ ? 0.0f : std::max(mass_, 1e-6f);
  btVector3 inertia(0, 0, 0);
  if (!kinematic_) {
    // An empty compound has no extent to compute inertia from. The substitute matches a solid ball
    // of radius 0.5: 0.4 * mass * 0.25 = 0.1 * mass.
    if (state_->compound->getNumChildShapes() > 0) {
      state_->compound->calculateLocalInertia(mass, inertia);
    } else {
      inertia.setValue(mass * 0.1f, mass * 0.1f, mass * 0.1f);  // a point: a small ball's
    }
  }
  if (kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b.setCollisionFlags(flags);
  b.setMassProps(mass, inertia);
  b.updateInertiaTensor();
  // Drag d per second slows a free body by exp(-d t); Bullet's damping keeps (1 - damping)^t.
  b.setDamping(1.0f - std::exp(-drag_), 1.0f - std::exp(-angularDrag_));
  b.setAngularFactor(freezeRotation_ ? btVector3(0, 0, 0) : btVector3(1, 1, 1));
  if (kinematic_) {
    // A kinematic body gets its motion from code, not from forces, so it must not fall asleep
    // between moves.
    b.forceActivationState(DISABLE_DEACTIVATION);
  } else if (b.getActivationState() == DISABLE_DEACTIVATION) {
    // The forced call is needed because Bullet's setActivationState refuses to leave
    // DISABLE_DEACTIVATION.
    b.forceActivationState(ACTIVE_TAG);
  }
  if (wasIn) {
    // The filters are given explicitly because Bullet's default for a kinematic body leaves out
    // static objects, and those pairs would then never be found.
    sim.addRigidBody(&b, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  }
  // Bullet gives every body the world's gravity when it enters the world and when that gravity
  // changes, unless told not to.
  const int noWorldGravity = BT_DISABLE_WORLD_GRAVITY;
  b.setFlags(useGravity_ ? b.getFlags() & ~noWorldGravity : b.getFlags() | noWorldGravity);
  // Comes after addRigidBody, which may have given the body the world's gravity; set earlier, a
  // zero here could be overwritten.
  b.setGravity(useGravity_ && !kinematic_ ? sim.getGravity() : btVector3(0, 0, 0));
  b.activate(true);
}

void Rigidbody::setMass(float kilograms) {
  // Zero, negative and NaN masses all fail the comparison and become 1e-6.
  mass_ = kilograms > 0.0f ? kilograms : 1e-6f;
  applySettings();
}

void Rigidbody::setDrag(float drag) {
  // A negative drag would add speed instead of taking it away, so it becomes 0.
  drag_ = std::max(0.0f, drag);
  applySettings();
}

void Rigidbody::setAngularDrag(float drag) {
  angularDrag_ = std::max(0.0f, drag);
  applySettings();
}

void Rigidbody::setUseGravity(bool use) {
  useGravity_ = use;
  applySettings();
}

void Rigidbody::setKinematic(bool kinematic) {
  // Returning early matters: a repeated call with the same value would otherwise stop a moving
  // body.
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (state_->body) {
    state_->body->setLinearVelocity(btVector3(0, 0, 0));
    state_->body->setAngularVelocity(btVector3(0, 0, 0));
  }
  applySettings();
}

void Rigidbody::setFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  applySettings();
}

Vector3 Rigidbody::velocity() const { return state_->body ? fromBt(state_->body->getLinearVelocity()) : Vector3{}; }

void Rigidbody::setVelocity(Vector3 v) {
  if (!state_->body) return;
  state_->body->setLinearVelocity(toBt(v));
  // Bullet does not wake a sleeping body when its velocity is set, so without this the new
  // velocity would have no effect while it sleeps.
  state_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return state_->body ? fromBt(state_->body->getAngularVelocity()) : Vector3{};
}

void Rigidbody::setAngularVelocity(Vector3 w) {
  if (!state_->body) return;
  state_->body->setAngularVelocity(toBt(w));
  state_->body->activate(true);
}

void Rigidbody::addForce(Vector3 force, ForceMode mode) {
  if (!state_->body || kinematic_) return;
  btRigidBody& b = *state_->body;
  b.activate(true);
  switch (mode) {
    case ForceMode::Force:
      b.applyCentralForce(toBt(force));
      break;
    case ForceMode::Acceleration:
      // Bullet divides by the mass, so multiplying first cancels it: 10 on a body of mass 2
      // applies a force of 20 and gives an acceleration of 10.
      b.applyCentralForce(toBt(force * mass_));
      break;
    case ForceMode::Impulse:
      b.applyCentralImpulse(toBt(force));
      break;
    case ForceMode::VelocityChange:
      b.applyCentralImpulse(toBt(force * mass_));
      break;
  }
}

void Rigidbody::addForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
  if (!state_->body || kinematic_) return;
  btRigidBody& b = *state_->body;
  b.activate(true);
  // Bullet expects the offset from the centre of mass in world axes, not the world point itself. A
  // push whose line misses the centre also turns the body.
  const btVector3 arm = toBt(worldPoint) - b.getCenterOfMassPosition();
  const bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
  const btVector3 f = toBt(perMass ? force * mass_ : force);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
    b.applyForce(f, arm);
  } else {
    b.applyImpulse(f, arm);
  }
}

void Rigidbody::addTorque(Vector3 torque, ForceMode mode) {
  if (!state_->body || kinematic_) return;
  btRigidBody& b = *state_->body;
  b.activate(true);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
    b.applyTorque(toBt(torque));
  } else {
    b.applyTorqueImpulse(toBt(torque));
  }
}

void Rigidbody::addExplosionForce(float force, Vector3 center, float radius, float upwardsModifier, ForceMode mode) {
  if (!state_->body || kinematic_) return;
  const Vector3 at = fromBt(state_->body->getCenterOfMassPosition());
  // The lowered centre also counts for the radius. With the centre at the origin, a modifier of 3
  // and a body at (4, 0, 0), the distance is 5, so a radius of 4.5 misses it.
  const Vector3 from = center - Vector3{0.0f, upwardsModifier, 0.0f};
  const Vector3 away = at - from;
  const float distance = away.length();
  if (radius > 0.0f && distance > radius) return;
  // Force 100 with radius 10 at distance 4 gives 60. With radius 0 there is no falloff, and the
  // division is avoided.
  const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
  // A body at the very centre is pushed straight up.
  const Vector3 direction = distance > 1e-6f ? away / distance : Vector3::up();
  addForce(direction * (force * falloff), mode);
}

Vector3 Rigidbody::position() const {
  // Reads the pose held by the Bullet body; the transform answers only when there is no body.
  return state_->body ? fromBt(state_->body->getWorldTransform().getOrigin()) : transform()->position();
}

void Rigidbody::setPosition(Vector3 p) { transform()->setPosition(p); }

core::Quaternion Rigidbody::rotation() const {
  return state_->body ? fromBt(state_->body->getWorldTransform().getRotation()) : transform()->rotation();
}

void Rigidbody::setRotation(core::Quaternion q) { transform()->setRotation(q); }

void Rigidbody::movePosition(Vector3 p) {
  movePosition_ = p;
  // For a kinematic body only the target is recorded here, and its object does not move in this
  // call.
  if (!kinematic_) transform()->setPosition(p);
}

void Rigidbody::moveRotation(core::Quaternion q) {
  moveRotation_ = q;
  if (!kinematic_) transform()->setRotation(q);
}

// A body outside the simulation is not reported as sleeping, whatever its activation state.
bool Rigidbody::isSleeping() const { return state_->body && state_->inWorld && !state_->body->isActive(); }

void Rigidbody::wakeUp() {
  if (state_->body) state_->body->activate(true);
}

}  // namespace tessalo::physics3d
