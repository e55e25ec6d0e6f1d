// The character controller's moves: capsule sweeps against the Bullet world.
#include "platform/physics3d/character_controller.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/physics3d/bullet_convert.hpp"
#include "platform/physics3d/bullet_state.hpp"
#include "platform/physics3d/contact_handler.hpp"
#include "platform/physics3d/world.hpp"

namespace tessalo::physics3d {

namespace {

using core::Vector3;
using detail::fromBt;
using detail::toBt;

// Upper limit of sweeps in one slide; motion still left after the fourth surface is dropped, which
// bounds the work in a tight corner.
constexpr int kMaxBends = 4;
// Lengths below this count as no motion. It also guards the divisions in sweep and slide that
// would otherwise use a length near zero.
constexpr float kTiny = 1e-5f;

float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float length(Vector3 v) { return std::sqrt(dot(v, v)); }

// The nearest solid surface the capsule meets that faces against the motion: surfaces it moves away
// from or along (those it already touches) do not hold it.
class SweepCollector final : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  // The direction is normalised, so from and to must differ; sweep() turns away shorter deltas
  // before it builds a collector.
  SweepCollector(const CharacterController& self, const World& world, btVector3 from, btVector3 to)
      : ClosestConvexResultCallback(from, to), self_(self), world_(world), direction_((to - from).normalized()) {}

  // Coarse filter ahead of the exact test: skipping the controller's own body skips every shape in
  // that body's compound, and a collision object of its own is skipped by its collider pointer.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!o) return false;
    if (o->getUserIndex() == detail::kBodyObject) return o->getUserPointer() != self_.attachedRigidbody();
    return o->getUserIndex() == detail::kColliderObject && o->getUserPointer() != &self_;
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // For a body, the triangle index carries the number of the compound child that was hit; other
    // objects hold a single collider, so 0 serves.
    const int index = r.m_hitCollisionObject->getUserIndex() == detail::kBodyObject && r.m_localShapeInfo
                          ? r.m_localShapeInfo->m_triangleIndex
                          : 0;
    Collider* c = detail::colliderAt(r.m_hitCollisionObject, index);
    // Returning the unchanged closest fraction rejects a hit: the sweep goes on as if that surface
    // were not there.
    if (!c || c == &self_ || c->isTrigger() || !c->isActiveAndEnabled()) return m_closestHitFraction;
    if (c->gameObject() == self_.gameObject() || world_.isIgnored(c, &self_)) return m_closestHitFraction;
    const int layer = c->gameObject()->layer();
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined. Layer
    // 3 tests mask bit 8; a layer outside 0 to 31 never stops the capsule.
    if (layer < 0 || layer >= 32 || !(self_.collisionMask & (1u << static_cast<unsigned>(layer))))
      return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // The normal points towards the capsule, so a blocking surface gives a negative product. Level
    // motion over a floor with normal (0, 1, 0) gives 0 and passes.
    if (normal.dot(direction_) > -1e-3f) return m_closestHitFraction;
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    hit = c;
    return ClosestConvexResultCallback::addSingleResult(r, true);
  }

  Collider* hit = nullptr;

 private:
  const CharacterController& self_;
  const World& world_;
  btVector3 direction_;
};

}  // namespace

void CharacterController::setRadius(float radius) {
  radius_ = std::max(0.01f, radius);
  shapeChanged();
}

void CharacterController::setHeight(float height) {
  height_ = std::max(0.0f, height);
  shapeChanged();
}

ShapeSpec CharacterController::shape() const {
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Capsule;
  s.radius = radius_;
  s.height = height_;
  s.direction = 1;
  return s;
}

Vector3 CharacterController::capsuleCentre() const { return transform()->position() + center(); }

// For a unit normal, y is the cosine of the slope angle: a limit of 45 degrees needs about 0.707.
// The small tolerance admits ground lying exactly at the limit.
bool CharacterController::walkable(Vector3 normal) const {
  return normal.y >= std::cos(slopeLimit * 3.14159265f / 180.0f) - 1e-4f;
}

