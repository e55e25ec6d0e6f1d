// One-way platforms through the pre-solve hook, and a 2D world that gives the same result bit for bit
// for the same inputs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/random.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics2d/box_collider2d.hpp"
#include "platform/physics2d/circle_collider2d.hpp"
#include "platform/physics2d/contact_handler2d.hpp"
#include "platform/physics2d/edge_collider2d.hpp"
#include "platform/physics2d/platform_effector2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/physics2d/world.hpp"

namespace tessalo::physics2d {
namespace {

using core::Vector2;
using engine::GameObject;

// Two things are checked: which crossings of a platform end in a landing, and whether a whole
// simulation can be replayed. The crossing test builds an engine, world, platform and player per
// table row, steps for 4 seconds, then judges by the player's place and by what Enters counted.
// Enters sits on the platform, so the tag it stores is that of the body that touched it. runPile
// serves the replay test by turning a seed into a flat list of poses, which are compared as raw
// bytes.
class Enters final : public engine::Component, public ContactHandler2D {
 public:
  int count = 0;
  std::string lastTag;
  void onCollisionEnter2D(const Collision2D& c) override {
    ++count;
    lastTag = c.other->gameObject()->tag();
  }
};

struct Crossing {
  const char* what;
  Vector2 start, velocity;
  bool edge;          // an edge platform, else a thin box
  bool effectorOn;
  bool carried;       // ends up resting on the platform
};

TEST(PlatformEffectorTest, BodiesLandFromAboveAndPassFromBelowOrTheSide) {
  const Crossing cases[] = {
      {"falls onto an edge", {0, 2}, {0, 0}, true, true, true},
      {"falls onto a box", {0, 2}, {0, 0}, false, true, true},
      {"shot up through an edge", {0, -1.5f}, {0, 12}, true, true, true},  // and lands on it after
      {"shot up through a box", {0, -1.5f}, {0, 12}, false, true, true},
      {"slides in from the side of a box", {-4, 0}, {10, 0}, false, true, false},
      {"shot up into a two-sided box", {0, -1.5f}, {0, 12}, false, false, false},
  };
  for (const Crossing& c : cases) {
    engine::Engine engine;
    World world(engine);
    // Sideways cases run without gravity, so the player stays level with the platform and either
    // passes through it or is stopped by it.
    world.setGravity({0, c.velocity.x != 0 ? 0.0f : -10.0f});
    GameObject* platform = GameObject::create("Platform");
    if (c.edge) {
      platform->addComponent<EdgeCollider2D>()->setPoints({{-1.5f, 0}, {1.5f, 0}});
    } else {
      platform->addComponent<BoxCollider2D>()->setSize({3, 0.3f});
    }
    platform->addComponent<PlatformEffector2D>()->setEnabled(c.effectorOn);
    auto* heard = platform->addComponent<Enters>();
    GameObject* player = GameObject::create("Player");
    player->setTag("Player");
    player->transform()->setPosition({c.start.x, c.start.y, 0});
    auto* body = player->addComponent<Rigidbody2D>();
    // An upright box has its centre half its height, 0.25, above what carries it; a tilted one
    // would miss the resting height checked below.
    body->setFreezeRotation(true);
    player->addComponent<BoxCollider2D>()->setSize({0.5f, 0.5f});
    body->setVelocity(c.velocity);
    float lowest = c.start.y;
    for (int i = 0; i < 200; ++i) {
      world.step(0.02f);
      lowest = std::min(lowest, body->position().y);
    }
    const Vector2 at = body->position();
    if (c.carried) {
      // The edge is a line at y 0, so the centre rests at 0.25; the thin box has its top at 0.15,
      // giving 0.15 + 0.25 = 0.4.
      EXPECT_NEAR(at.y, c.edge ? 0.25f : 0.4f, 0.05f) << c.what;
      // One enter even for the bodies shot upward: the pass from below must not be reported, the
      // landing after it must.
      EXPECT_EQ(heard->count, 1) << c.what;
      EXPECT_EQ(heard->lastTag, "Player") << c.what;
    } else if (c.velocity.x != 0) {
      EXPECT_GT(at.x, 3.0f) << c.what << ": went through";
      EXPECT_EQ(heard->count, 0) << c.what;
    } else {
      EXPECT_LT(lowest, -1.0f) << c.what << ": stopped below";
      EXPECT_LT(at.y, 0.0f) << c.what;
      // With the effector off the underside is solid, so the hit from below is reported.
      EXPECT_GE(heard->count, 1) << c.what;
    }
  }
}

// A pile of boxes and balls thrown with drawn velocities: every pose after 400 steps.
std::vector<float> runPile(std::uint32_t seed) {
  engine::Engine engine;
  World world(engine);
  core::Random random(seed);
  GameObject* ground = GameObject::create("Ground");
  ground->addComponent<EdgeCollider2D>()->setPoints({{-6, 8}, {-6, 0}, {6, 0}, {6, 8}});
  GameObject* ledge = GameObject::create("Ledge");
  ledge->transform()->setPosition({0, 3, 0});
  ledge->addComponent<EdgeCollider2D>()->setPoints({{-2, 0}, {2, 0}});
  ledge->addComponent<PlatformEffector2D>();
  std::vector<Rigidbody2D*> bodies;
  for (int i = 0; i < 40; ++i) {
    GameObject* o = GameObject::create("Body " + std::to_string(i));
    // Draws inside braces are evaluated left to right, so a seed fixes which number goes where.
    // Adding or reordering a draw changes the pile from there on.
    o->transform()->setPosition({random.range(-5.0f, 5.0f), random.range(0.5f, 7.0f), 0});
    auto* body = o->addComponent<Rigidbody2D>();
    if (i % 2 == 0) {
      o->addComponent<CircleCollider2D>()->setRadius(random.range(0.1f, 0.4f));
    } else {
      o->addComponent<BoxCollider2D>()->setSize({random.range(0.2f, 0.8f), random.range(0.2f, 0.8f)});
    }
    body->setVelocity({random.range(-5.0f, 5.0f), random.range(-5.0f, 10.0f)});
    bodies.push_back(body);
  }
  for (int i = 0; i < 400; ++i) {
    // Steps 0, 50 and so on up to 350 push bodies 0 to 7, so outside forces are part of what must
    // repeat.
    if (i % 50 == 0) bodies[static_cast<std::size_t>(i / 50)]->addForce({30, 60});
    world.step(0.02f);
  }
  std::vector<float> poses;
  for (const Rigidbody2D* b : bodies) {
    poses.push_back(b->position().x);
    poses.push_back(b->position().y);
    poses.push_back(b->rotation());
    poses.push_back(b->velocity().x);
    poses.push_back(b->velocity().y);
  }
  return poses;
}

TEST(Physics2DDeterminismTest, TheSameInputsGiveTheSameWorldBitForBit) {
  const std::vector<float> first = runPile(7);
  const std::vector<float> second = runPile(7);
  ASSERT_EQ(first.size(), second.size());
  // Bytes are compared, not values, so even 0.0 against -0.0 would count as a difference. The size
  // check before it keeps memcmp inside both buffers.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // Another seed must give other poses, which shows that they depend on the draws. Its list has 40
  // * 5 = 200 floats too, so the length fits.
  EXPECT_NE(std::memcmp(first.data(), runPile(8).data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace tessalo::physics2d
