// The world's step, its queries and the bookkeeping that turns Bullet's manifolds into one begin and
// one end per pair of colliders.
#include "platform/physics3d/world.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <string>

#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics3d/bullet_convert.hpp"
#include "platform/physics3d/bullet_state.hpp"
#include "platform/physics3d/contact_handler.hpp"
#include "platform/physics3d/pointer_events.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/render/mesh.hpp"

namespace tessalo::physics3d {

using core::Quaternion;
using core::Vector3;
using detail::fromBt;
using detail::toBt;

namespace {

// Set by the first World made and cleared only when that same one goes. A second world never takes
// its place, not even after the first is destroyed.
World* gCurrent = nullptr;

// A manifold point this close (or deeper) counts as touching; Bullet keeps points a little apart too.
constexpr float kTouching = 0.01f;
// Rays said to be endless stop here.
constexpr float kFarRay = 1.0e5f;

// Turns two ids into one key whichever way round they come, so (7, 3) and (3, 7) both give (3, 7).
// The ignored pairs and the touching pairs are both stored lower id first.
std::pair<int, int> ordered(int a, int b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }

// The world pose of a collider's shape: its object's place, the centre (and the shape's own offset)
// scaled and turned with it.
btTransform colliderPose(const Collider& c) {
  const engine::Transform* t = c.transform();
  // The signed scale is used here, while syncCollider builds the shape from the absolute one.
  // Under a scale of -1 on x the centre moves to the mirrored side, but the shape keeps positive
  // sizes.
  const Vector3 offset = Vector3::scale(c.center() + c.shape().offset, t->lossyScale());
  const Quaternion r = t->rotation();
  return detail::pose(t->position() + r * offset, r);
}

// An exact comparison without tolerance, so even the smallest change counts as a move.
bool samePose(const btTransform& a, const btTransform& b) {
  return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

Vector3 absolute(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// The range test comes before the shift because shifting a 32-bit value by a negative amount or by
// 32 and more is undefined. A layer outside 0 to 31 matches no mask; layer 3 tests bit 8.
bool inMask(const Collider& c, std::uint32_t mask) {
  const int layer = c.gameObject()->layer();
  return layer >= 0 && layer < 32 && (mask & (1u << static_cast<unsigned>(layer))) != 0;
}

}  // namespace

namespace detail {

// The way back from a Bullet object to a collider, used by contacts, rays and sphere tests. The
// user index tells which type the user pointer holds. For a body, `index` is the child's place in
// the compound and must match the `children` list, an order rebuildBody sets up.
Collider* colliderAt(const btCollisionObject* object, int index) {
  if (!object) return nullptr;
  if (object->getUserIndex() == kColliderObject) return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() != kBodyObject) return nullptr;
  auto* body = static_cast<Rigidbody*>(object->getUserPointer());
  const auto& children = Internals::of(*body).children;
  if (children.empty()) return nullptr;
  // An index that names no child, such as -1, falls back to the first collider. The hit then still
  // has an owner.
  if (index < 0 || index >= static_cast<int>(children.size())) index = 0;
  return children[static_cast<std::size_t>(index)];
}

namespace {

// Whether the object moves with a body, and the colliders it carries.
bool moves(const btCollisionObject* o) {
  // A trigger riding on a body is a separate collision object, so its user index alone does not
  // show that it moves; its state's `body` does.
  if (o->getUserIndex() == kBodyObject) return true;
  auto* c = static_cast<Collider*>(o->getUserPointer());
  return Internals::of(*c).body != nullptr;
}

}  // namespace

// Decides whether two objects whose boxes overlap become a pair at all. Once this callback is set,
// Bullet asks it in place of its own group and mask test, which is why objects can be added with
// the widest filter. Two objects without a body are refused: neither moves in the simulation, so
// static colliders and static triggers never report each other.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
  const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
  if (!oa || !ob) return false;
  if (!moves(oa) && !moves(ob)) return false;
  // A trigger on a body never meets its own body.
  if (oa->getUserIndex() == kColliderObject && ob->getUserIndex() == kBodyObject &&
      Internals::of(*static_cast<Collider*>(oa->getUserPointer())).body == ob->getUserPointer())
    return false;
  // The same test with the roles swapped, as Bullet may pass the two proxies in either order.
  if (ob->getUserIndex() == kColliderObject && oa->getUserIndex() == kBodyObject &&
      Internals::of(*static_cast<Collider*>(ob->getUserPointer())).body == oa->getUserPointer())
    return false;
  // Ignoring is stored per collider, but a body is one object to Bullet. One ignored pair among
  // all combinations of children is therefore enough to refuse the whole pair.
  if (ignored && !ignored->empty()) {
    auto collidersOf = [](const btCollisionObject* o) {
      if (o->getUserIndex() == kColliderObject) return std::vector<Collider*>{static_cast<Collider*>(o->getUserPointer())};
      return Internals::of(*static_cast<Rigidbody*>(o->getUserPointer())).children;
    };
    for (Collider* x : collidersOf(oa)) {
      for (Collider* y : collidersOf(ob)) {
        if (ignored->contains(ordered(x->instanceId(), y->instanceId()))) return false;
      }
    }
  }
  return true;
}

}  // namespace detail

// One touching pair: `a` the collider with the lower instance id; what it tells is of the moment
// it began.
struct World::Touch {
  // Handles, not pointers: a touch lives from one step to the next and either collider may be
  // destroyed meanwhile. The dispatch checks them for null before each use.
  engine::Handle<Collider> a;
  engine::Handle<Collider> b;
  bool trigger = false;
  Vector3 point;
  Vector3 normal;            // from a towards b
  Vector3 relativeVelocity;  // a's minus b's
};

// The filter gets a pointer to ignored_, so later changes to the set are seen without setting it
// again. Pairs that already overlap are not judged anew by that alone; ignoreCollision asks for
// it.
World::World(engine::Engine& engine) : engine_(engine), sim_(std::make_unique<detail::Simulation>()) {
  sim_->world.setGravity(toBt(kDefaultGravity));
  sim_->filter.ignored = &ignored_;
  sim_->world.getPairCache()->setOverlapFilterCallback(&sim_->filter);
  if (gCurrent) {
    core::Log::error("[Physics3D]a second physics world was made; the first one stays current");
  } else {
    gCurrent = this;
  }
  hook_ = engine_.addStageHook(engine::Stage::PhysicsStep, [this](float seconds) { step(seconds); });
}

// The hook goes first so that no step can run on a world being taken down. Everything is then
// detached while sim_ still exists, and only afterwards do the components lose their pointer to
// this world. The world does not own them, and they may live on.
World::~World() {
  engine_.removeStageHook(engine::Stage::PhysicsStep, hook_);
  for (Collider* c : colliders_) detach(*c);
  for (Rigidbody* b : bodies_) detach(*b);
  for (Collider* c : colliders_) c->world_ = nullptr;
  for (Rigidbody* b : bodies_) b->world_ = nullptr;
  if (gCurrent == this) gCurrent = nullptr;
}

World* World::current() { return gCurrent; }

Vector3 World::gravity() const { return fromBt(sim_->world.getGravity()); }

void World::setGravity(Vector3 gravity) {
  sim_->world.setGravity(toBt(gravity));
  // Bodies added before keep the gravity they were given; every one takes the new one.
  for (Rigidbody* b : bodies_) b->applySettings();
}

// The lists hold plain pointers without ownership, so a component has to be removed before it is
// destroyed.
void World::add(Collider* c) { colliders_.push_back(c); }
void World::add(Rigidbody* b) { bodies_.push_back(b); }

void World::remove(Collider* c) {
  detach(*c);
  std::erase(colliders_, c);
}

void World::remove(Rigidbody* b) {
  detach(*b);
  std::erase(bodies_, b);
}

// Takes the collider out of the simulation; its shape stays until it is rebuilt or the collider goes.
void World::detach(Collider& c) {
  detail::ColliderState& s = *c.state_;
  // A solid collider on a body lives as a child shape in the body's compound; otherwise it may
  // have an object of its own in the world. Both cases are undone here, and calling this on a
  // collider that is already out changes nothing in the simulation.
  if (s.child && s.body && s.body->state_->compound && s.shape) {
    s.body->state_->compound->removeChildShape(s.shape.get());
    std::erase(s.body->state_->children, &c);
    // Bullet fills the gap left by a removed child with the last one, while the erase above keeps
    // the order. Child indices and `children` may disagree until rebuildBody makes them match
    // again.
    s.body->state_->dirty = true;
  }
  if (s.object && s.objectInWorld) sim_->world.removeCollisionObject(s.object.get());
  s.objectInWorld = false;
  s.child = false;
  s.body = nullptr;
}

void World::detach(Rigidbody& b) {
  detail::BodyState& s = *b.state_;
  // Its colliders become static (or leave) at the next step.
  for (Collider* c : colliders_) {
    if (c->state_->body == &b) detach(*c);
  }
  if (s.body && s.inWorld) sim_->world.removeRigidBody(s.body.get());
  s.inWorld = false;
  s.children.clear();
}

// The order matters: code's moves go in before Bullet steps, and transforms follow before contacts
// are reported, so that handlers see objects where the step left them.
void World::step(float seconds) {
  prepare();
  for (Rigidbody* b : bodies_) {
    // Taken before the step because solving a contact changes the velocity. A body that hits the
    // floor at 5 m/s may be at rest afterwards, yet the report should tell the speed of the
    // impact.
    if (b->state_->body) b->state_->velocityBefore = fromBt(b->state_->body->getLinearVelocity());
  }
  // With 0 substeps Bullet does not gather time into fixed slices but makes exactly one step of
  // `seconds`. The engine's stage already provides the fixed rhythm.
  sim_->world.stepSimulation(seconds, 0, seconds);
  pushPoses();
  collectContacts();
}

namespace {

// Builds a shape with the scale worked into its sizes; the caller passes an absolute scale. `hull`
// asks for a convex form of a mesh. `triangles` receives the buffer a triangle mesh shape reads
// from: the shape does not own it, so the caller must keep it as long as the shape.
std::unique_ptr<btCollisionShape> buildShape(const ShapeSpec& spec, Vector3 scale, bool hull,
                                             std::unique_ptr<btTriangleMesh>& triangles) {
  triangles.reset();
  switch (spec.kind) {
    case ShapeSpec::Kind::Box:
      // Bullet takes half extents: a size of (2, 4, 6) at scale 1 gives (1, 2, 3).
      return std::make_unique<btBoxShape>(toBt(absolute(Vector3::scale(spec.size, scale)) * 0.5f));
    case ShapeSpec::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::fabs(spec.radius) * std::max({scale.x, scale.y, scale.z}));
    case ShapeSpec::Kind::Capsule: {
      const int axis = std::clamp(spec.direction, 0, 2);
      // The radius grows with the larger of the two scales across the axis, the height with the
      // scale along it. For direction 1 and scale (2, 3, 1), `across` is 2.
      const float across = axis == 0 ? std::max(scale.y, scale.z) : (axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y));
      const float radius = std::fabs(spec.radius) * across;
      // The given height includes both round ends, while Bullet wants only the straight part
      // between them. Height 2 and radius 0.5 leave 1. Height 0.5 with the same radius would give
      // -0.5, which is held at 0 and makes a sphere.
      const float length = std::max(0.0f, std::fabs(spec.height) * scale[axis] - 2.0f * radius);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, length);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, length);
      return std::make_unique<btCapsuleShape>(radius, length);
    }
    case ShapeSpec::Kind::Mesh: {
      if (!spec.mesh || spec.mesh->vertices.empty()) return std::make_unique<btEmptyShape>();
      const auto& v = spec.mesh->vertices;
      // Bullet's triangle mesh shape is for objects that do not move dynamically, so a mesh on a
      // body is wrapped in its convex hull. Hollows are filled by that.
      if (hull || spec.convex) {
        auto shape = std::make_unique<btConvexHullShape>();
        // `false` puts off the bounds calculation, which would otherwise run for every point; the
        // single recalculation after the loop is therefore required.
        for (const Vector3& p : v) shape->addPoint(toBt(Vector3::scale(p, scale)), false);
        shape->recalcLocalAabb();
        return shape;
      }
      triangles = std::make_unique<btTriangleMesh>();
      const auto& t = spec.mesh->triangles;
      const int n = static_cast<int>(v.size());
      // Takes whole triples only: seven indices give two triangles and the last index is left out.
      // A triple with an index outside the vertices is skipped by the next line.
      for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        if (t[i] < 0 || t[i + 1] < 0 || t[i + 2] < 0 || t[i] >= n || t[i + 1] >= n || t[i + 2] >= n) continue;
        triangles->addTriangle(toBt(Vector3::scale(v[static_cast<std::size_t>(t[i])], scale)),
                               toBt(Vector3::scale(v[static_cast<std::size_t>(t[i + 1])], scale)),
                               toBt(Vector3::scale(v[static_cast<std::size_t>(t[i + 2])], scale)));
      }
      // With no usable triangle there is nothing to build a tree over, so the collider gets an
      // empty shape that touches nothing.
      if (triangles->getNumTriangles() == 0) {
        triangles.reset();
        return std::make_unique<btEmptyShape>();
      }
      return std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    }
  }
  return std::make_unique<btEmptyShape>();
}

