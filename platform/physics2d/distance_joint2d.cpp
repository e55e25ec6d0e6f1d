// The distance joint on a Box2D distance joint, made and taken away with the component's enabled state.
#include "platform/physics2d/distance_joint2d.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics2d/box2d_convert.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/physics2d/world.hpp"

namespace tessalo::physics2d {

using detail::fromB2;
using detail::toB2;

namespace {

// Box2D keeps a joint at least this long; a shorter one would be a weld, not a distance.
constexpr float kShortest = 0.005f;

bool finite(core::Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

struct DistanceJoint2D::Simulation final {
  b2Joint* joint = nullptr;
  b2Body* ground = nullptr;
};

DistanceJoint2D::DistanceJoint2D() : world_(World::current()), simulation_(std::make_unique<Simulation>()) {}

DistanceJoint2D::~DistanceJoint2D() {
  unmake();
}

bool DistanceJoint2D::worldAlive() const {
  // When the world goes first it detaches every body: a body without its Box2D body means the
  // simulation (and the joint in it) is already gone.
  const Rigidbody2D* own = own_.get();
  return world_ != nullptr && World::current() == world_ && own != nullptr && own->body() != nullptr;
}

bool DistanceJoint2D::exists() const {
  return simulation_->joint != nullptr;
}

void DistanceJoint2D::onEnable() {
  if (!released_) make();
}

void DistanceJoint2D::onDisable() {
  unmake();
}

void DistanceJoint2D::release() {
  released_ = true;
  unmake();
  engine::GameObject::destroy(this);
}

void DistanceJoint2D::setConnectedBody(Rigidbody2D* body) {
  connected_ = body;
  if (exists()) make();
}

void DistanceJoint2D::setAnchor(core::Vector2 local) {
  anchor_ = local;
  if (exists()) make();
}

void DistanceJoint2D::setConnectedAnchor(core::Vector2 point) {
  connectedAnchor_ = point;
  if (exists()) make();
}

void DistanceJoint2D::setDistance(float distance) {
  if (!std::isfinite(distance)) return;
  distance_ = std::max(distance, kShortest);
  autoDistance_ = false;
  if (exists()) make();
}

void DistanceJoint2D::setMaxDistanceOnly(bool on) {
  maxOnly_ = on;
  if (exists()) make();
}

core::Vector2 DistanceJoint2D::connectedAnchorWorld() const {
  if (const Rigidbody2D* other = connected_.get(); other && other->body()) {
    return fromB2(other->body()->GetWorldPoint(toB2(connectedAnchor_)));
  }
  return connectedAnchor_;
}

core::Vector2 DistanceJoint2D::anchorWorld() const {
  if (const Rigidbody2D* own = own_.get(); own && own->body()) return fromB2(own->body()->GetWorldPoint(toB2(anchor_)));
  return transform()->position().xy() + anchor_;
}

void DistanceJoint2D::make() {
  unmake();
  if (!world_ || released_ || !isActiveAndEnabled()) return;
  own_ = getComponent<Rigidbody2D>();
  Rigidbody2D* own = own_.get();
  if (!own || !own->body()) {
    core::Log::error("[Physics2D]a DistanceJoint2D needs a Rigidbody2D on its object; no joint made");
    return;
  }
  Rigidbody2D* other = connected_.get();
  if (other == own || (other && !other->body())) {
    core::Log::error("[Physics2D]a DistanceJoint2D cannot connect its body to itself or to a body outside the world");
    return;
  }
  if (!finite(anchor_) || !finite(connectedAnchor_)) return;
  b2Body* bodyB = nullptr;
  b2Vec2 localB = toB2(connectedAnchor_);
  if (other) {
    bodyB = other->body();
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toB2(connectedAnchor_);
    simulation_->ground = world_->box2d().CreateBody(&def);
    bodyB = simulation_->ground;
    localB.SetZero();
  }
  b2DistanceJointDef def;
  def.bodyA = own->body();
  def.bodyB = bodyB;
  def.localAnchorA = toB2(anchor_);
  def.localAnchorB = localB;
  def.collideConnected = false;
  if (autoDistance_) {
    const b2Vec2 d = bodyB->GetWorldPoint(localB) - def.bodyA->GetWorldPoint(def.localAnchorA);
    distance_ = std::max(d.Length(), kShortest);
  }
  def.length = distance_;
  def.maxLength = distance_;
  def.minLength = maxOnly_ ? 0.0f : distance_;
  // No spring between the limits: a rod, or with maxDistanceOnly a slack rope.
  def.stiffness = 0.0f;
  def.damping = 0.0f;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  simulation_->joint = world_->box2d().CreateJoint(&def);
  def.bodyA->SetAwake(true);
}

void DistanceJoint2D::unmake() {
  if (worldAlive()) {
    if (simulation_->joint) world_->box2d().DestroyJoint(simulation_->joint);
    if (simulation_->ground) world_->box2d().DestroyBody(simulation_->ground);
  }
  simulation_->joint = nullptr;
  simulation_->ground = nullptr;
}

void DistanceJoint2D::bodyGoing() {
  // Box2D destroys the joint with the body; the anchor body is still ours to free.
  if (simulation_->ground && world_ && World::current() == world_) world_->box2d().DestroyBody(simulation_->ground);
  simulation_->joint = nullptr;
  simulation_->ground = nullptr;
}

}  // namespace tessalo::physics2d
