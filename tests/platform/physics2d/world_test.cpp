// The 2D physics wrapper on real Box2D, driven by a hand-stepped engine.
#include "platform/physics2d/world.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics2d/box_collider2d.hpp"
#include "platform/physics2d/chain_collider2d.hpp"
#include "platform/physics2d/circle_collider2d.hpp"
#include "platform/physics2d/constant_force2d.hpp"
#include "platform/physics2d/contact_handler2d.hpp"
#include "platform/physics2d/edge_collider2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"

namespace tessalo::physics2d {
namespace {

using core::Vector2;
using core::Vector3;
using engine::GameObject;

// Small scenes are built in code, stepped, and compared with numbers that follow from the setup.
// PhysicsTest supplies the engine, the world and builders for balls, boxes and walls; its steps()
// advances the world alone, while tests that need whole frames, for destroying objects, loading
// scenes or fixed updates, go through the engine. Recorder sits on an object and keeps the
// callbacks in order, so a test can ask how many came, which was first and what a collision
// carried. The last test does without the fixture and gets its world from the module.
constexpr float kStep = 0.02f;

// Writes what it hears as "enter other", "stay other", "exit other".
class Recorder final : public engine::Component, public ContactHandler2D {
 public:
  std::vector<std::string> heard;
  // Filled on collision enters only, so its indexes do not line up with those of heard.
  std::vector<Collision2D> collisions;

  void onCollisionEnter2D(const Collision2D& c) override { note("enter", *c.other, &c); }
  void onCollisionStay2D(const Collision2D& c) override { note("stay", *c.other, nullptr); }
  void onCollisionExit2D(const Collision2D& c) override { note("exit", *c.other, nullptr); }
  void onTriggerEnter2D(Collider2D& other) override { note("trigger enter", other, nullptr); }
  void onTriggerStay2D(Collider2D& other) override { note("trigger stay", other, nullptr); }
  void onTriggerExit2D(Collider2D& other) override { note("trigger exit", other, nullptr); }

  // Searching backwards from position 0 can match only at the start of the text, so "enter" counts
  // collision enters and leaves out "trigger enter".
  int count(const std::string& what) const {
    int n = 0;
    for (const auto& h : heard) n += h.rfind(what, 0) == 0 ? 1 : 0;
    return n;
  }

 private:
  void note(const char* what, Collider2D& other, const Collision2D* c) {
    heard.push_back(std::string(what) + " " + other.gameObject()->name());
    // Stores a copy, so the normal, velocity and contacts of the enter can be read after the
    // stepping is over.
    if (c) collisions.push_back(*c);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // Three sides in one open line: down the left, along the floor at y 0, up the right. There is no
  // lid, so bodies may be dropped in from above.
  GameObject* walls(float halfWidth = 3.0f) {
    GameObject* o = GameObject::create("Walls");
    o->addComponent<EdgeCollider2D>()->setPoints(
        {{-halfWidth, 6}, {-halfWidth, 0}, {halfWidth, 0}, {halfWidth, 6}});
    return o;
  }
  GameObject* ball(const std::string& name, Vector2 at, float radius = 0.25f) {
    GameObject* o = GameObject::create(name);
    o->transform()->setPosition({at.x, at.y, 0});
    o->addComponent<Rigidbody2D>();
    o->addComponent<CircleCollider2D>()->setRadius(radius);
    return o;
  }
  // Has no Rigidbody2D, so gravity leaves it where it is; tests that want a moving box add the
  // body afterwards.
  GameObject* box(const std::string& name, Vector2 at, Vector2 size) {
    GameObject* o = GameObject::create(name);
    o->transform()->setPosition({at.x, at.y, 0});
    o->addComponent<BoxCollider2D>()->setSize(size);
    return o;
  }
  // Runs no engine frame, so an object destroyed by a test is still to be cleared away by an
  // engine.step() call.
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.step(kStep);
  }