// Searches from the collider's own object up through its parents and takes the nearest active
// body. A disabled body is passed over, so the collider may join one further up, or become static.
Rigidbody* bodyFor(const Collider& c) {
  for (const engine::GameObject* o = c.gameObject(); o; o = o->parent()) {
    if (Rigidbody* b = o->getComponent<Rigidbody>(); b && b->isActiveAndEnabled()) return b;
  }
  return nullptr;
}

}  // namespace

// Colliders go first: they fill the compounds, which sync then rebuilds, so a body enters the
// world with its shape complete. The queries run this too, not just the step.
void World::prepare() {
  sync();
  for (Rigidbody* b : bodies_) syncBody(*b);
}

void World::sync() {
  for (std::size_t i = 0; i < colliders_.size(); ++i) syncCollider(*colliders_[i]);
  for (Rigidbody* b : bodies_) {
    // An inactive body keeps its dirty mark and is rebuilt once it is active again.
    if (b->state_->dirty && b->isActiveAndEnabled()) rebuildBody(*b);
  }
}

// Puts a collider in one of three roles: a child shape of a body's compound, a kinematic trigger
// object riding on a body, or a static object of its own. It runs for each collider on every
// prepare, so it compares with the stored state and touches Bullet only where something changed.
void World::syncCollider(Collider& c) {
  detail::ColliderState& s = *c.state_;
  if (!c.isActiveAndEnabled()) {
    if (s.child || s.objectInWorld) detach(c);
    return;
  }
  Rigidbody* body = bodyFor(c);
  // Triggers are kept out of the compound because the no-contact-response flag belongs to a whole
  // collision object and would make the entire body pass through things. A body without a Bullet
  // body yet counts as none.
  const bool child = body && !c.isTrigger() && body->state_->body;
  if (body && !body->state_->body) body = nullptr;
  const ShapeSpec spec = c.shape();
  const Vector3 scale = absolute(c.transform()->lossyScale());
  // Moving or turning the object does not need a new shape; only a different spec or absolute
  // scale does.
  const bool reshape = !s.shape || !(spec == s.spec) || !(scale == s.scale);
  // Leave the old role when the role or the shape changes (a compound must let a shape go first).
  if (reshape || body != s.body || child != s.child) detach(c);
  if (reshape) {
    s.spec = spec;
    s.scale = scale;
    s.shape = buildShape(spec, scale, child, s.triangles);
  } else if (child && s.spec.kind == ShapeSpec::Kind::Mesh && !s.spec.convex && s.triangles) {
    // A mesh that became a body's shape needs its hull.
    s.shape = buildShape(spec, scale, true, s.triangles);
  }
  s.body = body;
  s.worldPose = colliderPose(c);
  if (child) {
    detail::BodyState& b = *body->state_;
    const btTransform bodyPose = detail::pose(body->transform()->position(), body->transform()->rotation());
    // The collider's pose seen from the body. With an unrotated body at (5, 0, 0) and a collider
    // at (5, 1, 0) it is (0, 1, 0), and it stays so while both move together.
    const btTransform local = bodyPose.inverse() * s.worldPose;
    if (!s.child || !samePose(local, s.local)) {
      s.local = local;
      b.dirty = true;
    }
    // The detach above clears `child` on any change of role, so a collider enters the list once
    // per joining and never twice.
    if (!s.child) {
      b.children.push_back(&c);
      b.dirty = true;
    }
    s.child = true;
    return;
  }
  // Made the first time the collider stands alone and kept through later detaches. The pointer and
  // index set here are what colliderAt reads.
  if (!s.object) {
    s.object = std::make_unique<btCollisionObject>();
    s.object->setUserPointer(&c);
    s.object->setUserIndex(detail::kColliderObject);
  }
  btCollisionObject& o = *s.object;
  if (o.getCollisionShape() != s.shape.get()) o.setCollisionShape(s.shape.get());
  // Cleared before being set because the same object can change between static and riding on a
  // body, or between solid and trigger.
  int flags = o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
  flags |= body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  o.setCollisionFlags(flags);
  // An object moved from outside must not fall asleep, or Bullet could stop looking for its
  // contacts.
  if (body) o.forceActivationState(DISABLE_DEACTIVATION);
  const bool moved = !samePose(o.getWorldTransform(), s.worldPose);
  if (moved) {
    o.setWorldTransform(s.worldPose);
    o.setInterpolationWorldTransform(s.worldPose);
  }
  // Adding an object computes its box in the broadphase; one already in the world needs the update
  // below after a move, or a query before the next step would look in the old place.
  if (!s.objectInWorld) {
    sim_->world.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    s.objectInWorld = true;
  } else if (moved) {
    sim_->world.updateSingleAabb(&o);
  }
}