// The output arguments are written only when this returns true. Without a world nothing blocks, so
// slide() then travels the full delta.
bool CharacterController::sweep(Vector3 from, Vector3 delta, float& fraction, Vector3& normal, Vector3& point,
                                Collider*& hit) const {
  World* world = World::current();
  if (!world || length(delta) < kTiny) return false;
  // Bullet wants the length between the cap centres, while height_ includes the caps: height 2
  // with radius 0.5 gives 1. A height below the diameter leaves a sphere.
  const float cylinder = std::max(0.0f, height_ - 2.0f * radius_);
  btCapsuleShape capsule(radius_, cylinder);
  const btTransform a(btQuaternion::getIdentity(), toBt(from));
  const btTransform b(btQuaternion::getIdentity(), toBt(from + delta));
  SweepCollector collector(*this, *world, a.getOrigin(), b.getOrigin());
  world->sim_->world.convexSweepTest(&capsule, a, b, collector, 0.0f);
  if (!collector.hasHit() || !collector.hit) return false;
  fraction = collector.m_closestHitFraction;
  normal = fromBt(collector.m_hitNormalWorld.normalized());
  point = fromBt(collector.m_hitPointWorld);
  hit = collector.hit;
  return true;
}

// Hits, flags and landing marks are added to what the caller passes in, so several legs can share
// them.
Vector3 CharacterController::slide(Vector3 from, Vector3 delta, bool vertical, std::vector<ControllerColliderHit>& hits,
                                   std::uint8_t& flags, bool& landed, bool& landedWalkable) const {
  Vector3 at = from;
  Vector3 rest = delta;
  for (int bend = 0; bend < kMaxBends && length(rest) > kTiny; ++bend) {
    float fraction = 1.0f;
    Vector3 normal, point;
    Collider* other = nullptr;
    const float len = length(rest);
    const Vector3 dir = rest * (1.0f / len);
    if (!sweep(at, rest, fraction, normal, point, other)) {
      at = at + rest;
      break;
    }
    // Stop the skin short of the surface, measured along its normal.
    const float approach = -dot(dir, normal);
    // Turns the skin gap into distance along the path. Head on, approach is 1 and a skin of 0.02
    // backs off 0.02; at approach 0.5 it backs off 0.04. The cap keeps the capsule from ending
    // behind its start.
    const float back = approach > kTiny ? std::min(len * fraction, skinWidth / approach) : 0.0f;
    const float went = std::max(0.0f, len * fraction - back);
    at = at + dir * went;
    hits.push_back({const_cast<CharacterController*>(this), other, point, normal, dir, went});
    const bool ground = walkable(normal);
    // Both the normal and the travel direction count: a ramp met while moving level is reported as
    // a side, which is what lets move() try a step.
    if (normal.y > 0.3f && dir.y < 0.0f) {
      flags |= kCollidedBelow;
      landed = true;
      landedWalkable = landedWalkable || ground;
    } else if (normal.y < -0.3f && dir.y > 0.0f) {
      flags |= kCollidedAbove;
    } else {
      flags |= kCollidedSides;
    }
    Vector3 left = dir * (len - went);
    if (vertical && ground && dir.y < 0.0f) break;  // standing: gravity does not slide it down
    // Too steep to climb: it holds like an upright wall, so the move cannot gain height on it.
    Vector3 n = normal;
    if (!vertical && !ground) {
      // A normal of (-0.87, 0.5, 0) becomes (-1, 0, 0). A surface facing straight up or down has
      // no level part and keeps its own normal.
      n = {normal.x, 0.0f, normal.z};
      const float nl = length(n);
      n = nl > kTiny ? n * (1.0f / nl) : normal;
    }
    // Removes the part of the motion that runs into the surface: (1, 0, 1) against normal (-1, 0,
    // 0) leaves (0, 0, 1).
    rest = left - n * dot(left, n);
  }
  return at;
}

