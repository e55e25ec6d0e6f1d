// The rigid body on its Box2D body: settings, forces, and the pose shared with the transform.
#include "platform/physics2d/rigidbody2d.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics2d/box2d_convert.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/physics2d/distance_joint2d.hpp"
#include "platform/physics2d/world.hpp"

namespace tessalo::physics2d {

using detail::fromB2;
using detail::toB2;

namespace {

b2BodyType toB2(BodyType type) {
  switch (type) {
    case BodyType::Dynamic:
      return b2_dynamicBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
  }
  return b2_dynamicBody;
}

bool finite(float v) {
  return std::isfinite(v);
}
bool finite(core::Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// One NaN reaching Box2D spreads to every body it touches and never leaves; such a value is a
// fault of the caller (a division by a zero size), so it is refused here with a log line.
template <class... Values>
bool accepted(const char* what, Values... values) {
  if ((finite(values) && ...)) return true;
  core::Log::error(std::string("[Physics2D]") + what + " was given a value that is not finite; ignored");
  return false;
}

}  // namespace

Rigidbody2D::Rigidbody2D() : world_(World::current()) {
  if (!world_) {
    core::Log::error(
        "[Physics2D]",
        "[Physics2D]a Rigidbody2D was added while no physics world exists; make the world after the engine");
    return;
  }
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = toB2(transform()->position().xy());
  def.angle = transform()->eulerAngles().z * core::kDeg2Rad;
  def.enabled = false;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  body_ = world_->box2d().CreateBody(&def);
  world_->add(this);
  applyMass();
}

Rigidbody2D::~Rigidbody2D() {
  if (!world_) return;
  // Colliders that were this body's shapes become static ones at the next step.
  for (Collider2D* c : world_->colliders_) {
    if (c->rigidbody_ == this) {
      c->destroyShapes();
      c->rigidbody_ = nullptr;
      c->body_ = nullptr;
      c->dirty_ = true;
    }
  }
  // Box2D takes the body's joints with it: their components must forget them first.
  for (b2JointEdge* edge = body_->GetJointList(); edge;) {
    b2JointEdge* next = edge->next;
    if (auto* joint = reinterpret_cast<DistanceJoint2D*>(edge->joint->GetUserData().pointer)) joint->bodyGoing();
    edge = next;
  }
  world_->remove(this);
  world_->box2d().DestroyBody(body_);
}

void Rigidbody2D::detachFromWorld() {
  world_ = nullptr;
  body_ = nullptr;
}

void Rigidbody2D::onEnable() {
  if (!body_) return;
  // The object may have moved while the body was out of the simulation.
  body_->SetTransform(toB2(transform()->position().xy()), transform()->eulerAngles().z * core::kDeg2Rad);
  rememberTransformPose();
  body_->SetEnabled(simulated_);
  // Colliders already on the object or its children move onto this body now, not at the next step.
  for (Collider2D* c : getComponentsInChildren<Collider2D>()) {
    c->current_ = false;
    c->refresh();
  }
}

void Rigidbody2D::onDisable() {
  if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::updateEnabled() {
  if (body_) body_->SetEnabled(simulated_ && isActiveAndEnabled());
}

void Rigidbody2D::setBodyType(BodyType type) {
  type_ = type;
  if (!body_) return;
  body_->SetType(toB2(type));
  applyMass();
}

void Rigidbody2D::setMass(float kilograms) {
  mass_ = std::max(kilograms, 1e-4f);
  applyMass();
}

// Box2D derives mass from the shapes' areas; here the mass is what was set, whatever the shapes'
// size (so a bubble weighs the same at every board scale), and the inertia is scaled with it.
void Rigidbody2D::applyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  body_->ResetMassData();
  b2MassData data;
  body_->GetMassData(&data);
  const float centre = b2Dot(data.center, data.center);
  if (data.mass > 0.0f && data.I > 0.0f) {
    const float aboutCentre = data.I - data.mass * centre;
    data.I = aboutCentre * (mass_ / data.mass) + mass_ * centre;
  } else {
    data.I = 0.0f;
  }
  data.mass = mass_;
  body_->SetMassData(&data);
}

float Rigidbody2D::linearDamping() const {
  return body_ ? body_->GetLinearDamping() : 0.0f;
}
void Rigidbody2D::setLinearDamping(float damping) {
  if (body_) body_->SetLinearDamping(std::max(damping, 0.0f));
}
float Rigidbody2D::angularDamping() const {
  return body_ ? body_->GetAngularDamping() : 0.0f;
}
void Rigidbody2D::setAngularDamping(float damping) {
  if (body_) body_->SetAngularDamping(std::max(damping, 0.0f));
}
float Rigidbody2D::gravityScale() const {
  return body_ ? body_->GetGravityScale() : 1.0f;
}
void Rigidbody2D::setGravityScale(float scale) {
  if (body_) body_->SetGravityScale(scale);
}
bool Rigidbody2D::freezeRotation() const {
  return body_ && body_->IsFixedRotation();
}
void Rigidbody2D::setFreezeRotation(bool freeze) {
  if (!body_) return;
  body_->SetFixedRotation(freeze);
  applyMass();
}

void Rigidbody2D::setSimulated(bool simulated) {
  simulated_ = simulated;
  updateEnabled();
}

core::Vector2 Rigidbody2D::velocity() const {
  return body_ ? fromB2(body_->GetLinearVelocity()) : core::Vector2{};
}
void Rigidbody2D::setVelocity(core::Vector2 velocity) {
  if (body_ && accepted("setVelocity", velocity)) body_->SetLinearVelocity(toB2(velocity));
}
float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * core::kRad2Deg : 0.0f;
}
void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (body_ && accepted("setAngularVelocity", degreesPerSecond))
    body_->SetAngularVelocity(degreesPerSecond * core::kDeg2Rad);
}