  // The order of these two matters: members are destroyed in reverse, so the world goes before the
  // engine it was built on.
  engine::Engine engine;
  World world{engine};
};

TEST_F(PhysicsTest, CirclesDroppedIntoAnEdgeBoxSettleAndSleep) {
  walls();
  std::vector<GameObject*> balls;
  // The balls start clear of the walls: x runs from -2.5 to -2.5 + 0.17 * 29 = 2.43 and the
  // largest radius is 0.29, so the outermost reach is 2.72 against walls at 3. Heights cycle
  // through seven rows from 1.0 to 4.6.
  for (int i = 0; i < 30; ++i) {
    balls.push_back(ball("Ball" + std::to_string(i),
                         {-2.5f + 0.17f * static_cast<float>(i), 1.0f + 0.6f * static_cast<float>(i % 7)},
                         0.2f + 0.01f * static_cast<float>(i % 10)));
  }
  int stepsTaken = 0;
  // The cap of 1500 steps is 30 s of simulated time; without it a pile that keeps jittering would
  // hang the test instead of failing it.
  while (world.awakeBodyCount() > 0 && stepsTaken < 1500) {
    world.step(kStep);
    ++stepsTaken;
  }
  EXPECT_EQ(world.awakeBodyCount(), 0) << "still moving after 30 s";
  for (GameObject* b : balls) {
    auto* body = b->getComponent<Rigidbody2D>();
    EXPECT_TRUE(body->isSleeping());
    const Vector3 p = b->transform()->position();
    EXPECT_GT(p.y, 0.0f) << b->name();
    EXPECT_GT(p.x, -3.0f) << b->name();
    EXPECT_LT(p.x, 3.0f) << b->name();
    // The transform shows where the body came to rest.
    EXPECT_NEAR(p.x, body->position().x, 1e-4f);
    EXPECT_NEAR(p.y, body->position().y, 1e-4f);
  }
}

TEST_F(PhysicsTest, PointTestsFindTheColliderAtAWorldPoint) {
  GameObject* a = ball("A", {0, 0}, 0.5f);
  GameObject* b = ball("B", {2, 0}, 0.5f);
  GameObject* wall = box("Wall", {0, -3}, {4, 1});
  GameObject* over = ball("Over", {2.3f, 0}, 0.5f);  // overlaps B; made later, so it wins
  EXPECT_EQ(world.overlapPoint({0.1f, 0.2f}), a->getComponent<Collider2D>());
  // B covers x 1.5 to 2.5 and Over 1.8 to 2.8, so 1.6 lies in B alone while 2.1 lies in both and
  // shows which one wins.
  EXPECT_EQ(world.overlapPoint({1.6f, 0}), b->getComponent<Collider2D>());
  EXPECT_EQ(world.overlapPoint({2.1f, 0}), over->getComponent<Collider2D>());
  EXPECT_EQ(world.overlapPointAll({2.1f, 0}).size(), 2u);
  // Close to the wall's lower right corner, (2, -3.5), so a shape with a wrong size or offset
  // would be missed.
  EXPECT_EQ(world.overlapPoint({1.9f, -3.4f}), wall->getComponent<Collider2D>());
  EXPECT_EQ(world.overlapPoint({1.0f, 1.0f}), nullptr);
  EXPECT_TRUE(a->getComponent<Collider2D>()->overlapPoint({0.4f, 0}));
  EXPECT_FALSE(a->getComponent<Collider2D>()->overlapPoint({0.6f, 0}));
  // The query circle reaches down to y 0.4 and A up to 0.5: they overlap although the query's
  // centre is outside A.
  EXPECT_EQ(world.overlapCircle({0, 1.2f}, 0.8f), a->getComponent<Collider2D>());
  // A disabled collider is not found.
  a->getComponent<Collider2D>()->setEnabled(false);
  EXPECT_EQ(world.overlapPoint({0.1f, 0.2f}), nullptr);
}

TEST_F(PhysicsTest, ATriggerReportsEnterStayAndExitOnce) {
  world.setGravity({0, -10});
  GameObject* zone = box("Zone", {0, 0}, {4, 1});
  zone->getComponent<Collider2D>()->setTrigger(true);
  auto* zoneEars = zone->addComponent<Recorder>();
  GameObject* falling = ball("Falling", {0, 2}, 0.2f);
  auto* ballEars = falling->addComponent<Recorder>();
  // That is 3 s, long enough for the zone's last event to be the exit.
  steps(150);  // falls through the zone and out of it
  EXPECT_LT(falling->transform()->position().y, -1.0f) << "a trigger does not hold a body up";
  EXPECT_EQ(zoneEars->count("trigger enter"), 1);
  EXPECT_EQ(zoneEars->count("trigger exit"), 1);
  EXPECT_GE(zoneEars->count("trigger stay"), 1);
  EXPECT_EQ(zoneEars->heard.front(), "trigger enter Falling");
  EXPECT_EQ(zoneEars->heard.back(), "trigger exit Falling");
  EXPECT_EQ(ballEars->heard.front(), "trigger enter Zone");
  EXPECT_EQ(ballEars->heard.back(), "trigger exit Zone");
  // A trigger must raise no collision events. The count does not pick up "trigger enter", since it
  // looks at how each text begins.
  EXPECT_EQ(zoneEars->count("enter"), 0);
}

TEST_F(PhysicsTest, CollisionsReportRelativeVelocityAndNormalFromEachSide) {
  world.setGravity({0, -10});
  GameObject* platform = box("Platform", {0, 0}, {4, 0.5f});
  auto* platformEars = platform->addComponent<Recorder>();
  GameObject* falling = ball("Falling", {0, 2}, 0.25f);
  auto* ballEars = falling->addComponent<Recorder>();
  steps(100);
  ASSERT_EQ(platformEars->count("enter"), 1);
  ASSERT_EQ(ballEars->count("enter"), 1);
  EXPECT_GE(platformEars->count("stay"), 1);  // it rests there
  EXPECT_EQ(platformEars->count("exit"), 0);
  const Collision2D& forPlatform = platformEars->collisions.front();
  const Collision2D& forBall = ballEars->collisions.front();
  EXPECT_EQ(forPlatform.other, falling->getComponent<Collider2D>());
  EXPECT_EQ(forPlatform.otherRigidbody, falling->getComponent<Rigidbody2D>());
  // The platform is a bare collider, so the ball is told of no body on the other side.
  EXPECT_EQ(forBall.otherRigidbody, nullptr);
  // The sign is the listener's own velocity minus the other's. The ball falls 1.5 units to touch,
  // reaching about 5.5 downward, so the platform sees about 0 - (-5.5) = 5.5 and the ball about
  // -5.5.
  EXPECT_GT(forPlatform.relativeVelocity.y, 1.0f) << "a body landing from above";
  EXPECT_LT(forBall.relativeVelocity.y, -1.0f);
  EXPECT_NEAR(forPlatform.normal.y, 1.0f, 1e-3f);  // from the platform towards the ball
  EXPECT_NEAR(forBall.normal.y, -1.0f, 1e-3f);
  ASSERT_FALSE(forPlatform.contacts.empty());
  // The contact lies on the platform's top face, half of its 0.5 height above y 0.
  EXPECT_NEAR(forPlatform.contacts.front().y, 0.25f, 0.05f);
  // Lifting the ball away ends the contact.
  falling->getComponent<Rigidbody2D>()->setPosition({0, 5});
  // The exit is found by the step, not by setPosition itself, so the counts are read after one.
  steps(1);
  EXPECT_EQ(platformEars->count("exit"), 1);
  EXPECT_EQ(ballEars->count("exit"), 1);
}

TEST_F(PhysicsTest, ACollidersShapeFollowsItsObjectsWorldScale) {
  GameObject* parent = GameObject::create("Board");
  parent->transform()->setLocalScale({2, 2, 1});
  GameObject* b = ball("Bubble", {0, 0}, 0.5f);
  // With false the ball keeps its local scale of 1 and takes on the board's, for a world scale of
  // 2.
  b->transform()->setParent(parent->transform(), false);
  // No gravity, so the ball stays at the origin and the point queries measure its size alone.
  b->getComponent<Rigidbody2D>()->setGravityScale(0);
  steps(1);
  auto* collider = b->getComponent<Collider2D>();
  EXPECT_TRUE(world.overlapPoint({0.9f, 0}) == collider) << "radius 0.5 at world scale 2";
  EXPECT_NEAR(collider->bounds().width, 2.0f, 1e-3f);
  // 2 * 0.25 = 0.5, so the radius becomes 0.5 * 0.5 = 0.25: the point at 0.9 falls outside and the
  // one at 0.2 stays inside.
  b->transform()->setLocalScale({0.25f, 0.25f, 1});  // world scale 0.5
  steps(1);
  EXPECT_EQ(world.overlapPoint({0.9f, 0}), nullptr);
  EXPECT_TRUE(world.overlapPoint({0.2f, 0}) == collider);
  EXPECT_NEAR(collider->bounds().width, 0.5f, 1e-3f);
  // Mass stays what was set, whatever the size.
  EXPECT_FLOAT_EQ(b->getComponent<Rigidbody2D>()->mass(), 1.0f);
}

// The same four points as an open edge and as a closed chain: only the chain has the side from
// the last point back to the first, which a ball pulled that way rests against.
TEST_F(PhysicsTest, AChainClosesItsLoopAndAnEdgeDoesNot) {
  // Gravity pulls to the left, towards the side that only the closed loop has.
  world.setGravity({-10, 0});
  const std::vector<Vector2> square{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  GameObject* open = GameObject::create("Open");
  open->transform()->setPosition({0, 0, 0});
  open->addComponent<EdgeCollider2D>()->setPoints(square);
  GameObject* closed = GameObject::create("Closed");
  closed->transform()->setPosition({0, 5, 0});
  closed->addComponent<ChainCollider2D>()->setPoints(square);
  GameObject* escapes = ball("Escapes", {0, 0}, 0.2f);
  GameObject* stays = ball("Stays", {0, 5}, 0.2f);
  steps(100);
  EXPECT_LT(escapes->transform()->position().x, -2.0f);
  // The closing side is at x -1 and the ball's radius is 0.2, so its centre stops at -0.8.
  EXPECT_NEAR(stays->transform()->position().x, -0.8f, 0.02f);
}

// A fine outline (one point per degree, as a capsule outline is drawn) at a small world scale:
// its segments are shorter than Box2D can handle one by one, yet a ball inside stays inside.
TEST_F(PhysicsTest, AFineOutlineAtASmallScaleHasNoGaps) {
  world.setGravity({0, -10});
  GameObject* ring = GameObject::create("Ring");
  // The unit circle shrinks to radius 0.1, which leaves segments of about 2 * pi * 0.1 / 360 =
  // 0.0017 units.
  ring->transform()->setLocalScale({0.1f, 0.1f, 1});
  std::vector<Vector2> points;
  // Runs to 360 inclusive, 361 points, so the last falls on the first again; an edge does not
  // close itself and would otherwise have a gap of one degree.
  for (int i = 0; i <= 360; ++i) {
    const float a = static_cast<float>(i) * core::kDeg2Rad;
    points.push_back({std::cos(a), std::sin(a)});
  }
  ring->addComponent<EdgeCollider2D>()->setPoints(points);
  GameObject* b = ball("Ball", {0, 0}, 0.02f);
  steps(100);
  EXPECT_GT(b->transform()->position().y, -0.1f);
  // The ring's bottom is at -0.1 and the ball's radius is 0.02, so it should rest near -0.08,
  // between the two bounds.
  EXPECT_LT(b->transform()->position().y, -0.05f) << "resting on the bottom of the ring";
}

// Canvas units meet world units only through the world scale: a bubble 200 canvas units across
// under a canvas of 1/192 is about one world unit across and falls at the world's gravity.
TEST_F(PhysicsTest, SizesInCanvasUnitsReachTheSimulationThroughTheWorldScale) {
  world.setGravity({0, -10});
  GameObject* canvas = GameObject::create("Canvas");
  canvas->transform()->setLocalScale({1.0f / 192.0f, 1.0f / 192.0f, 1});
  GameObject* bubble = GameObject::create("Bubble", canvas);
  bubble->addComponent<Rigidbody2D>();
  bubble->addComponent<CircleCollider2D>()->setRadius(100);
  steps(1);
  EXPECT_NEAR(bubble->getComponent<Collider2D>()->bounds().width, 200.0f / 192.0f, 1e-4f);
  // With the step above this makes 50 steps, 1 s, in which gravity of 10 carries a body 0.5 * 10 *
  // 1 = 5 units down.
  steps(49);
  EXPECT_NEAR(bubble->transform()->position().y, -5.0f, 0.15f);
  // The same fall in the parent's units: -5 * 192 = -960. The tolerance of 30 is about 0.16 world
  // units, close to the one used above.
  EXPECT_NEAR(bubble->transform()->localPosition().y, -5.0f * 192.0f, 30.0f);
}

TEST_F(PhysicsTest, AColliderOnAChildIsAShapeOfItsParentsBody) {
  GameObject* body = GameObject::create("Body");
  auto* rb = body->addComponent<Rigidbody2D>();
  rb->setGravityScale(0);
  GameObject* arm = GameObject::create("Arm", body);
  arm->transform()->setLocalPosition({1, 0, 0});
  auto* circle = arm->addComponent<CircleCollider2D>();
  circle->setRadius(0.25f);
  // The arm has no body of its own, so the collider attaches to the one on its parent.
  EXPECT_EQ(circle->attachedRigidbody(), rb);
  EXPECT_EQ(world.overlapPoint({1, 0}), circle);
  // A body added after its collider takes the collider over at once.
  GameObject* late = box("Late", {5, 5}, {1, 1});
  auto* lateBody = late->addComponent<Rigidbody2D>();
  EXPECT_EQ(late->getComponent<Collider2D>()->attachedRigidbody(), lateBody);
  lateBody->setGravityScale(0);
  // A quarter turn about the body's origin carries the arm from (1, 0) to (0, 1). Both the shape
  // and the child's transform must follow after the step.
  rb->setRotation(90);
  steps(1);
  EXPECT_EQ(world.overlapPoint({0, 1}), circle);
  EXPECT_NEAR(arm->transform()->position().y, 1.0f, 1e-4f);
}

TEST_F(PhysicsTest, MaterialsSetBounceAndFriction) {
  world.setGravity({0, -10});
  GameObject* floor = box("Floor", {0, 0}, {40, 0.5f});
  struct Case {
    const char* name;
    PhysicsMaterial2D material;
    bool bounces;
    bool slides;
  };
  const Case cases[] = {
      {"dead and rough", {1.0f, 0.0f}, false, false},
      {"bouncy", {1.0f, 0.9f}, true, false},
      {"slippery", {0.0f, 0.0f}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Floor and block get the same material, so the outcome does not hang on how two different
    // materials are combined.
    floor->getComponent<Collider2D>()->setMaterial(c.material);
    GameObject* b = box("Block", {0, 2}, {0.5f, 0.5f});
    b->getComponent<Collider2D>()->setMaterial(c.material);
    auto* rb = b->addComponent<Rigidbody2D>();
    float highestAfterLanding = 0.0f;
    bool landed = false;
    for (int i = 0; i < 100; ++i) {
      world.step(kStep);
      // The first upward velocity marks the bounce. Heights before it are left out, since the
      // block starts at 2 and would pass the height check without bouncing.
      if (rb->velocity().y > 0.0f) landed = true;
      if (landed) highestAfterLanding = std::max(highestAfterLanding, b->transform()->position().y);
    }
    // A resting block has its centre at 0.25 + 0.25 = 0.5. A bounce of 0.9 returns about 0.81 of
    // the 1.5 unit drop, peaking near 1.7, so 1.0 separates the two.
    EXPECT_EQ(highestAfterLanding > 1.0f, c.bounces);
    // Only the sideways speed is replaced; the vertical one is kept so the push does not disturb a
    // bounce. With friction 1 under gravity 10 a resting block loses 5 units/s in about half a
    // second.
    rb->setVelocity({5, rb->velocity().y});
    steps(50);
    EXPECT_EQ(rb->velocity().x > 4.0f, c.slides);
    GameObject::destroy(b);
    // A frame of zero length completes the destroy, so the next block does not start inside the
    // pile of an old one.
    engine.step(0.0);
  }
}

TEST_F(PhysicsTest, TheBodysObjectHearsAboutTheCollidersOfItsChildren) {
  world.setGravity({0, -10});
  box("Floor", {0, 0}, {10, 0.5f});
  GameObject* body = GameObject::create("Body");
  body->transform()->setPosition({0, 2, 0});
  body->addComponent<Rigidbody2D>();
  auto* ears = body->addComponent<Recorder>();
  GameObject* foot = GameObject::create("Foot", body);
  foot->transform()->setLocalPosition({0, -0.5f, 0});
  foot->addComponent<CircleCollider2D>()->setRadius(0.2f);
  auto* footEars = foot->addComponent<Recorder>();
  steps(100);
  // One landing is heard twice: by the object that holds the body and by the child that holds the
  // collider. Each of them gets a single enter.
  EXPECT_EQ(ears->count("enter"), 1);
  EXPECT_EQ(footEars->count("enter"), 1);
  ASSERT_FALSE(ears->collisions.empty());
  // The body's object is told which of its colliders touched, here the foot's and not one of its
  // own.
  EXPECT_EQ(ears->collisions.front().collider, foot->getComponent<Collider2D>());
}

TEST_F(PhysicsTest, BodiesDriveTheirTransformsAndFollowTransformsMovedByCode) {
  world.setGravity({0, -10});
  GameObject* b = ball("Falling", {1, 10});
  auto* rb = b->getComponent<Rigidbody2D>();
  steps(50);  // 1 s of free fall: about 5 units down
  EXPECT_NEAR(b->transform()->position().y, 5.0f, 0.15f);
  EXPECT_NEAR(rb->velocity().y, -10.0f, 0.05f);
  EXPECT_FLOAT_EQ(b->transform()->position().y, rb->position().y);
  // Code moves the object: the body is taken there before the next step.
  b->transform()->setPosition({-4, 20, 0});
  steps(1);
  EXPECT_NEAR(rb->position().x, -4.0f, 1e-4f);
  // The fall speed of about 10 outlives the move, so the step already takes the body some 10 *
  // 0.02 = 0.2 below 20; the tolerance covers that.
  EXPECT_NEAR(rb->position().y, 20.0f, 0.3f);
  // A kinematic body moves by its velocity only.
  GameObject* k = ball("Kinematic", {0, 0});
  auto* krb = k->getComponent<Rigidbody2D>();
  krb->setBodyType(BodyType::Kinematic);
  krb->setVelocity({2, 0});
  krb->setAngularVelocity(90);
  // One second: 2 units sideways and a turn of 90 degrees, with y unchanged although gravity is
  // on.
  steps(50);
  EXPECT_NEAR(k->transform()->position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(k->transform()->position().y, 0.0f, 1e-4f);
  EXPECT_NEAR(k->transform()->eulerAngles().z, 90.0f, 0.05f);
}

TEST_F(PhysicsTest, ForcesMassDampingAndFrozenRotation) {
  struct Case {
    const char* name;
    float mass;
    ForceMode2D mode;
    // Speed is force / mass * time: 1 / 2 * 1 = 0.5 for the second row. An impulse ignores the
    // step's length, so 50 of them on 2 kg add 50 * 1 / 2 = 25.
    float expectedSpeed;  // after 1 s of pushing with (1, 0) per step
  };
  const Case cases[] = {
      {"force on 1 kg", 1.0f, ForceMode2D::Force, 1.0f},
      {"force on 2 kg", 2.0f, ForceMode2D::Force, 0.5f},
      {"impulse every step on 2 kg", 2.0f, ForceMode2D::Impulse, 25.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* b = ball(c.name, {0, 0}, 0.3f);
    auto* rb = b->getComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    rb->setMass(c.mass);
    for (int i = 0; i < 50; ++i) {
      // A force acts for one step, so it has to be added again before each.
      rb->addForce({1, 0}, c.mode);
      world.step(kStep);
    }
    EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-3f);
    GameObject::destroy(b);
    engine.step(0.0);
  }
  // The constant-force component pushes on every step.
  GameObject* pushed = ball("Pushed", {0, 0}, 0.3f);
  auto* rb = pushed->getComponent<Rigidbody2D>();
  rb->setGravityScale(0);
  pushed->addComponent<ConstantForce2D>()->setForce({0, 2});
  steps(50);
  // A force of 2 on the default mass of 1 for 1 s gives a speed of 2.
  EXPECT_NEAR(rb->velocity().y, 2.0f, 1e-3f);
  // Damping slows it; a frozen body does not turn under torque.
  rb->setLinearDamping(5);
  // The steady push is switched off first; against it, damping of 5 would settle near 2 / 5 = 0.4
  // instead of going below 0.1.
  pushed->getComponent<ConstantForce2D>()->setForce({0, 0});
  steps(50);
  EXPECT_LT(rb->velocity().y, 0.1f);
  rb->setFreezeRotation(true);
  rb->addTorque(10);
  steps(5);
  // Exact zero, not a small value: the torque must have no effect at all on a frozen body.
  EXPECT_EQ(rb->angularVelocity(), 0.0f);
}

// A NaN (from a division by a zero size in game code) would spread through Box2D to every body
// it touches; the wrapper refuses it and the simulation goes on.
TEST_F(PhysicsTest, ValuesThatAreNotFiniteAreRefused) {
  world.setGravity({0, -10});
  box("Floor", {0, 0}, {10, 0.5f});
  GameObject* a = ball("A", {0, 1});
  GameObject* b = ball("B", {0.3f, 1.6f});
  auto* rb = a->getComponent<Rigidbody2D>();
  const float nan = std::nanf("");
  rb->addForce({nan, 0});
  rb->setVelocity({0, nan});
  rb->setPosition({nan, 1});
  a->addComponent<ConstantForce2D>()->setForce({0, nan});
  // This one goes in through the transform instead of the body, the other way a position reaches
  // the simulation.
  b->transform()->setPosition({nan, nan, 0});
  steps(100);
  for (GameObject* o : {a, b}) {
    const Vector2 p = o->getComponent<Rigidbody2D>()->position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << o->name();
  }
  // The floor's top at 0.25 plus A's radius of 0.25. Reaching it shows that the refused values
  // left A's old position and motion usable.
  EXPECT_NEAR(rb->position().y, 0.5f, 0.05f) << "A came to rest on the floor";
}

TEST_F(PhysicsTest, AnInactiveObjectLeavesTheSimulationAndComesBackWithItsVelocity) {
  world.setGravity({0, 0});
  GameObject* b = ball("Ball", {0, 0});
  auto* rb = b->getComponent<Rigidbody2D>();
  rb->setVelocity({1, 0});
  steps(10);
  b->setActive(false);
  steps(50);
  // Ten steps of 0.02 at speed 1 give 0.2, and the 50 steps spent inactive add nothing.
  EXPECT_NEAR(b->transform()->position().x, 0.2f, 1e-3f);
  EXPECT_EQ(world.overlapPoint({0.2f, 0}), nullptr);
  b->setActive(true);
  steps(10);
  // Ten more steps add another 0.2, which needs the old velocity, since nothing sets it again.
  EXPECT_NEAR(b->transform()->position().x, 0.4f, 1e-3f);
}

TEST_F(PhysicsTest, TheWorldStepsInThePhysicsStageAfterFixedUpdates) {
  class Pusher final : public engine::Component {
   protected:
    void fixedUpdate() override { getComponent<Rigidbody2D>()->setVelocity({1, 0}); }
  };
  GameObject* b = ball("Ball", {0, 0});
  b->getComponent<Rigidbody2D>()->setGravityScale(0);
  b->addComponent<Pusher>();
  // No world.step() here: the engine's own frames must run the fixed update and the world. The
  // tolerance below is a little over one step's travel of 0.02.
  engine.runFor(1.0, 0.02);
  // 50 fixed steps, each moving 0.02 at the speed set just before it.
  EXPECT_NEAR(b->transform()->position().x, 1.0f, 0.025f);
}

TEST_F(PhysicsTest, GravityBelongsToTheScene) {
  engine::SceneManager::registerScene("Up", [] {});
  engine::SceneManager::registerScene("Plain", [] {});
  engine::SceneManager::loadScene("Up");
  // A requested scene is loaded during the next frame, so gravity is set after it; loading puts
  // the default back, as the second load shows.
  engine.step(0.02);
  world.setGravity({0, 10});
  engine.step(0.02);
  EXPECT_EQ(world.gravity().y, 10.0f);
  engine::SceneManager::loadScene("Plain");
  engine.step(0.02);
  EXPECT_EQ(world.gravity().y, World::kDefaultGravity.y);
}

TEST_F(PhysicsTest, DestroyingAnObjectInAContactHandlerIsSafe) {
  class Popper final : public engine::Component, public ContactHandler2D {
   public:
    // Runs while the world is reporting contacts, so the destroy must not pull the body out from
    // under that work.
    void onCollisionEnter2D(const Collision2D& c) override { GameObject::destroy(c.other->gameObject()); }
  };
  world.setGravity({0, -10});
  GameObject* floor = box("Floor", {0, 0}, {10, 0.5f});
  floor->addComponent<Popper>();
  // Handles can be asked whether the object is still alive; a plain pointer could not be used once
  // it is gone.
  engine::Handle<GameObject> a = ball("A", {0, 1});
  engine::Handle<GameObject> b = ball("B", {0.1f, 1.6f});
  engine.runFor(2.0, 0.02);
  EXPECT_FALSE(a.alive());
  EXPECT_FALSE(b.alive());
  EXPECT_EQ(world.bodyCount(), 1);  // the floor's own static body
}

// Needs a start with no current world, so it does not use the fixture, which builds one.
TEST(Physics2DModule, TheRunnersModuleIsTheEnginesWorldUntilItEnds) {
  engine::Engine engine;
  ASSERT_EQ(World::current(), nullptr);
  const engine::Module module = physics2dModule();
  EXPECT_EQ(module.name, "physics2d");
  // The returned pointer keeps the module running; resetting it below is what ends the world.
  std::shared_ptr<void> running = module.start(engine::ModuleContext{engine, true});
  ASSERT_NE(World::current(), nullptr);
  auto* ball = engine::GameObject::create("Ball");
  ball->addComponent<Rigidbody2D>();
  ball->addComponent<CircleCollider2D>()->setRadius(0.5f);
  engine.runFor(0.5);
  EXPECT_LT(ball->transform()->position().y, -0.5f) << "the module's world steps in the engine's frames";
  running.reset();
  EXPECT_EQ(World::current(), nullptr);
  // The ball and its components outlive the world, so the later frames run over a body whose world
  // is gone and must leave it in place.
  const float resting = ball->transform()->position().y;
  engine.runFor(0.2);
  EXPECT_EQ(ball->transform()->position().y, resting) << "no world steps once the module ended";
}

}  // namespace
}  // namespace tessalo::physics2d
