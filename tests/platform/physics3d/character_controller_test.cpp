// The character controller on real Bullet: walls stop it, walkable slopes and low steps lift it,
// steep slopes and high ledges hold it, triggers let it through, and its object hears each hit.
#include "platform/physics3d/character_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/colliders.hpp"
#include "platform/physics3d/first_person_controls.hpp"
#include "platform/physics3d/world.hpp"

namespace tessalo::physics3d {
namespace {

using core::Vector3;
using engine::GameObject;

// A character is moved by direct calls against fixed shapes, then judged by where it stands, its
// grounded and side flags, and the hits it heard. The fixture puts a player with a controller and
// a HitLog on a wide ground plane; box() adds obstacles and walk() repeats short moves that also
// press downward. The world is not stepped between moves: move() does its own collision work at
// once. Only the keyboard test lets the engine's frames drive the controller, through
// FirstPersonControls.
class HitLog final : public engine::Component, public ControllerHitHandler {
 public:
  std::vector<std::string> names;
  void onControllerColliderHit(const ControllerColliderHit& hit) override {
    const std::string& n = hit.collider->gameObject()->name();
    // Repeats of the last name are dropped, so standing on the ground for many moves leaves a
    // single "Ground". A name returns to the list once another has come between.
    if (names.empty() || names.back() != n) names.push_back(n);
  }
};

class CharacterControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* g = GameObject::create("Ground");
    g->addComponent<PlaneCollider>()->setSize({60, 60});
    player = GameObject::create("Player");
    controller = player->addComponent<CharacterController>();
    // Raises the capsule above the object's position, which then marks its foot: standing on the
    // ground reads as y 0.
    controller->setCenter({0, 1, 0});
    log = player->addComponent<HitLog>();
  }
  GameObject* box(const std::string& name, Vector3 at, Vector3 size, Vector3 euler = {}) {
    GameObject* o = GameObject::create(name);
    o->transform()->setPosition(at);
    o->transform()->setEulerAngles(euler);
    o->addComponent<BoxCollider>()->setSize(size);
    return o;
  }
  // Walks `steps` frames of `stride` along the ground with a steady fall.
  void walk(Vector3 stride, int steps) {
    // The downward part presses the player to the ground, so grounded is still reported after a
    // level move and it follows the surface.
    for (int i = 0; i < steps; ++i) controller->move({stride.x, -0.15f, stride.z});
  }
  Vector3 at() const { return player->transform()->position(); }

  engine::Engine engine;
  World world{engine};
  GameObject* player = nullptr;
  CharacterController* controller = nullptr;
  HitLog* log = nullptr;
};

TEST_F(CharacterControllerTest, StandsOnTheGroundAfterAFallAndIsGroundedOnlyThere) {
  player->transform()->setPosition({0, 3, 0});
  controller->move({0, -0.5f, 0});
  EXPECT_FALSE(controller->isGrounded());
  // The moves ask for 5 more units down from about 2.5, so the ground has to stop them.
  for (int i = 0; i < 10; ++i) controller->move({0, -0.5f, 0});
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_TRUE(controller->collisionFlags() & kCollidedBelow);
  EXPECT_NEAR(at().y, 0.0f, 0.05f);
  EXPECT_EQ(log->names, (std::vector<std::string>{"Ground"}));
  controller->move({0, 1.0f, 0});  // a jump leaves the ground
  EXPECT_FALSE(controller->isGrounded());
}

TEST_F(CharacterControllerTest, AWallStopsItAndItSlidesAlongTheWallOnASlantedMove) {
  box("Wall", {0, 1.5f, 5}, {20, 3, 1});
  walk({0, 0, 0.1f}, 100);
  // The wall's near face is at 5 - 0.5 = 4.5; the radius of 0.5 leaves the centre at 4.0, although
  // 10 units were asked for.
  EXPECT_NEAR(at().z, 4.0f, 0.05f) << "the capsule's radius short of the wall's face";
  EXPECT_TRUE(controller->collisionFlags() & kCollidedSides);
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NE(std::find(log->names.begin(), log->names.end(), "Wall"), log->names.end());
  // Starts against the wall: 30 * 0.1 = 3 units along x remain while the part into the wall is
  // lost.
  walk({0.1f, 0, 0.1f}, 30);
  EXPECT_NEAR(at().x, 3.0f, 0.1f) << "the part along the wall is kept";
  EXPECT_LT(at().z, 4.01f);
}