// Empties the compound and fills it again, so that child i of the compound is `children[i]`.
// colliderAt depends on this match to name the collider behind a contact or a ray hit. The
// compound only points to the shapes; the colliders' states own them.
void World::rebuildBody(Rigidbody& body) {
  detail::BodyState& s = *body.state_;
  s.dirty = false;
  btCompoundShape& compound = *s.compound;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  // Children in the order the colliders were made, so that two runs build the same body.
  std::sort(s.children.begin(), s.children.end(),
            [](const Collider* x, const Collider* y) { return x->instanceId() < y->instanceId(); });
  for (Collider* c : s.children) compound.addChildShape(c->state_->local, c->state_->shape.get());
  body.applySettings();
  if (s.inWorld) sim_->world.updateSingleAabb(s.body.get());
}

// Adds an active body to the world if needed and takes over poses set from outside. Three sources
// compete: the body's own pose, a changed transform, and a pending move request, the later one
// winning.
void World::syncBody(Rigidbody& body) {
  detail::BodyState& s = *body.state_;
  if (!s.body || !body.isActiveAndEnabled()) return;
  if (!s.inWorld) {
    body.applySettings();
    sim_->world.addRigidBody(s.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    s.inWorld = true;
  }
  btRigidBody& rb = *s.body;
  const engine::Transform* t = body.transform();
  btTransform target = rb.getWorldTransform();
  bool teleported = false;
  // The transform is compared with what pushPoses last left there. A difference means that
  // something other than the simulation moved the object.
  if (!s.synced || t->position() != s.syncedPosition || !(t->rotation() == s.syncedRotation)) {
    target = detail::pose(t->position(), t->rotation());
    teleported = true;
  }
  // Replaces only the part that was asked for: a position request alone keeps the rotation chosen
  // above.
  if (body.movePosition_) target.setOrigin(toBt(*body.movePosition_));
  if (body.moveRotation_) target.setRotation(toBt(*body.moveRotation_));
  const bool moving = teleported || body.movePosition_ || body.moveRotation_;
  // Requests are used once. Left in place, they would pull the body back to the same spot on every
  // step.
  body.movePosition_.reset();
  body.moveRotation_.reset();
  // An untouched body must leave here, because the activation below would wake it on each prepare
  // and nothing could ever sleep.
  if (!moving) return;
  rb.setWorldTransform(target);
  // A kinematic body keeps the pose it came from: Bullet takes its velocity from the difference.
  if (!body.isKinematic()) rb.setInterpolationWorldTransform(target);
  rb.activate(true);
  sim_->world.updateSingleAabb(&rb);
}

void World::pushPoses() {
  for (Rigidbody* b : bodies_) {
    detail::BodyState& s = *b->state_;
    if (!s.inWorld || !b->isActiveAndEnabled()) continue;
    engine::Transform* t = b->transform();
    // Kinematic bodies moved by movePosition land there too.
    const btTransform& pose = s.body->getWorldTransform();
    const Vector3 p = fromBt(pose.getOrigin());
    const Quaternion q = fromBt(pose.getRotation());
    if (p != t->position()) t->setPosition(p);
    if (!(q == t->rotation())) t->setRotation(q);
    // Read back from the transform instead of copied from `p` and `q`. Whatever rounding the
    // transform adds is then part of the stored value and does not look like a move by code in
    // syncBody.
    s.syncedPosition = t->position();
    s.syncedRotation = t->rotation();
    s.synced = true;
  }
  // Triggers riding on bodies follow them for the next step's contacts and for queries now.
  for (Collider* c : colliders_) {
    detail::ColliderState& s = *c->state_;
    // Skips static colliders, which have no body, and solid children, which have no object in the
    // world and move with their compound.
    if (!s.objectInWorld || !s.body) continue;
    const btTransform pose = colliderPose(*c);
    if (samePose(pose, s.object->getWorldTransform())) continue;
    s.worldPose = pose;
    s.object->setWorldTransform(pose);
    s.object->setInterpolationWorldTransform(pose);
    sim_->world.updateSingleAabb(s.object.get());
  }
}

namespace {


// Handlers on the collider's own object come first, then those on its body's object. The
// comparison of the two objects avoids calling a handler twice when both are the same. An inactive
// object is told nothing.
std::vector<ContactHandler*> handlersOf(const Collider& c) {
  std::vector<ContactHandler*> out;
  engine::GameObject* object = c.gameObject();
  if (!object->activeInHierarchy()) return out;
  out = object->getComponents<ContactHandler>();
  if (const Rigidbody* body = c.attachedRigidbody(); body && body->gameObject() != object) {
    for (ContactHandler* h : body->gameObject()->getComponents<ContactHandler>()) out.push_back(h);
  }
  return out;
}

// An exception from one handler is logged and goes no further, so the remaining handlers and pairs
// still get their reports.
void guarded(const char* what, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    core::Log::error(std::string("[Physics3D]") + what + " threw: " + e.what());
  } catch (...) {
    core::Log::error(std::string("[Physics3D]") + what + " threw");
  }
}

}  // namespace

