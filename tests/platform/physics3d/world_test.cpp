// The 3D physics wrapper on real Bullet, driven by a hand-stepped world.
#include "platform/physics3d/world.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics3d/character_controller.hpp"
#include "platform/physics3d/colliders.hpp"
#include "platform/physics3d/contact_handler.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/render/mesh.hpp"

namespace tessalo::physics3d {
namespace {

using core::Vector3;
using engine::GameObject;

// Fifty steps make one simulated second, so steps(100) is two seconds.
constexpr float kStep = 0.02f;

// Writes what it hears as "enter Other", "exit Other", "trigger enter Other"...
class Recorder final : public engine::Component, public ContactHandler {
 public:
  // Each entry starts with the name of the hearing object, so comparing the whole list checks the
  // receiver, the order and that nothing else was heard.
  std::vector<std::string> heard;
  // Only enters are kept here. The copies hold pointers to colliders and bodies, so tests read
  // them before destroying those objects.
  std::vector<Collision> collisions;
  void onCollisionEnter(const Collision& c) override {
    heard.push_back(name() + " enter " + c.other->gameObject()->name());
    collisions.push_back(c);
  }
  void onCollisionExit(const Collision& c) override { heard.push_back(name() + " exit " + c.other->gameObject()->name()); }
  void onTriggerEnter(Collider& o) override { heard.push_back(name() + " trigger enter " + o.gameObject()->name()); }
  void onTriggerExit(Collider& o) override { heard.push_back(name() + " trigger exit " + o.gameObject()->name()); }
};

// Every test gets its own engine and world. ball() makes a body that falls, while ground() and
// box() add no Rigidbody and so stay static unless the test adds one.
class Physics3DTest : public ::testing::Test {
 protected:
  GameObject* ground() {
    GameObject* o = GameObject::create("Ground");
    o->addComponent<PlaneCollider>()->setSize({40, 40});
    return o;
  }
  GameObject* ball(const std::string& name, Vector3 at, float radius = 0.5f) {
    GameObject* o = GameObject::create(name);
    o->transform()->setPosition(at);
    o->addComponent<Rigidbody>();
    o->addComponent<SphereCollider>()->setRadius(radius);
    return o;
  }
  GameObject* box(const std::string& name, Vector3 at, Vector3 size) {
    GameObject* o = GameObject::create(name);
    o->transform()->setPosition(at);
    o->addComponent<BoxCollider>()->setSize(size);
    return o;
  }
  // This steps the world directly and leaves the engine alone. A test that also needs the engine's
  // step calls it itself.
  void steps(int n) {
    for (int i = 0; i < n; ++i) world.step(kStep);
  }

