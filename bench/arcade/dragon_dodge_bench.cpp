// Dragon dodge at its busiest (a full volley of fireballs in the air, the lane object, the road): one
// physics step against the same bodies in a bare Bullet world, and one whole 3D frame at 960 x 540.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "arcade/dragon_dodge/dragon_play.hpp"
#include "arcade/dragon_dodge/dragon_scenes.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/frame.hpp"

namespace {

using namespace tessalo;

struct Busiest {
  Busiest() {
    engine::Screen::setSize(960, 540);
    arcade::dragon_dodge::registerDragonScenes(engine.registry());
    engine::SceneManager::loadScene("NewGamePage");
    engine.step(1.0 / 60.0);
    // Six fireballs in flight, as at the end of a volley.
    for (int i = 0; i < 6; ++i) {
      engine::GameObject* f = engine::Templates::instantiate("Fireball");
      f->transform()->setPosition({-5.8f + 5.4f * static_cast<float>(i % 3), 39.5f - 5.0f * static_cast<float>(i), 12.0f});
    }
    engine.step(1.0 / 60.0);
    // Held at that moment: the fireballs hang where they are instead of falling out of the road.
    world.setGravity({0, 0, 0});
  }
  // A fireball or the lane object may still reach the player; the road keeps running regardless,
  // where the game would stop at its game-over menu.
  void keepAlive() {
    arcade::dragon_dodge::BoxSwingScriptV2::player_is_dead = false;
    engine::Time::setTimeScale(1.0f);
  }
  engine::Engine engine;
  physics3d::World world{engine};
};

void BM_DragonPhysicsStep(benchmark::State& state) {
  Busiest b;
  for (auto _ : state) {
    b.keepAlive();
    b.world.step(0.02f);
  }
}
BENCHMARK(BM_DragonPhysicsStep)->Unit(benchmark::kMicrosecond);

// The same bodies in Bullet alone: six falling trigger spheres, a kinematic player box, a moving
// static box for the lane object, stepped once.
void BM_BareBulletStep(benchmark::State& state) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  world.setGravity({0, -9.81f, 0});
  btSphereShape ball(1.3f);
  btBoxShape playerShape({0.8f, 0.7f, 1.5f}), laneShape({1.7f, 1.3f, 3.5f});
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  for (int i = 0; i < 6; ++i) {
    btVector3 inertia;
    ball.calculateLocalInertia(1, inertia);
    auto b = std::make_unique<btRigidBody>(1.0f, nullptr, &ball, inertia);
    b->setWorldTransform(btTransform(btQuaternion::getIdentity(), {-5.8f + 5.4f * static_cast<float>(i % 3), 39.5f - 5.0f * static_cast<float>(i), 12}));
    b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world.addRigidBody(b.get());
    bodies.push_back(std::move(b));
  }
  auto player = std::make_unique<btRigidBody>(0.0f, nullptr, &playerShape);
  player->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  player->setActivationState(DISABLE_DEACTIVATION);
  world.addRigidBody(player.get());
  btCollisionObject lane;
  lane.setCollisionShape(&laneShape);
  lane.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  world.addCollisionObject(&lane);
  float z = -200;
  for (auto _ : state) {
    z += 2;
    lane.setWorldTransform(btTransform(btQuaternion::getIdentity(), {5, 1.5f, z}));
    world.updateSingleAabb(&lane);
    world.stepSimulation(0.02f, 0, 0.02f);
  }
  world.removeCollisionObject(&lane);
  world.removeRigidBody(player.get());
  for (auto& b : bodies) world.removeRigidBody(b.get());
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

// One frame of the road: physics, every hook, then the frame's passes rasterized (no presenting).
void BM_DragonRoadFrame(benchmark::State& state) {
  Busiest b;
  for (auto _ : state) {
    b.keepAlive();
    b.engine.step(1.0 / 60.0);
    render::DrawList list = render::buildFrame();
    benchmark::DoNotOptimize(list.items.data());
  }
}
BENCHMARK(BM_DragonRoadFrame)->Unit(benchmark::kMillisecond);

// The hooks and physics alone, without the frame: what the 3D pass adds is the difference.
void BM_DragonRoadStep(benchmark::State& state) {
  Busiest b;
  for (auto _ : state) {
    b.keepAlive();
    b.engine.step(1.0 / 60.0);
  }
}
BENCHMARK(BM_DragonRoadStep)->Unit(benchmark::kMillisecond);

// Reference for the rasterizing: a plain loop that writes every pixel and depth of a 960 x 540
// picture once, the least any rasterizer must do for a covered screen.
void BM_PlainPictureWrite(benchmark::State& state) {
  std::vector<std::uint32_t> pixels(960 * 540);
  std::vector<float> depth(960 * 540);
  std::uint32_t colour = 0xff336699u;
  for (auto _ : state) {
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      const float z = static_cast<float>(i & 1023) * (1.0f / 1024.0f);
      if (z < depth[i] || depth[i] == 0.0f) {
        depth[i] = z;
        pixels[i] = colour;
      }
    }
    ++colour;
    benchmark::DoNotOptimize(pixels.data());
    benchmark::DoNotOptimize(depth.data());
  }
}
BENCHMARK(BM_PlainPictureWrite)->Unit(benchmark::kMillisecond);

}  // namespace