// Without a body, or with a kinematic one, the answer is zero. Only linear velocity is counted,
// not the spin at the contact point.
Vector3 World::velocityBefore(const Collider& c) const {
  const Rigidbody* b = c.state_->body;
  return b && !b->isKinematic() ? b->state_->velocityBefore : Vector3{};
}

// Compares the pairs touching after this step with those remembered from before: new keys give a
// begin, missing keys an end. Two colliders may share many contact points, even across manifolds,
// but the key reduces them to one touch, described by the first point found.
void World::collectContacts() {
  std::map<std::pair<int, int>, Touch> now;
  btCollisionDispatcher& dispatcher = sim_->dispatcher;
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      if (point.getDistance() > kTouching) continue;
      Collider* a = detail::colliderAt(manifold->getBody0(), point.m_index0);
      Collider* b = detail::colliderAt(manifold->getBody1(), point.m_index1);
      if (!a || !b || a == b) continue;
      // Bullet's normal points from the second body towards the first.
      Vector3 normal = -fromBt(point.m_normalWorldOnB);
      // Example: body 0 is a box with id 9 on a floor with id 4, and Bullet's normal is (0, 1, 0).
      // Negated it points from box to floor; after the swap `a` is the floor, and the second
      // negation gives (0, 1, 0), from floor to box.
      if (a->instanceId() > b->instanceId()) {
        std::swap(a, b);
        normal = -normal;
      }
      const auto key = std::pair{a->instanceId(), b->instanceId()};
      if (now.contains(key)) continue;
      Touch t;
      t.a = a;
      t.b = b;
      t.trigger = a->isTrigger() || b->isTrigger();
      t.point = fromBt(point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
      t.normal = normal;
      t.relativeVelocity = velocityBefore(*a) - velocityBefore(*b);
      now.emplace(key, t);
    }
  }
  // All changes are gathered and touching_ is brought up to date before any handler runs, so what
  // a handler does cannot disturb these loops. Begins come before ends, each in order of ids.
  std::vector<std::pair<bool, Touch>> changes;
  for (const auto& [key, touch] : now) {
    if (!touching_.contains(key)) {
      changes.push_back({true, touch});
      touching_.emplace(key, std::make_shared<Touch>(touch));
    }
  }
  for (auto it = touching_.begin(); it != touching_.end();) {
    if (now.contains(it->first)) {
      ++it;
      continue;
    }
    // The end carries the point, normal and velocity stored at the begin, as there is no contact
    // left to read them from.
    changes.push_back({false, *it->second});
    it = touching_.erase(it);
  }
  dispatch(changes);
}

