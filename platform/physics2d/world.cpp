// The world's step, its queries and the bookkeeping that turns Box2D's fixture contacts into one
// enter, stay and exit per pair of colliders.
#include "platform/physics2d/world.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <string>

#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/physics2d/box2d_convert.hpp"
#include "platform/physics2d/collider2d.hpp"
#include "platform/physics2d/constant_force2d.hpp"
#include "platform/physics2d/contact_handler2d.hpp"
#include "platform/physics2d/platform_effector2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"

namespace tessalo::physics2d {

using detail::fromB2;
using detail::toB2;

namespace {

// Components read this through World::current() when they are built, so one made before the world,
// or after it is gone, gets null.
World* gCurrent = nullptr;

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// The cast is unchecked: a fixture's user data must hold a Collider2D pointer or zero, and callers
// test for the zero.
Collider2D* colliderOf(b2Fixture* fixture) {
  return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// The first id fills the high half, so (1, 2) gives 0x0000000100000002 and (2, 1) another key:
// callers must order the ids first. Going through uint32_t keeps a negative second id from
// sign-extending over the first.
std::uint64_t pairKey(int a, int b) {
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

int currentSceneIndex() {
  return engine::SceneManager::activeScene().buildIndex;
}

}  // namespace

// One pair of colliders that touch, `a` the one with the lower instance id. What it reports is
// taken when the first of its fixture contacts began.
struct World::Pair {
  // Handles, because a handler may destroy a collider while its pair still waits to be reported.
  engine::Handle<Collider2D> a;
  engine::Handle<Collider2D> b;
  int touching = 0;  // fixture contacts between the two; an edge collider has one per segment
  bool trigger = false;
  long long since = 0;  // the step in which it began
  std::vector<core::Vector2> contacts;
  core::Vector2 normal;            // from a towards b
  core::Vector2 relativeVelocity;  // a's minus b's
};

// Box2D calls these from inside Step, and EndContact also when a touching body is destroyed or
// disabled between steps. The world is locked during Step, so the callbacks only record and
// dispatchContacts tells the handlers later.
class World::Listener final : public b2ContactListener {
 public:
  explicit Listener(World& world) : world_(world) {}
  void BeginContact(b2Contact* contact) override { world_.beginContact(contact); }
  void EndContact(b2Contact* contact) override { world_.endContact(contact); }
  void PreSolve(b2Contact* contact, const b2Manifold*) override { world_.preSolve(contact); }

 private:
  World& world_;
};

// A second world still steps through its own hook, but components keep joining the first one.
World::World(engine::Engine& engine)
    : engine_(engine),
      world_(std::make_unique<b2World>(toB2(kDefaultGravity))),
      listener_(std::make_unique<Listener>(*this)) {
  world_->SetContactListener(listener_.get());
  if (gCurrent) {
    core::Log::error("[Physics2D]a second physics world was made; the first one stays current");
  } else {
    gCurrent = this;
  }
  // Without this the first step would take the starting scene for a new one and reset the gravity.
  gravityScene_ = currentSceneIndex();
  hook_ = engine_.addStageHook(engine::Stage::PhysicsStep, [this](float seconds) { step(seconds); });
}

// The hook goes first so that no step can reach a dying world, and the listener before Box2D is
// torn down. Detaching nulls the components' world pointers, so their own destructors later leave
// this world alone.
World::~World() {
  engine_.removeStageHook(engine::Stage::PhysicsStep, hook_);
  world_->SetContactListener(nullptr);
  for (Rigidbody2D* b : bodies_) b->detachFromWorld();
  for (Collider2D* c : colliders_) c->detachFromWorld();
  for (ConstantForce2D* f : forces_) f->detachFromWorld();
  if (gCurrent == this) gCurrent = nullptr;
}

World* World::current() {
  return gCurrent;
}

core::Vector2 World::gravity() const {
  return fromB2(world_->GetGravity());
}

// Noting the scene lets a gravity set before a new scene's first step survive that step's reset.
void World::setGravity(core::Vector2 gravity) {
  world_->SetGravity(toB2(gravity));
  gravityScene_ = currentSceneIndex();
  // Box2D does not integrate sleeping bodies, so a resting one would ignore the new gravity until
  // something else woke it.
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) b->SetAwake(b->GetType() != b2_staticBody);
}

void World::resetGravityOnNewScene() {
  const int scene = currentSceneIndex();
  if (scene == gravityScene_) return;
  gravityScene_ = scene;
  world_->SetGravity(toB2(kDefaultGravity));
}

// The list owns nothing: a Rigidbody2D adds itself when built and removes itself when destroyed,
// so step() meets no dead body.
void World::add(Rigidbody2D* body) {
  bodies_.push_back(body);
}
void World::remove(Rigidbody2D* body) {
  std::erase(bodies_, body);
}
void World::add(Collider2D* collider) {
  colliders_.push_back(collider);
}
void World::remove(Collider2D* collider) {
  std::erase(colliders_, collider);
}
void World::add(ConstantForce2D* force) {
  forces_.push_back(force);
}
void World::remove(ConstantForce2D* force) {
  std::erase(forces_, force);
}

// The order matters. Forces come before Step, which uses them up. Bodies take over moved
// transforms before Step and write their poses back after it, and handlers run last, so they see
// objects where the step left them.
void World::step(float seconds) {
  resetGravityOnNewScene();
  // Counted before Step, so a pair beginning in step 7 has since = 7 and gets its first stay in
  // step 8.
  ++steps_;
  // Loops by index re-read the size each time, so a list that grows during a call does not
  // invalidate them.
  for (std::size_t i = 0; i < forces_.size(); ++i) forces_[i]->apply();
  for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->pullFromTransform();
  for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->refresh();
  world_->Step(seconds, kVelocityIterations, kPositionIterations);
  for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->pushToTransform();
  for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->movedWithBody();
  dispatchContacts();
}

namespace {

// Null means the collider acts two-sided. Only the collider's own object is searched, not that of
// its rigidbody.
const PlatformEffector2D* effectorOf(const Collider2D& collider) {
  if (collider.isTrigger()) return nullptr;
  engine::GameObject* object = collider.gameObject();
  if (!object->activeInHierarchy()) return nullptr;
  const auto* effector = object->getComponent<PlatformEffector2D>();
  return effector && effector->enabled() ? effector : nullptr;
}

// True when `platform`'s one-way rule lets the pair pass: the other lies below or beside it, or
// moves upward against it. `normal` points from the platform's fixture towards the other's.
bool passesThrough(const PlatformEffector2D& effector, const b2Body& platformBody,
                   const b2Body& otherBody, core::Vector2 normal, b2Vec2 at) {
  const float angle = platformBody.GetAngle();
  // The body's own y axis in the world: (0, 1) at angle 0, (-1, 0) after a quarter turn
  // anticlockwise.
  const core::Vector2 up{-std::sin(angle), std::cos(angle)};
  // The arc is split evenly about up. The default 180 gives 90 degrees a side and a cosine of 0,
  // so a level side contact passes; an arc of 90 needs a normal within 45 degrees of up, about
  // 0.707 along it.
  const float halfArc = std::clamp(effector.surfaceArc, 0.0f, 360.0f) * 0.5f * 3.14159265f / 180.0f;
  const float alongUp = normal.x * up.x + normal.y * up.y;
  if (alongUp <= std::cos(halfArc) + 1e-3f) return true;  // the rim of the arc passes, so a side does
  // Both velocities are taken at the same point, so spin counts too. A body rising at 1 onto a
  // platform rising at 2 has -1 along up and is carried; the small margin keeps rounding noise
  // from counting as rising.
  const b2Vec2 v = otherBody.GetLinearVelocityFromWorldPoint(at) - platformBody.GetLinearVelocityFromWorldPoint(at);
  return v.x * up.x + v.y * up.y > 1e-3f;
}

}  // namespace

// Box2D enables a contact again at each update, so a passing one must be switched off before every
// solve, not just once.
void World::preSolve(b2Contact* contact) {
  if (passing_.contains(contact)) contact->SetEnabled(false);
}

bool World::judgeOneWay(b2Contact* contact, Collider2D* a, Collider2D* b) {
  b2WorldManifold manifold;
  // GetWorldManifold writes nothing when there are no contact points, as with sensors; the zero
  // keeps the normal defined.
  manifold.normal.SetZero();
  contact->GetWorldManifold(&manifold);
  const core::Vector2 normal = fromB2(manifold.normal);  // from fixture A towards fixture B
  const b2Body& bodyA = *contact->GetFixtureA()->GetBody();
  const b2Body& bodyB = *contact->GetFixtureB()->GetBody();
  const b2Vec2 at = contact->GetManifold()->pointCount > 0 ? manifold.points[0] : bodyA.GetWorldCenter();
  if (const PlatformEffector2D* e = effectorOf(*a); e && passesThrough(*e, bodyA, bodyB, normal, at))
    return true;
  // The normal is turned round so that it again points from the platform to the other; one
  // effector letting the pair pass is enough.
  if (const PlatformEffector2D* e = effectorOf(*b); e && passesThrough(*e, bodyB, bodyA, -normal, at))
    return true;
  return false;
}

void World::beginContact(b2Contact* contact) {
  Collider2D* a = colliderOf(contact->GetFixtureA());
  Collider2D* b = colliderOf(contact->GetFixtureB());
  if (!a || !b || a == b) return;
  // Each fixture contact is judged here once, before any pair exists, so a passing one is never
  // counted or reported.
  if (judgeOneWay(contact, a, b)) {
    passing_.insert(contact);
    return;
  }
  // Box2D's fixture order is arbitrary, so the lower id becomes `a`: ids 7 and 3 are stored as 3
  // and 7. The normal and the bodies below must then be swapped as well.
  const bool flipped = a->instanceId() > b->instanceId();
  if (flipped) std::swap(a, b);
  // A new key yields a null pointer, which marks the first fixture contact of the pair.
  std::shared_ptr<Pair>& pair = pairs_[pairKey(a->instanceId(), b->instanceId())];
  if (!pair) {
    pair = std::make_shared<Pair>();
    pair->a = a;
    pair->b = b;
    // Fixed at the start, so the exit is of the same kind as the enter even if a collider's
    // trigger setting changes meanwhile.
    pair->trigger = a->isTrigger() || b->isTrigger();
    pair->since = steps_;
    b2WorldManifold manifold;
    manifold.normal.SetZero();
    contact->GetWorldManifold(&manifold);
    const int points = contact->GetManifold()->pointCount;
    for (int i = 0; i < points; ++i) pair->contacts.push_back(fromB2(manifold.points[i]));
    pair->normal = flipped ? -fromB2(manifold.normal) : fromB2(manifold.normal);
    const b2Body* bodyA = (flipped ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
    const b2Body* bodyB = (flipped ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
    const b2Vec2 at = points > 0 ? manifold.points[0] : bodyA->GetWorldCenter();
    pair->relativeVelocity =
        fromB2(bodyA->GetLinearVelocityFromWorldPoint(at) - bodyB->GetLinearVelocityFromWorldPoint(at));
    // The queue shares ownership, so the pair outlives its removal from pairs_ until it is
    // reported.
    changes_.push_back({true, pair});
  }
  ++pair->touching;
}

void World::endContact(b2Contact* contact) {
  // Contacts are known by address and Box2D reuses that memory, so a stale entry would let an
  // unrelated later contact pass.
  if (passing_.erase(contact) > 0) return;
  Collider2D* a = colliderOf(contact->GetFixtureA());
  Collider2D* b = colliderOf(contact->GetFixtureB());
  if (!a || !b || a == b) return;
  if (a->instanceId() > b->instanceId()) std::swap(a, b);
  const auto it = pairs_.find(pairKey(a->instanceId(), b->instanceId()));
  if (it == pairs_.end()) return;
  // A box across two segments of an edge collider counts 2; leaving one makes it 1 and reports
  // nothing, leaving the other makes it 0 and queues the exit.
  if (--it->second->touching > 0) return;
  // Queued in order, so a pair that begins and ends within one step still reports enter, then
  // exit.
  changes_.push_back({false, it->second});
  pairs_.erase(it);
}

namespace {

enum class Report { Enter, Stay, Exit };

// Every contact handler of the collider's object, and of its rigidbody's object when that is
// another one; none while the object is inactive.
std::vector<ContactHandler2D*> handlersOf(const Collider2D& collider) {
  std::vector<ContactHandler2D*> out;
  engine::GameObject* object = collider.gameObject();
  if (!object->activeInHierarchy()) return out;
  out = object->getComponents<ContactHandler2D>();
  // A collider on a child object also reports to the body's object; the comparison keeps handlers
  // on a shared object from being told twice.
  if (const Rigidbody2D* body = collider.attachedRigidbody(); body && body->gameObject() != object) {
    for (ContactHandler2D* h : body->gameObject()->getComponents<ContactHandler2D>()) out.push_back(h);
  }
  return out;
}

// An exception from one handler is logged and stopped here, so the other handlers and the rest of
// the step still run.
void guarded(const char* what, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    core::Log::error(std::string("[Physics2D]") + what + " threw: " + e.what());
  } catch (...) {
    core::Log::error(std::string("[Physics2D]") + what + " threw");
  }
}

void tellTrigger(Collider2D& self, Collider2D& other, Report report) {
  // The handlers are looked up afresh for each report, so an object that an earlier handler made
  // inactive hears nothing more.
  for (ContactHandler2D* h : handlersOf(self)) {
    switch (report) {
      case Report::Enter:
        guarded("onTriggerEnter2D", [&] { h->onTriggerEnter2D(other); });
        break;
      case Report::Stay:
        guarded("onTriggerStay2D", [&] { h->onTriggerStay2D(other); });
        break;
      case Report::Exit:
        guarded("onTriggerExit2D", [&] { h->onTriggerExit2D(other); });
        break;
    }
  }
}

void tellCollision(const Collision2D& collision, Report report) {
  for (ContactHandler2D* h : handlersOf(*collision.collider)) {
    switch (report) {
      case Report::Enter:
        guarded("onCollisionEnter2D", [&] { h->onCollisionEnter2D(collision); });
        break;
      case Report::Stay:
        guarded("onCollisionStay2D", [&] { h->onCollisionStay2D(collision); });
        break;
      case Report::Exit:
        guarded("onCollisionExit2D", [&] { h->onCollisionExit2D(collision); });
        break;
    }
  }
}

}  // namespace

void World::dispatchContacts() {
  // Both sides are told, a first; a pair whose collider is gone by now is not reported.
  auto tell = [](const Pair& pair, Report report) {
    Collider2D* a = pair.a.get();
    Collider2D* b = pair.b.get();
    if (!a || !b) return;
    if (pair.trigger) {
      tellTrigger(*a, *b, report);
      // The handlers of `a` may have destroyed either collider, so both handles are asked again
      // before `b` is told.
      if (pair.b.get() && pair.a.get()) tellTrigger(*b, *a, report);
      return;
    }
    Collision2D forA{a, b, b->attachedRigidbody(), pair.contacts, pair.normal, pair.relativeVelocity};
    tellCollision(forA, report);
    if (!pair.a.get() || !pair.b.get()) return;
    // Seen from `b` the signs turn: with `a` at rest and `b` falling on it at 5, `a` gets a
    // relative velocity of (0, 5) and `b` (0, -5).
    Collision2D forB{b, a, a->attachedRigidbody(), pair.contacts, -pair.normal, -pair.relativeVelocity};
    tellCollision(forB, report);
  };
  // Handlers can end contacts, by destroying a body for instance. Such changes go into the emptied
  // queue and are reported after the next step, without disturbing this loop.
  const std::vector<Change> changes = std::move(changes_);
  changes_.clear();
  for (const Change& change : changes) tell(*change.pair, change.began ? Report::Enter : Report::Exit);
  // Copied out because a stay handler may cause pairs_ to lose entries, which would break a loop
  // running over the map itself.
  std::vector<std::shared_ptr<Pair>> staying;
  for (const auto& [key, pair] : pairs_) {
    if (pair->since < steps_) staying.push_back(pair);
  }
  for (const auto& pair : staying) {
    // An earlier handler may have ended this pair, which leaves its count at 0.
    if (pair->touching > 0) tell(*pair, Report::Stay);
  }
}

namespace {

class PointQuery final : public b2QueryCallback {
 public:
  explicit PointQuery(b2Vec2 point) : point_(point) {}
  bool ReportFixture(b2Fixture* fixture) override {
    // The box query only finds candidates. Box2D's line shapes contain no point, so edges are not
    // hit by point queries.
    if (fixture->TestPoint(point_)) {
      Collider2D* c = colliderOf(fixture);
      if (c && std::find(hits.begin(), hits.end(), c) == hits.end()) hits.push_back(c);
    }
    // Returning false would end the query at this fixture.
    return true;
  }
  std::vector<Collider2D*> hits;

 private:
  b2Vec2 point_;
};

class CircleQuery final : public b2QueryCallback {
 public:
  CircleQuery(b2Vec2 center, float radius) {
    circle_.m_p = center;
    circle_.m_radius = radius;
  }
  bool ReportFixture(b2Fixture* fixture) override {
    Collider2D* c = colliderOf(fixture);
    // A collider may have several fixtures but is listed once, and the cheap check spares the
    // overlap test.
    if (!c || std::find(hits.begin(), hits.end(), c) != hits.end()) return true;
    const b2Shape* shape = fixture->GetShape();
    b2Transform identity;
    // The circle's centre is already a world point, so only the fixture's shape needs a transform.
    identity.SetIdentity();
    for (int i = 0; i < shape->GetChildCount(); ++i) {
      if (b2TestOverlap(&circle_, 0, shape, i, identity, fixture->GetBody()->GetTransform())) {
        hits.push_back(c);
        break;
      }
    }
    return true;
  }
  std::vector<Collider2D*> hits;

 private:
  b2CircleShape circle_;
};

// Box2D reports hits in the order of its tree; sorting by id makes the result, and the single hit
// taken from its front, repeatable.
void newestFirst(std::vector<Collider2D*>& hits) {
  std::sort(hits.begin(), hits.end(),
            [](const Collider2D* x, const Collider2D* y) { return x->instanceId() > y->instanceId(); });
}

}  // namespace

std::vector<Collider2D*> World::overlapPointAll(core::Vector2 point) const {
  PointQuery query(toB2(point));
  b2AABB box;
  box.lowerBound = toB2(point) - b2Vec2(b2_linearSlop, b2_linearSlop);
  box.upperBound = toB2(point) + b2Vec2(b2_linearSlop, b2_linearSlop);
  world_->QueryAABB(&query, box);
  newestFirst(query.hits);
  return query.hits;
}

Collider2D* World::overlapPoint(core::Vector2 point) const {
  const std::vector<Collider2D*> hits = overlapPointAll(point);
  return hits.empty() ? nullptr : hits.front();
}

std::vector<Collider2D*> World::overlapCircleAll(core::Vector2 center, float radius) const {
  // A negative radius would put the box's lower corner above its upper one; it is treated as 0, a
  // point.
  radius = std::max(radius, 0.0f);
  CircleQuery query(toB2(center), radius);
  b2AABB box;
  box.lowerBound = toB2(center) - b2Vec2(radius, radius);
  box.upperBound = toB2(center) + b2Vec2(radius, radius);
  world_->QueryAABB(&query, box);
  newestFirst(query.hits);
  return query.hits;
}

Collider2D* World::overlapCircle(core::Vector2 center, float radius) const {
  const std::vector<Collider2D*> hits = overlapCircleAll(center, radius);
  return hits.empty() ? nullptr : hits.front();
}

// Counts disabled bodies too, and the static anchor bodies that distance joints make.
int World::bodyCount() const {
  return world_->GetBodyCount();
}

int World::awakeBodyCount() const {
  int awake = 0;
  for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    // A disabled body can keep its awake flag, so both are checked.
    if (b->GetType() != b2_staticBody && b->IsEnabled() && b->IsAwake()) ++awake;
  }
  return awake;
}

engine::Module physics2dModule() {
  return {"physics2d", [](const engine::ModuleContext& context) -> std::shared_ptr<void> {
            // The shared_ptr<void> still remembers how to destroy a World, so releasing the last
            // copy runs its destructor.
            return std::make_shared<World>(context.engine);
          }};
}

}  // namespace tessalo::physics2d