void Rigidbody2D::addForce(core::Vector2 force, ForceMode2D mode) {
  if (!body_ || !accepted("addForce", force)) return;
  if (mode == ForceMode2D::Force) {
    body_->ApplyForceToCenter(toB2(force), true);
  } else {
    body_->ApplyLinearImpulseToCenter(toB2(force), true);
  }
}

void Rigidbody2D::addForceAtPosition(core::Vector2 force, core::Vector2 worldPoint, ForceMode2D mode) {
  if (!body_ || !accepted("addForceAtPosition", force, worldPoint)) return;
  if (mode == ForceMode2D::Force) {
    body_->ApplyForce(toB2(force), toB2(worldPoint), true);
  } else {
    body_->ApplyLinearImpulse(toB2(force), toB2(worldPoint), true);
  }
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
  if (!body_ || !accepted("addTorque", torque)) return;
  if (mode == ForceMode2D::Force) {
    body_->ApplyTorque(torque, true);
  } else {
    body_->ApplyAngularImpulse(torque, true);
  }
}

bool Rigidbody2D::isAwake() const {
  return body_ && body_->IsEnabled() && body_->IsAwake();
}
void Rigidbody2D::wakeUp() {
  if (body_) body_->SetAwake(true);
}
void Rigidbody2D::sleep() {
  if (body_) body_->SetAwake(false);
}

core::Vector2 Rigidbody2D::position() const {
  return body_ ? fromB2(body_->GetPosition()) : transform()->position().xy();
}

void Rigidbody2D::setPosition(core::Vector2 position) {
  if (!accepted("setPosition", position)) return;
  const core::Vector3 current = transform()->position();
  transform()->setPosition({position.x, position.y, current.z});
  if (body_) {
    body_->SetTransform(toB2(position), body_->GetAngle());
    wakeIfMovable();
  }
  rememberTransformPose();
}

float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() * core::kRad2Deg : transform()->eulerAngles().z;
}

void Rigidbody2D::setRotation(float degrees) {
  if (!accepted("setRotation", degrees)) return;
  transform()->setRotation(core::Quaternion::euler({0.0f, 0.0f, degrees}));
  if (body_) {
    body_->SetTransform(body_->GetPosition(), degrees * core::kDeg2Rad);
    wakeIfMovable();
  }
  rememberTransformPose();
}

core::Vector2 Rigidbody2D::worldCenterOfMass() const {
  return body_ ? fromB2(body_->GetWorldCenter()) : transform()->position().xy();
}

// A body put somewhere new must notice what it now touches, even if it was asleep.
void Rigidbody2D::wakeIfMovable() {
  if (body_ && body_->GetType() != b2_staticBody) body_->SetAwake(true);
}

void Rigidbody2D::rememberTransformPose() {
  syncedPosition_ = transform()->position().xy();
  syncedAngle_ = transform()->eulerAngles().z;
  synced_ = true;
}

void Rigidbody2D::pullFromTransform() {
  awakeBeforeStep_ = body_ && body_->IsAwake();
  if (!body_ || !body_->IsEnabled()) return;
  const core::Vector2 position = transform()->position().xy();
  const float angle = transform()->eulerAngles().z;
  if (synced_ && position == syncedPosition_ && angle == syncedAngle_) return;
  if (!accepted("the object's transform", position, angle)) return;
  body_->SetTransform(toB2(position), angle * core::kDeg2Rad);
  if (synced_) wakeIfMovable();
  syncedPosition_ = position;
  syncedAngle_ = angle;
  synced_ = true;
}

void Rigidbody2D::pushToTransform() {
  pushed_ = false;
  if (!body_ || !body_->IsEnabled() || body_->GetType() == b2_staticBody) return;
  // A body that fell asleep in this step still moved in it.
  if (!body_->IsAwake() && !awakeBeforeStep_) return;
  engine::Transform* t = transform();
  const b2Vec2 p = body_->GetPosition();
  t->setPosition({p.x, p.y, t->position().z});
  if (!body_->IsFixedRotation())
    t->setRotation(core::Quaternion::euler({0.0f, 0.0f, body_->GetAngle() * core::kRad2Deg}));
  rememberTransformPose();
  pushed_ = true;
}

}  // namespace tessalo::physics2d