// Tells both sides of every change, each from its own view: for the second side, normal and
// velocity are negated, so the normal always points from `collider` to `other`.
void World::dispatch(std::vector<std::pair<bool, Touch>>& changes) {
  for (const auto& [began, touch] : changes) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = side == 0 ? touch.a.get() : touch.b.get();
      Collider* other = side == 0 ? touch.b.get() : touch.a.get();
      if (!self) continue;
      if (!other) {
        // The other one is gone: only an end is told, and only of a trigger pair (no collider to name
        // otherwise would be a dangling reference); a solid pair's end is dropped.
        continue;
      }
      if (touch.trigger) {
        for (ContactHandler* h : handlersOf(*self)) {
          if (began) guarded("onTriggerEnter", [&] { h->onTriggerEnter(*other); });
          else guarded("onTriggerExit", [&] { h->onTriggerExit(*other); });
          // The handler just called may have destroyed one of the two colliders, and the next one
          // would receive a reference to it.
          if (!touch.a.get() || !touch.b.get()) break;
        }
        continue;
      }
      Collision collision;
      collision.collider = self;
      collision.other = other;
      collision.otherRigidbody = other->attachedRigidbody();
      collision.point = touch.point;
      collision.normal = side == 0 ? touch.normal : -touch.normal;
      collision.relativeVelocity = side == 0 ? touch.relativeVelocity : -touch.relativeVelocity;
      for (ContactHandler* h : handlersOf(*self)) {
        if (began) guarded("onCollisionEnter", [&] { h->onCollisionEnter(collision); });
        else guarded("onCollisionExit", [&] { h->onCollisionExit(collision); });
        if (!touch.a.get() || !touch.b.get()) break;
      }
    }
  }
}