  // The engine is declared before the world because members are built in this order and destroyed
  // in reverse: the world takes a reference to the engine.
  engine::Engine engine;
  World world{engine};
};

TEST_F(Physics3DTest, ASphereDroppedOnAPlaneSettlesOnItAndSleeps) {
  ground();
  GameObject* b = ball("Ball", {0.3f, 5, -0.2f});
  // Eight seconds leave long enough after the landing for the ball to come to rest and go to
  // sleep.
  steps(400);
  const Vector3 p = b->transform()->position();
  // The plane lies at y = 0, so the centre rests one radius, 0.5, above it.
  EXPECT_NEAR(p.y, 0.5f, 0.03f);
  EXPECT_NEAR(p.x, 0.3f, 1e-3f);
  EXPECT_NEAR(p.z, -0.2f, 1e-3f);
  EXPECT_TRUE(b->getComponent<Rigidbody>()->isSleeping());
  EXPECT_EQ(world.awakeBodyCount(), 0);
}

TEST_F(Physics3DTest, ABallFallingThroughATriggerHearsOneEnterAndOneExitAndFallsOn) {
  // The gate spans y from 1.75 to 2.25. With its radius of 0.25 the ball overlaps it while its
  // centre goes from 2.5 down to 1.5, then leaves at the bottom.
  GameObject* gate = box("Gate", {0, 2, 0}, {4, 0.5f, 4});
  gate->getComponent<Collider>()->setTrigger(true);
  auto* gateEar = gate->addComponent<Recorder>();
  GameObject* b = ball("Ball", {0, 5, 0}, 0.25f);
  auto* ballEar = b->addComponent<Recorder>();
  steps(100);
  EXPECT_LT(b->transform()->position().y, 0.0f) << "a trigger holds nothing up";
  // Within a pair the collider made first hears first.
  EXPECT_EQ(gateEar->heard, (std::vector<std::string>{"Gate trigger enter Ball", "Gate trigger exit Ball"}));
  EXPECT_EQ(ballEar->heard, (std::vector<std::string>{"Ball trigger enter Gate", "Ball trigger exit Gate"}));
}

TEST_F(Physics3DTest, ACollisionTellsBothSidesWithOpposedNormalsInCreationOrder) {
  ground();
  GameObject* a = ball("A", {0, 2, 0});
  std::vector<std::string> order;
  auto* ear = a->addComponent<Recorder>();
  auto* groundEar = GameObject::find("Ground")->addComponent<Recorder>();
  steps(100);
  // The ball rests on the ground for many of these steps, yet a lasting contact counts as one
  // enter. ASSERT is used because the lines below index element 0.
  ASSERT_EQ(groundEar->collisions.size(), 1u);
  ASSERT_EQ(ear->collisions.size(), 1u);
  // From the receiver towards the other: the ball's normal points down into the ground.
  EXPECT_NEAR(ear->collisions[0].normal.y, -1.0f, 1e-3f);
  EXPECT_NEAR(groundEar->collisions[0].normal.y, 1.0f, 1e-3f);
  // The velocity is the one of the approach. Read after the contact was resolved, it would be
  // close to zero.
  EXPECT_LT(ear->collisions[0].relativeVelocity.y, -1.0f) << "the ball came down on the ground";
  // The ground has a collider but no Rigidbody, so a handler must expect null here.
  EXPECT_EQ(ear->collisions[0].otherRigidbody, nullptr);
  EXPECT_EQ(groundEar->collisions[0].otherRigidbody, a->getComponent<Rigidbody>());
  // Destroying the ball ends the pair for the ground alone... a solid pair's end needs both.
  GameObject::destroy(a);
  // A step of zero seconds lets the engine act on the destroy without time passing. The world step
  // after it brings the pair count up to date.
  engine.step(0.0);
  steps(1);
  EXPECT_EQ(world.contactPairCount(), 0u);
}

TEST_F(Physics3DTest, ARayFindsTheNearestColliderOfItsMaskWithinRange) {
  // The unit boxes have their front faces half a unit before their centres: Near at 4.5, Middle at
  // 9.5, Unseen at 14.5 and Far at 19.5. Middle keeps layer 0.
  box("Near", {0, 0, 5}, {1, 1, 1})->setLayer(8);
  box("Middle", {0, 0, 10}, {1, 1, 1});
  box("Far", {0, 0, 20}, {1, 1, 1})->setLayer(9);
  box("Unseen", {0, 0, 15}, {1, 1, 1})->setLayer(2);  // "Ignore Raycast"
  const core::Ray ray({0, 0, 0}, {0, 0, 1});
  struct Case {
    std::uint32_t mask;
    float range;
    const char* expected;
  };
  // Bit n of a mask selects layer n. Range 19 stops short of Far's face at 19.5, and range 4 short
  // of Near's at 4.5. Layer 2 can still be hit when its bit is asked for.
  const Case cases[] = {
      {Layers::kDefaultQuery, 100, "Near"}, {1u << 0, 100, "Middle"},      {1u << 9, 100, "Far"},
      {1u << 9, 19, nullptr},               {Layers::kDefaultQuery, 4, nullptr}, {1u << 2, 100, "Unseen"},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    const bool found = world.raycast(ray, hit, c.range, c.mask);
    // A null name stands for an expected miss, in which case the hit is not looked at.
    if (!c.expected) {
      EXPECT_FALSE(found) << c.mask << " " << c.range;
      continue;
    }
    ASSERT_TRUE(found) << c.expected;
    EXPECT_EQ(hit.collider->gameObject()->name(), c.expected);
  }
  RaycastHit hit;
  ASSERT_TRUE(world.raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  // The hits come back sorted by distance: Unseen was made last but is third, at 14.5.
  const std::vector<RaycastHit> all = world.raycastAll(ray, 100, Layers::kAll);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[2].collider->gameObject()->name(), "Unseen");
  // Against one collider only, whatever lies in front of it.
  Collider* far = GameObject::find("Far")->getComponent<Collider>();
  // Near, Middle and Unseen all stand before Far on this ray and are passed over.
  ASSERT_TRUE(far->raycast(ray, hit, 100));
  EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
  EXPECT_FALSE(far->raycast(ray, hit, 10));
  // Layer names.
  EXPECT_TRUE(Layers::define(8, "Shootable"));
  EXPECT_EQ(Layers::nameToLayer("Shootable"), 8);
  // A name that is not defined adds no bit, so the result is 256 + 1. The second define below
  // fails because the name already belongs to layer 8.
  EXPECT_EQ(Layers::mask({"Shootable", "Default", "nothing"}), (1u << 8) | 1u);
  EXPECT_FALSE(Layers::define(9, "Shootable"));
  ASSERT_TRUE(world.raycast(ray, hit, 100, Layers::mask({"Default"})));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Middle");
  // The names are reached through static calls and not through the world, so they are cleared here
  // to keep them out of other tests.
  Layers::reset();
  EXPECT_EQ(Layers::nameToLayer("Shootable"), -1);
}

TEST_F(Physics3DTest, AnExplosionPushesBodiesOutwardFallingOffWithDistance) {
  // Without gravity the blast is the sole source of speed, which lets the body out of reach be
  // compared with exactly zero.
  world.setGravity({0, 0, 0});
  GameObject* nearBall = ball("Near", {1, 0, 0});
  GameObject* farBall = ball("Far", {0, 0, -3});
  GameObject* outside = ball("Outside", {0, 6, 0});
  steps(1);
  for (GameObject* o : {nearBall, farBall, outside}) o->getComponent<Rigidbody>()->addExplosionForce(100, {0, 0, 0}, 5, 0, ForceMode::Impulse);
  steps(1);
  const Vector3 vn = nearBall->getComponent<Rigidbody>()->velocity();
  const Vector3 vf = farBall->getComponent<Rigidbody>()->velocity();
  EXPECT_NEAR(vn.x, 80.0f, 0.5f);  // 100 x (1 - 1/5), mass 1
  // Far is 3 from the centre: 100 x (1 - 3/5) = 40, directed along -z because the ball lies on
  // that side. Outside, at 6, is beyond the radius of 5.
  EXPECT_NEAR(vf.z, -40.0f, 0.5f);
  EXPECT_EQ(outside->getComponent<Rigidbody>()->velocity(), Vector3{});
  EXPECT_GT(nearBall->transform()->position().x, 1.0f);
}

TEST_F(Physics3DTest, OverlapSphereAndIgnoredPairs) {
  ground();
  GameObject* a = box("A", {1, 0.5f, 0}, {1, 1, 1});
  GameObject* b = ball("B", {3, 0.5f, 0});
  std::vector<std::string> names;
  steps(1);
  // The nearest point of A is (1.5, 1, 0), about 0.54 from the centre. B's centre is about 1.22
  // away, less its radius 0.72. Both are under 0.8, while the ground is 1.2 below and stays out.
  for (Collider* c : world.overlapSphere({2, 1.2f, 0}, 0.8f)) names.push_back(c->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(world.checkSphere({0, 5, 0}, 1.0f));
  // A ball kept apart from the ground falls through it.
  world.ignoreCollision(b->getComponent<Collider>(), GameObject::find("Ground")->getComponent<Collider>());
  steps(60);
  EXPECT_LT(b->transform()->position().y, -1.0f);
  EXPECT_NEAR(a->transform()->position().y, 0.5f, 1e-4f) << "a static box stays";
}

TEST_F(Physics3DTest, AKinematicBodyFollowsMovePositionAndPushesADynamicOne) {
  ground();
  GameObject* pusher = box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
  auto* body = pusher->addComponent<Rigidbody>();
  // A kinematic body is placed by code and not by forces, so it neither falls nor is slowed by the
  // ball it pushes.
  body->setKinematic(true);
  GameObject* target = ball("Target", {0, 0.5f, 0});
  for (int i = 0; i < 60; ++i) {
    // The target is given before each step and moves 0.05 at a time, 2.5 units a second. The last
    // one is -2 + 0.05 x 60 = 1.
    body->movePosition({-2.0f + 0.05f * static_cast<float>(i + 1), 0.5f, 0});
    world.step(kStep);
  }
  EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 1e-4f);
  // At the end the pusher's front face is at 1.5. A ball left behind at 0 would be inside the
  // pusher, so the bound proves that it was moved.
  EXPECT_GT(target->transform()->position().x, 1.4f) << "pushed along";
}

TEST_F(Physics3DTest, ATriggerOnAKinematicBodyMeetsAStaticTriggerMovedByCode) {
  GameObject* player = GameObject::create("Player");
  player->addComponent<Rigidbody>()->setKinematic(true);
  auto* sphere = player->addComponent<SphereCollider>();
  sphere->setTrigger(true);
  auto* ear = player->addComponent<Recorder>();
  GameObject* lane = box("Lane", {0, 0, -10}, {1, 1, 1});
  lane->getComponent<Collider>()->setTrigger(true);
  for (int i = 0; i < 100; ++i) {
    // The lane has no body, so the world has to pick up its new transform at each step. It runs
    // from z = -10 to 9.8, right through the player at the origin.
    lane->transform()->setPosition({0, 0, -10.0f + 0.2f * static_cast<float>(i)});
    world.step(kStep);
  }
  EXPECT_EQ(ear->heard, (std::vector<std::string>{"Player trigger enter Lane", "Player trigger exit Lane"}));
  // Two static colliders never meet.
  GameObject* wall = box("Wall", {10, 0, 0}, {2, 2, 2});
  wall->addComponent<Recorder>();
  // The lane now sits in the middle of the wall. Neither has a Rigidbody, so no pair forms despite
  // the full overlap.
  lane->transform()->setPosition({10, 0, 0});
  steps(2);
  EXPECT_TRUE(wall->getComponent<Recorder>()->heard.empty());
}

TEST_F(Physics3DTest, CapsuleMeshAndScaledShapes) {
  ground();
  GameObject* pill = GameObject::create("Pill");
  pill->transform()->setPosition({0, 4, 0});
  // Kept upright, the capsule rests on its end with its centre at half its height, 1. Free to
  // turn, it could tip over and lie lower.
  pill->addComponent<Rigidbody>()->setFreezeRotation(true);
  pill->addComponent<CapsuleCollider>();  // 2 tall
  GameObject* rock = GameObject::create("Rock");
  rock->transform()->setPosition({5, 4, 0});
  // The scale must reach the collision shape too: the box mesh doubled is 2 high and rests with
  // its centre at 1.
  rock->transform()->setLocalScale({2, 2, 2});
  rock->addComponent<Rigidbody>()->setFreezeRotation(true);
  auto* hull = rock->addComponent<MeshCollider>();
  hull->setMesh(render::Mesh::box());
  steps(300);
  EXPECT_NEAR(pill->transform()->position().y, 1.0f, 0.05f);
  EXPECT_NEAR(rock->transform()->position().y, 1.0f, 0.08f);
  // A static triangle mesh as a floor of its own.
  GameObject* floor = GameObject::create("Floor");
  // At height 2 this floor is clearly told from the ground at 0: the ball of radius 0.5 must stop
  // at 2.5.
  floor->transform()->setPosition({20, 2, 0});
  floor->addComponent<MeshCollider>()->setMesh(render::Mesh::plane());
  GameObject* drop = ball("Drop", {20, 4, 0});
  steps(200);
  EXPECT_NEAR(drop->transform()->position().y, 2.5f, 0.05f);
  const Bounds bounds = floor->getComponent<Collider>()->bounds();
  // Bounds are in world space: the plane is 10 wide and centred on x = 20.
  EXPECT_NEAR(bounds.min.x, 15.0f, 0.1f);
  EXPECT_NEAR(bounds.max.x, 25.0f, 0.1f);
}

// A blade on a kinematic body, carried by an object that code moves, sweeps through a character
// controller and a dynamic body: each pair hears one enter and one exit on both sides.
TEST_F(Physics3DTest, ACarriedKinematicTriggerMeetsAControllerAndABody) {
  world.setGravity({0, 0, 0});
  GameObject* bearer = GameObject::create("Bearer");
  GameObject* blade = GameObject::create("Blade", bearer);
  // The blade's own local position is set once. Later moves reach it through its parent alone, so
  // the physics must follow the world pose.
  blade->transform()->setLocalPosition({0, 1, 1});
  blade->addComponent<Rigidbody>()->setKinematic(true);
  auto* edge = blade->addComponent<BoxCollider>();
  edge->setSize({0.2f, 0.2f, 1.5f});
  edge->setTrigger(true);
  auto* bladeEar = blade->addComponent<Recorder>();
  GameObject* walker = GameObject::create("Walker");
  walker->transform()->setPosition({3, 0, 1});
  // The offset lifts the capsule to the height of the blade, y = 1.
  walker->addComponent<CharacterController>()->setCenter({0, 1, 0});
  auto* walkerEar = walker->addComponent<Recorder>();
  GameObject* body = GameObject::create("Body");
  body->transform()->setPosition({6, 1, 1});
  body->addComponent<Rigidbody>();
  body->addComponent<CapsuleCollider>();
  auto* bodyEar = body->addComponent<Recorder>();
  for (int i = 0; i < 50; ++i) {
    // The bearer goes from x = 0 to 9.8, so the blade passes wholly through the walker at 3 and
    // then the body at 6. That gives the order of the four events below.
    bearer->transform()->setPosition({0.2f * static_cast<float>(i), 0, 0});
    world.step(kStep);
  }
  EXPECT_EQ(bladeEar->heard, (std::vector<std::string>{"Blade trigger enter Walker", "Blade trigger exit Walker",
                                                       "Blade trigger enter Body", "Blade trigger exit Body"}));
  EXPECT_EQ(walkerEar->heard, (std::vector<std::string>{"Walker trigger enter Blade", "Walker trigger exit Blade"}));
  EXPECT_EQ(bodyEar->heard, (std::vector<std::string>{"Body trigger enter Blade", "Body trigger exit Blade"}));
  EXPECT_NEAR(body->transform()->position().x, 6.0f, 1e-4f) << "a trigger pushes nothing";
}

// A shot body with a trigger collider, pushed once by a force over one step, meets a standing
// controller; a ray finds the controller's capsule and a body's collider with its body.
TEST_F(Physics3DTest, AForcePushedTriggerBodyAndRaysMeetControllersAndBodies) {
  world.setGravity({0, 0, 0});
  GameObject* target = GameObject::create("Target");
  target->transform()->setPosition({0, 0, 10});
  auto* capsule = target->addComponent<CharacterController>();
  capsule->setCenter({0, 1, 0});
  GameObject* shot = GameObject::create("Shot");
  shot->transform()->setPosition({0, 1, 0});
  auto* rb = shot->addComponent<Rigidbody>();
  auto* tip = shot->addComponent<SphereCollider>();
  tip->setRadius(0.2f);
  tip->setTrigger(true);
  auto* shotEar = shot->addComponent<Recorder>();
  world.step(kStep);
  rb->addForce({0, 0, 800});  // 800 N over 0.02 s on 1 kg: 16 units a second
  world.step(kStep);
  EXPECT_NEAR(rb->velocity().z, 16.0f, 0.01f);
  // At 16 units a second a step covers 0.32, so 60 steps carry the shot about 19 units, past the
  // target at z = 10.
  steps(60);
  // front() on an empty vector is undefined, so the test must end here if nothing was heard.
  ASSERT_FALSE(shotEar->heard.empty());
  EXPECT_EQ(shotEar->heard.front(), "Shot trigger enter Target");

  RaycastHit hit;
  ASSERT_TRUE(world.raycast(core::Ray({0, 1, 0}, {0, 0, 1}), hit, 100, Layers::kDefaultQuery, false));
  // The controller is itself a collider and is reported as the hit. It has no Rigidbody, hence the
  // null below.
  EXPECT_EQ(hit.collider, capsule);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_NEAR(hit.point.z, 9.5f, 0.05f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  GameObject* crate = ball("Crate", {5, 1, 0});
  // No step runs between making the crate and casting the ray, so a query has to see a collider
  // that was only just added.
  ASSERT_TRUE(world.raycast(core::Ray({0, 1, 0}, {1, 0, 0}), hit, 100));
  EXPECT_EQ(hit.collider, crate->getComponent<Collider>());
  EXPECT_EQ(hit.rigidbody, crate->getComponent<Rigidbody>());
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
}

// A blast's reach: the colliders whose shapes come within its radius, to the width of the shapes'
// own margins, and a push that ends at the radius.
TEST_F(Physics3DTest, ABlastFindsWhatReachesItsRadiusAndPushesOnlyWithinIt) {
  world.setGravity({0, 0, 0});
  struct Case {
    const char* name;
    float surfaceDistance;  // from the centre to the nearest point of the 0.5 ball
    bool found;
  };
  const Case cases[] = {{"In", 4.9f, true}, {"Edge", 4.99f, true}, {"Out", 5.1f, false}, {"Far", 8.0f, false}};
  int n = 0;
  for (const Case& c : cases) {
    // Angles of 0, 1.3, 2.6 and 3.9 radians keep the balls from touching, so no contact moves them
    // before the query.
    const float angle = static_cast<float>(n++) * 1.3f;  // around the centre, each its own way
    const float d = c.surfaceDistance + 0.5f;
    ball(c.name, {d * std::cos(angle), 0, d * std::sin(angle)});
  }
  steps(1);
  std::vector<std::string> found;
  // The colliders are expected in creation order, which is the order of the cases, so the two
  // lists can be compared directly.
  for (Collider* col : world.overlapSphere({0, 0, 0}, 5.0f)) found.push_back(col->gameObject()->name());
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    if (c.found) expected.push_back(c.name);
  }
  EXPECT_EQ(found, expected);
  // Pushed by centre distance: a body whose centre is 4.9 away moves, one 5.1 away does not.
  GameObject* inside = ball("Inside", {0, 4.9f, 0});
  // The surface of this ball is 4.6 from the centre, so an overlap query of radius 5 would find
  // it. The push goes by its centre, at 5.1, and leaves it alone.
  GameObject* beyond = ball("Beyond", {0, -5.1f, 0});
  steps(1);
  for (GameObject* o : {inside, beyond}) o->getComponent<Rigidbody>()->addExplosionForce(1500, {0, 0, 0}, 5);
  steps(1);
  // 1500 x (1 - 4.9/5) = 30. As a force over one step of 0.02 on mass 1 that gives a speed of 0.6,
  // a little above the bound.
  EXPECT_GT(inside->getComponent<Rigidbody>()->velocity().y, 0.5f);
  EXPECT_EQ(beyond->getComponent<Rigidbody>()->velocity(), Vector3{});
}

TEST(Physics3DEngineTest, TheEngineStepsTheWorldAndATimeScaleOfZeroStopsIt) {
  engine::Engine engine;
  World world(engine);
  GameObject* b = GameObject::create("Ball");
  b->transform()->setPosition({0, 10, 0});
  b->addComponent<Rigidbody>();
  b->addComponent<SphereCollider>();
  // No world.step here: the engine has to drive the world by itself.
  engine.runFor(0.5);
  const float fallen = b->transform()->position().y;
  EXPECT_LT(fallen, 9.0f);
  // The time scale is set through a static call, so it is put back to 1 below before anything else
  // runs.
  engine::Time::setTimeScale(0.0f);
  engine.runFor(0.5);
  // Exact equality is meant: with no time passing, the body must not move at all, though it was
  // falling.
  EXPECT_EQ(b->transform()->position().y, fallen);
  engine::Time::setTimeScale(1.0f);
  // Gravity is the run's: set upward, bodies rise.
  world.setGravity({0, 9.81f, 0});
  engine.runFor(1.0);
  EXPECT_GT(b->transform()->position().y, fallen);
}

}  // namespace
}  // namespace tessalo::physics3d