TEST_F(CharacterControllerTest, WalksUpWalkableSlopesAndIsHeldBySteepOnes) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (const Case c : {Case{20, true}, Case{40, true}, Case{55, false}, Case{70, false}}) {
    SCOPED_TRACE(c.degrees);
    const float a = c.degrees * 3.14159265f / 180.0f;
    // The centre lies half the ramp's length, 10, up the slope from (y 0, z 2), so the low end
    // meets the ground there whatever the angle.
    GameObject* ramp = box("Ramp", {0, 10 * std::sin(a), 2 + 10 * std::cos(a)}, {6, 0.2f, 20}, {-c.degrees, 0, 0});
    player->transform()->setPosition({0, 0, 0});
    controller->move({0, -0.1f, 0});
    walk({0, 0, 0.05f}, 160);  // 8 units of walking
    if (c.climbs) {
      // Of the 8 units walked, 2 lead to the ramp and 6 would gain 6 * tan(a). Half is enough,
      // since climbing takes up part of each move: at 20 degrees about 1.09.
      EXPECT_GT(at().y, 0.5f * 6 * std::tan(a)) << "at z " << at().z;
      EXPECT_TRUE(controller->isGrounded());
    } else {
      // A steep ramp may still be mounted a little at its foot, as a low step would be, so the
      // bound allows the step offset and some slack.
      EXPECT_LT(at().y, controller->stepOffset + 0.3f);
      EXPECT_LT(at().z, 3.0f);
    }
    GameObject::destroy(ramp);
    // The frame completes the destroy, so the next case does not meet this ramp as well.
    engine.step(0.02);
  }
}

TEST_F(CharacterControllerTest, StepsOntoALedgeBelowItsStepOffsetAndNotOntoAHigherOne) {
  struct Case {
    float height;
    bool onTop;
  };
  for (const Case c : {Case{0.1f, true}, Case{0.25f, true}, Case{0.45f, false}, Case{1.0f, false}}) {
    SCOPED_TRACE(c.height);
    GameObject* ledge = box("Ledge", {0, c.height / 2, 8}, {10, c.height, 10});
    player->transform()->setPosition({0, 0, 0});
    controller->move({0, -0.1f, 0});
    // The ledge's face is at 8 - 5 = 3. Six units of walking go well past it when climbed, and end
    // a radius short, at 2.5, when not.
    walk({0, 0, 0.1f}, 60);
    if (c.onTop) {
      EXPECT_NEAR(at().y, c.height, 0.05f);
      EXPECT_GT(at().z, 4.0f);
      EXPECT_TRUE(controller->isGrounded());
    } else {
      EXPECT_NEAR(at().y, 0.0f, 0.05f);
      EXPECT_NEAR(at().z, 2.5f, 0.1f);
    }
    GameObject::destroy(ledge);
    engine.step(0.02);
  }
}

TEST_F(CharacterControllerTest, TriggersAndIgnoredCollidersLetItThrough) {
  box("Zone", {0, 1, 3}, {4, 2, 1})->getComponent<Collider>()->setTrigger(true);
  GameObject* glass = box("Glass", {0, 1, 6}, {4, 2, 0.5f});
  // The exception is made for this pair; the glass stays an ordinary solid collider.
  world.ignoreCollision(controller, glass->getComponent<Collider>());
  walk({0, 0, 0.1f}, 100);
  EXPECT_GT(at().z, 9.0f);
  // Both obstacles lie on the path to z 10, so the log shows that passing a trigger or an ignored
  // collider is not reported as a hit.
  EXPECT_EQ(log->names, (std::vector<std::string>{"Ground"}));
}

TEST_F(CharacterControllerTest, FirstPersonKeysWalkTurnAndJump) {
  GameObject* view = GameObject::create("View", player);
  view->transform()->setLocalPosition({0, 1.6f, 0});
  auto* controls = player->addComponent<FirstPersonControls>();
  controls->view = view;
  input::Input& in = input::Input::instance();
  // The input object is shared by the whole process, so keys left down elsewhere are cleared here,
  // and again at the end for those that follow.
  in.reset();
  // Without this hook the key events would not be taken up in the engine's frames, as the test
  // runs no other input source.
  engine.addStageHook(engine::Stage::Input, [](float) { input::Input::instance().update(); });
  engine.runFor(0.5);  // settle on the ground
  ASSERT_TRUE(controller->isGrounded());
  in.keyDown(input::KeyCode::W);
  engine.runFor(1.0);
  in.keyUp(input::KeyCode::W);
  EXPECT_NEAR(at().z, controls->walkSpeed, 0.3f);
  EXPECT_NEAR(at().x, 0.0f, 1e-3f);
  in.keyDown(input::KeyCode::RightArrow);
  engine.runFor(1.0);
  in.keyUp(input::KeyCode::RightArrow);
  EXPECT_NEAR(controls->yaw(), 90.0f, 2.0f);
  in.keyDown(input::KeyCode::W);
  engine.runFor(0.5);
  in.keyUp(input::KeyCode::W);
  // After a turn of about 90 degrees forward points along x, so half a second adds half the walk
  // speed there.
  EXPECT_NEAR(at().x, controls->walkSpeed * 0.5f, 0.3f) << "forward follows the turn";
  in.keyDown(input::KeyCode::Space);
  engine.runFor(0.2);
  in.keyUp(input::KeyCode::Space);
  // Read while the jump is still under way; the two seconds after it are for coming down again.
  EXPECT_GT(at().y, 0.5f);
  engine.runFor(2.0);
  EXPECT_NEAR(at().y, 0.0f, 0.05f);
  EXPECT_TRUE(controller->isGrounded());
  in.reset();
}

}  // namespace
}  // namespace tessalo::physics3d