namespace {

// Receives Bullet's ray hits and keeps either the nearest or all of them. The return value tells
// Bullet how far along the ray it still needs to look, as a fraction of its length.
class RayCollector final : public btCollisionWorld::RayResultCallback {
 public:
  RayCollector(btVector3 from, btVector3 to, float length, std::uint32_t mask, bool triggers, bool all)
      : from_(from), to_(to), length_(length), mask_(mask), triggers_(triggers), all_(all) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o && (o->getUserIndex() == detail::kBodyObject || o->getUserIndex() == detail::kColliderObject);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // A body's compound names its child in the triangle index; a collider's own mesh names a triangle.
    const int index = r.m_collisionObject->getUserIndex() == detail::kBodyObject && r.m_localShapeInfo
                          ? r.m_localShapeInfo->m_triangleIndex
                          : 0;
    Collider* c = detail::colliderAt(r.m_collisionObject, index);
    // A filtered hit returns the limit unchanged. The ray thus goes on through a trigger or an
    // unwanted layer and can still find what lies behind it.
    if (!c || !inMask(*c, mask_) || (!triggers_ && c->isTrigger())) return m_closestHitFraction;
    RaycastHit hit;
    hit.collider = c;
    hit.rigidbody = c->attachedRigidbody();
    const btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    hit.normal = fromBt(normal.normalized());
    hit.point = fromBt(from_.lerp(to_, r.m_hitFraction));
    // The fraction runs from 0 at the origin to 1 at the end: 0.25 on a ray of length 20 is a
    // distance of 5. This holds for a direction of length 1.
    hit.distance = r.m_hitFraction * length_;
    if (all_) {
      hits.push_back(hit);
      // The limit is never shortened here, or Bullet would drop the hits farther away.
      return m_closestHitFraction;
    }
    if (hits.empty() || r.m_hitFraction < m_closestHitFraction) {
      hits = {hit};
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
    }
    return r.m_hitFraction;
  }

