// The same inputs give the same 3D world, bit for bit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/random.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics3d/colliders.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/physics3d/world.hpp"

namespace tessalo::physics3d {
namespace {

using engine::GameObject;

// A heap of boxes, balls and capsules thrown into a walled yard, pushed now and then: every pose and
// velocity after 400 steps.
std::vector<float> runHeap(std::uint32_t seed) {
  // Engine, world and generator are local to the call, so two runs share nothing through them and
  // the seed is the one input that varies.
  engine::Engine engine;
  World world(engine);
  core::Random random(seed);
  GameObject::create("Ground")->addComponent<PlaneCollider>()->setSize({20, 20});
  for (int side = 0; side < 4; ++side) {
    GameObject* wall = GameObject::create("Wall");
    // Sides 0 and 1 stand at x = -6 and 6, sides 2 and 3 at z = -6 and 6. The size swaps its long
    // axis by the same test, so the walls, each 12 long, meet at the corners.
    const float x = side < 2 ? (side == 0 ? -6.0f : 6.0f) : 0.0f;
    const float z = side >= 2 ? (side == 2 ? -6.0f : 6.0f) : 0.0f;
    wall->transform()->setPosition({x, 2, z});
    wall->addComponent<BoxCollider>()->setSize(side < 2 ? core::Vector3{0.5f, 4, 12} : core::Vector3{12, 4, 0.5f});
  }
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 40; ++i) {
    GameObject* o = GameObject::create("Body " + std::to_string(i));
    // Values in braces are evaluated left to right, so the draws always go to x, y, z in that
    // order. Function arguments in parentheses would leave the order open.
    o->transform()->setPosition({random.range(-5.0f, 5.0f), random.range(0.5f, 8.0f), random.range(-5.0f, 5.0f)});
    auto* body = o->addComponent<Rigidbody>();
    // The shapes take different numbers of draws (one, three, one), so changing a branch or its
    // order shifts the random values of the bodies after it.
    if (i % 3 == 0) {
      o->addComponent<SphereCollider>()->setRadius(random.range(0.2f, 0.5f));
    } else if (i % 3 == 1) {
      o->addComponent<BoxCollider>()->setSize({random.range(0.3f, 1.0f), random.range(0.3f, 1.0f), random.range(0.3f, 1.0f)});
    } else {
      o->addComponent<CapsuleCollider>()->setRadius(random.range(0.2f, 0.4f));
    }
    body->setVelocity({random.range(-5.0f, 5.0f), random.range(-5.0f, 10.0f), random.range(-5.0f, 5.0f)});
    bodies.push_back(body);
  }
  for (int i = 0; i < 400; ++i) {
    // i = 0, 50, ... 350 picks bodies 0 to 7, one push each, so the heap needs at least eight
    // bodies.
    if (i % 50 == 0) bodies[static_cast<std::size_t>(i / 50)]->addExplosionForce(300, {0, 0, 0}, 10);
    world.step(0.02f);
  }
  std::vector<float> state;
  for (const Rigidbody* b : bodies) {
    const core::Vector3 p = b->position(), v = b->velocity();
    const core::Quaternion q = b->rotation();
    state.insert(state.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z});
  }
  return state;
}

TEST(Physics3DDeterminismTest, TheSameInputsGiveTheSameWorldBitForBit) {
  const std::vector<float> first = runHeap(7);
  const std::vector<float> second = runHeap(7);
  // This has to stop the test on a mismatch, because memcmp below reads first.size() floats from
  // both buffers.
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // Another seed must give other bits, or the check above could pass on a state that never
  // depended on the inputs.
  EXPECT_NE(std::memcmp(first.data(), runHeap(8).data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace tessalo::physics3d