namespace tessalo::physics3d {
namespace {

// A body told to ignore gravity before it first enters the world, or before the world's gravity
// changes, keeps ignoring it: a missile flies straight.
TEST(Physics3DEngineTest, ABodyWithoutGravityDoesNotFallWhenItEntersTheWorldNorWhenGravityChanges) {
  engine::Engine engine;
  World world(engine);
  GameObject* b = GameObject::create("Missile");
  b->transform()->setPosition({0, 10, 0});
  auto* body = b->addComponent<Rigidbody>();
  // Bullet writes the world's gravity into a body both when the body is added and when the world's
  // gravity is set. The flag has to survive each, which the two runs below check in turn.
  body->setUseGravity(false);
  b->addComponent<SphereCollider>();
  engine.runFor(0.5);
  EXPECT_FLOAT_EQ(b->transform()->position().y, 10.0f);
  world.setGravity({0, -20.0f, 0});
  engine.runFor(0.5);
  EXPECT_FLOAT_EQ(b->transform()->position().y, 10.0f);
  body->setUseGravity(true);
  engine.runFor(0.5);
  // From rest under a gravity of 20, half a second is a fall of about 2.5, so the bound of 9
  // leaves ample room.
  EXPECT_LT(b->transform()->position().y, 9.0f) << "given gravity again, it falls";
}

}  // namespace
}  // namespace tessalo::physics3d