  std::vector<RaycastHit> hits;

 private:
  btVector3 from_, to_;
  float length_;
  std::uint32_t mask_;
  bool triggers_;
  bool all_;
};

}  // namespace

// The const_cast is needed because a const query still brings the simulation up to date with the
// transforms first. Hits arrive in no useful order and are sorted by distance afterwards.
std::vector<RaycastHit> World::raycastAll(const core::Ray& ray, float maxDistance, std::uint32_t layerMask,
                                          bool hitTriggers) const {
  const_cast<World*>(this)->prepare();
  // Written as a negation so that NaN is turned away together with zero and negative distances.
  if (!(maxDistance > 0.0f)) return {};
  const float length = std::isfinite(maxDistance) ? maxDistance : kFarRay;
  const btVector3 from = toBt(ray.origin), to = toBt(ray.origin + ray.direction * length);
  RayCollector collector(from, to, length, layerMask, hitTriggers, true);
  sim_->world.rayTest(from, to, collector);
  std::stable_sort(collector.hits.begin(), collector.hits.end(),
                   [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return collector.hits;
}

bool World::raycast(const core::Ray& ray, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                    bool hitTriggers) const {
  const_cast<World*>(this)->prepare();
  if (!(maxDistance > 0.0f)) return false;
  // An infinite end point cannot be used in the ray's arithmetic, so an endless ray gets a finite
  // length.
  const float length = std::isfinite(maxDistance) ? maxDistance : kFarRay;
  const btVector3 from = toBt(ray.origin), to = toBt(ray.origin + ray.direction * length);
  RayCollector collector(from, to, length, layerMask, hitTriggers, false);
  sim_->world.rayTest(from, to, collector);
  // On a miss `hit` is left as the caller passed it.
  if (collector.hits.empty()) return false;
  hit = collector.hits.front();
  return true;
}

namespace {

// Collects the colliders that meet a probe object. Bullet calls it for each contact point, so one
// collider can arrive several times and is listed once.
class SphereCollector final : public btCollisionWorld::ContactResultCallback {
 public:
  SphereCollector(const btCollisionObject* probe, std::uint32_t mask, bool triggers)
      : probe_(probe), mask_(mask), triggers_(triggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return o && o != probe_ &&
           (o->getUserIndex() == detail::kBodyObject || o->getUserIndex() == detail::kColliderObject);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points that are still slightly apart; only touching or overlapping ones
    // count here.
    if (cp.getDistance() > 0.0f) return 0;
    // Bullet may put the probe on either side, and the child index has to come from the side that
    // is not the probe.
    const bool probeFirst = w0->getCollisionObject() == probe_;
    Collider* c = detail::colliderAt(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                     probeFirst ? index1 : index0);
    if (!c || !inMask(*c, mask_) || (!triggers_ && c->isTrigger())) return 0;
    if (std::find(hits.begin(), hits.end(), c) == hits.end()) hits.push_back(c);
    return 0;
  }

  std::vector<Collider*> hits;

 private:
  const btCollisionObject* probe_;
  std::uint32_t mask_;
  bool triggers_;
};

}  // namespace

std::vector<Collider*> World::overlapSphere(Vector3 center, float radius, std::uint32_t layerMask,
                                            bool hitTriggers) const {
  const_cast<World*>(this)->prepare();
  // A zero or negative radius becomes a tiny sphere, which makes the test close to a point test.
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe lives only for this call and is never added to the world, so other queries and the
  // step do not see it.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  SphereCollector collector(&probe, layerMask, hitTriggers);
  sim_->world.contactTest(&probe, collector);
  std::sort(collector.hits.begin(), collector.hits.end(),
            [](const Collider* x, const Collider* y) { return x->instanceId() < y->instanceId(); });
  return collector.hits;
}

bool World::checkSphere(Vector3 center, float radius, std::uint32_t layerMask, bool hitTriggers) const {
  return !overlapSphere(center, radius, layerMask, hitTriggers).empty();
}

void World::ignoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b || a == b) return;
  const auto key = ordered(a->instanceId(), b->instanceId());
  // Leaves early when the set already says what was asked, which spares the refresh below.
  if (ignore ? !ignored_.insert(key).second : ignored_.erase(key) == 0) return;
  // Bullet judges a pair when it first overlaps: ask again for both.
  for (Collider* c : {a, b}) {
    detail::ColliderState& s = *c->state_;
    // A solid child has no object in the world of its own, so its body's object is refreshed.
    // Doing so drops the old pairs and lets the filter judge again; if the pair was touching, the
    // next step no longer finds it and reports the end.
    btCollisionObject* o = s.child ? s.body->state_->body.get() : (s.objectInWorld ? s.object.get() : nullptr);
    if (o && o->getBroadphaseHandle()) sim_->world.refreshBroadphaseProxy(o);
  }
}

bool World::isIgnored(const Collider* a, const Collider* b) const {
  return a && b && ignored_.contains(ordered(a->instanceId(), b->instanceId()));
}

int World::bodyCount() const {
  int n = 0;
  for (const Rigidbody* b : bodies_) n += b->state_->inWorld ? 1 : 0;
  return n;
}

// Kinematic bodies are left out, so this can be lower than bodyCount even when nothing sleeps.
int World::awakeBodyCount() const {
  int n = 0;
  for (const Rigidbody* b : bodies_) {
    if (b->state_->inWorld && !b->isKinematic() && b->state_->body->isActive()) ++n;
  }
  return n;
}

engine::Module physics3dModule() {
  return {"physics3d", [](const engine::ModuleContext& context) -> std::shared_ptr<void> {
            // The order of the members matters: the world is made first because the pointer events
            // take a reference to it, and it is destroyed last.
            struct Running {
              explicit Running(engine::Engine& engine) : world(engine), pointer(engine, world) {}
              World world;
              PointerEvents pointer;
            };
            return std::make_shared<Running>(context.engine);
          }};
}

}  // namespace tessalo::physics3d