std::uint8_t CharacterController::move(Vector3 motion) {
  if (!isActiveAndEnabled()) return kCollidedNone;
  World* world = World::current();
  const Vector3 start = capsuleCentre();
  if (world) world->prepare();

  struct Outcome {
    Vector3 end;
    std::uint8_t flags = kCollidedNone;
    bool landed = false;
    bool walkable = false;
    std::vector<ControllerColliderHit> hits;
  };
  const Vector3 across{motion.x, 0.0f, motion.z};
  // Goes up, across, then down without touching the transform, so two attempts can start from the
  // same place and be compared. Only the down leg decides landing; the earlier legs write to
  // throwaway marks.
  auto attempt = [&](float stepUp) {
    Outcome o;
    bool ignoredLanding = false, ignoredWalkable = false;
    Vector3 at = start;
    if (stepUp > 0.0f) at = slide(at, {0.0f, stepUp, 0.0f}, true, o.hits, o.flags, ignoredLanding, ignoredWalkable);
    // A ceiling may cut the lift short, so the down leg takes back only the height gained: rising
    // 0.3 with motion.y of -0.1 goes down 0.4.
    const float rose = at.y - start.y;
    at = slide(at, across, false, o.hits, o.flags, ignoredLanding, ignoredWalkable);
    at = slide(at, {0.0f, motion.y - rose, 0.0f}, true, o.hits, o.flags, o.landed, o.walkable);
    o.end = at;
    return o;
  };
  Outcome best = attempt(0.0f);
  // A ledge in the way: try the move lifted by the step height; it counts only when it lands on
  // walkable ground and gets further than the plain move did.
  const float wanted = length(across);
  // grounded_ still holds the previous move's result here, so a controller rising through the air
  // does not step.
  if (stepOffset > 0.0f && wanted > kTiny && (best.flags & kCollidedSides) && (grounded_ || motion.y <= 0.0f)) {
    Outcome stepped = attempt(stepOffset);
    const Vector3 gotPlain{best.end.x - start.x, 0.0f, best.end.z - start.z};
    const Vector3 gotStepped{stepped.end.x - start.x, 0.0f, stepped.end.z - start.z};
    if (stepped.landed && stepped.walkable && length(gotStepped) > length(gotPlain) + kTiny &&
        stepped.end.y - start.y <= stepOffset + skinWidth + 1e-3f)
      best = std::move(stepped);
  }
  // Only the chosen attempt counts from here on; the hits and flags of the other are discarded.
  transform()->setPosition(best.end - center());
  flags_ = best.flags;
  grounded_ = (best.flags & kCollidedBelow) && best.walkable;
  const float dt = engine::Time::deltaTime();
  // Measured from the distance covered, not the motion asked for, so a blocked move reports a
  // lower speed. A zero frame time gives zero.
  velocity_ = dt > 0.0f ? (best.end - start) * (1.0f / dt) : Vector3{};

  // Position, flags, grounding and velocity are already stored, so handlers read this move's
  // results. One added during the reports hears nothing of this move.
  std::vector<ControllerHitHandler*> handlers;
  for (const auto& c : gameObject()->components()) {
    if (auto* h = dynamic_cast<ControllerHitHandler*>(c.get())) handlers.push_back(h);
  }
  engine::Handle<engine::GameObject> self(gameObject());
  for (const ControllerColliderHit& hit : best.hits) {
    for (ControllerHitHandler* h : handlers) {
      if (!self.get()) return flags_;
      h->onControllerColliderHit(hit);
    }
  }
  return flags_;
}

// Only gravity's y part is used. With gravity of -9.81 and a frame of 0.02 s, a speed of (3, 0, 0)
// asks move() for 0.06 across and about 0.196 down.
std::uint8_t CharacterController::simpleMove(Vector3 speed) {
  const float dt = engine::Time::deltaTime();
  World* world = World::current();
  const Vector3 g = world ? world->gravity() : World::kDefaultGravity;
  // Without a fall speed of its own it drops at the speed gravity gives in one second, the same each
  // frame: enough to follow the ground down slopes and steps.
  return move({speed.x * dt, (speed.y + g.y) * dt, speed.z * dt});
}

}  // namespace tessalo::physics3d
