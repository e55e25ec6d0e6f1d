// Dragon dodge at its busiest (a full volley of fireballs in the air, the lane object, the road): one
// physics step against the same bodies in a bare Bullet world, and one whole 3D frame at 960 x 540.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "arcade/dragon_dodge/dragon_scenes.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/templates.hpp"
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
  }
  engine::Engine engine;
  physics3d::World world{engine};
};

void BM_DragonPhysicsStep(benchmark::State& state) {
  Busiest b;
  for (auto _ : state) b.world.step(0.02f);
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
    b.engine.step(1.0 / 60.0);
    render::DrawList list = render::buildFrame();
    benchmark::DoNotOptimize(list.items.data());
  }
}
BENCHMARK(BM_DragonRoadFrame)->Unit(benchmark::kMillisecond);

}  // namespace
