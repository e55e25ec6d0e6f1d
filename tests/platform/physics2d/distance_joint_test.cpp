// Distance joints on real Box2D: rods and ropes to a world point or a body, made and taken away at once.
#include "platform/physics2d/distance_joint2d.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics2d/circle_collider2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/physics2d/world.hpp"

namespace tessalo::physics2d {
namespace {

using core::Vector2;
using engine::GameObject;

constexpr float kStep = 0.02f;

class DistanceJointTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  World world{engine};

  Rigidbody2D* ball(Vector2 at) {
    GameObject* object = GameObject::create("Ball");
    object->transform()->setPosition({at.x, at.y, 0});
    auto* body = object->addComponent<Rigidbody2D>();
    object->addComponent<CircleCollider2D>()->setRadius(0.2f);
    return body;
  }
  void run(int steps) {
    for (int i = 0; i < steps; ++i) world.step(kStep);
  }
  static float length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
};

TEST_F(DistanceJointTest, ARodToAWorldPointSwingsAtItsLengthAndARopeGoesSlack) {
  struct Case {
    const char* what;
    bool rope;
    Vector2 push;       // velocity toward the anchor point
    float nearestSeen;  // the closest the ball may come to the anchor
  };
  const Case cases[] = {
      {"rod", false, {0, 6}, 1.9f},
      {"rope", true, {0, 6}, 0.0f},
  };
  for (const Case& c : cases) {
    Rigidbody2D* body = ball({2, 0});
    auto* joint = body->gameObject()->addComponent<DistanceJoint2D>();
    joint->setConnectedAnchor({0, 0});  // a world point: no connected body
    joint->setMaxDistanceOnly(c.rope);
    ASSERT_TRUE(joint->exists()) << c.what;  // made as soon as it is added
    // Auto-configured from the anchors' places; the connected anchor reads back as the world point.
    EXPECT_NEAR(joint->distance(), 2.0f, 1e-4f) << c.what;
    EXPECT_EQ(joint->connectedAnchorWorld(), Vector2(0, 0)) << c.what;
    float farthest = 0, nearest = 10;
    body->setVelocity(c.push);
    for (int i = 0; i < 150; ++i) {
      world.step(kStep);
      const float d = length(body->position());
      farthest = std::max(farthest, d);
      nearest = std::min(nearest, d);
    }
    EXPECT_LT(farthest, 2.05f) << c.what;  // never farther than its length
    if (c.rope) {
      EXPECT_LT(nearest, 1.5f) << c.what;  // thrown up, the rope slackens
    } else {
      EXPECT_GT(nearest, c.nearestSeen) << c.what;
    }
    GameObject::destroy(body->gameObject());
    engine.frame();
  }
}

TEST_F(DistanceJointTest, ReleasingOrDisablingTakesTheJointOutAtOnce) {
  Rigidbody2D* body = ball({0, -2});
  auto* joint = body->gameObject()->addComponent<DistanceJoint2D>();
  joint->setConnectedAnchor({0, 0});
  run(20);
  EXPECT_NEAR(body->position().y, -2.0f, 0.05f);  // hangs

  joint->setEnabled(false);
  EXPECT_FALSE(joint->exists());
  run(20);
  EXPECT_LT(body->position().y, -2.5f);  // falls
  joint->setEnabled(true);               // made again where the ball is now, at its new length
  EXPECT_TRUE(joint->exists());
  const float hangAt = body->position().y;
  body->setVelocity({0, 0});
  run(20);
  EXPECT_NEAR(body->position().y, hangAt, 0.05f);

  joint->release();
  EXPECT_FALSE(joint->exists());  // before the frame's end takes the component
  run(20);
  EXPECT_LT(body->position().y, hangAt - 0.5f);
  engine.frame();
  EXPECT_EQ(body->gameObject()->getComponent<DistanceJoint2D>(), nullptr);
}

TEST_F(DistanceJointTest, AJointBetweenTwoBodiesGoesWithEitherBody) {
  for (bool dropOwn : {false, true}) {
    Rigidbody2D* a = ball({0, 0});
    Rigidbody2D* b = ball({3, 0});
    auto* joint = a->gameObject()->addComponent<DistanceJoint2D>();
    joint->setConnectedBody(b);
    joint->setConnectedAnchor({0.5f, 0});  // in b's own space
    ASSERT_TRUE(joint->exists());
    EXPECT_NEAR(joint->distance(), 3.5f, 1e-4f);
    EXPECT_EQ(joint->connectedAnchorWorld(), Vector2(3.5f, 0));
    b->setVelocity({5, 0});
    run(30);
    EXPECT_NEAR(length(joint->connectedAnchorWorld() - joint->anchorWorld()), 3.5f, 0.05f);
    if (dropOwn) {
      GameObject::destroy(a->gameObject());
      engine.frame();
      EXPECT_EQ(world.bodyCount(), 1);
      run(2);
      GameObject::destroy(b->gameObject());
      engine.frame();
    } else {
      GameObject::destroy(b->gameObject());
      engine.frame();
      EXPECT_FALSE(joint->exists());
      EXPECT_EQ(joint->connectedBody(), nullptr);
      GameObject::destroy(a->gameObject());
      engine.frame();
    }
    run(2);  // nothing dangles in the simulation
    EXPECT_EQ(world.bodyCount(), 0) << dropOwn;
  }
}

TEST_F(DistanceJointTest, WithoutABodyNoJointIsMadeAndTheWorldMayGoFirst) {
  GameObject* bare = GameObject::create("Bare");
  auto* none = bare->addComponent<DistanceJoint2D>();
  EXPECT_FALSE(none->exists());

  // The fixture lets the world go before the engine and its objects: the joint must not reach it then.
  Rigidbody2D* body = ball({1, 0});
  auto* joint = body->gameObject()->addComponent<DistanceJoint2D>();
  joint->setConnectedAnchor({0, 0});
  EXPECT_TRUE(joint->exists());
}

}  // namespace
}  // namespace tessalo::physics2d
