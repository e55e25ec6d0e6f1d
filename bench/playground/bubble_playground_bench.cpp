// The bubble playground at its busiest: the menu's tank holding all 300 floating bubbles, one physics
// step against the same spheres and walls in a bare Bullet world; and one frame of the shooter with a
// grid half full, a bubble in flight and bonus objects, at 1280 x 720.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "arcade/bubble_playground/bubble_play.hpp"
#include "arcade/bubble_playground/bubble_scenes.hpp"
#include "arcade/bubble_playground/grid.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/frame.hpp"

namespace {

using namespace tessalo;
namespace bp = arcade::bubble_playground;

constexpr int kBubbles = 300;
constexpr int kSettleSteps = 150;

// Where the 300 start: rows of 18 under the tank's lid, a little apart.
btVector3 startOf(int i) {
  return {-9.0f + 1.05f * static_cast<float>(i % 18), 13.4f - 1.05f * static_cast<float>(i / 18), 0.0f};
}

struct FullTank {
  FullTank() {
    engine::Screen::setSize(bp::kReferenceWidth, bp::kReferenceHeight);
    bp::registerBubbleScenes(engine.registry());
    engine::SceneManager::loadScene("MainMenu");
    engine.step(1.0 / 60.0);
    for (int i = 0; i < kBubbles; ++i) {
      engine::GameObject* b = engine::Templates::instantiate("BubbleGravity");
      const btVector3 at = startOf(i);
      b->transform()->setPosition({at.x(), at.y(), at.z()});
    }
    for (int i = 0; i < kSettleSteps; ++i) world.step(0.02f);
  }
  engine::Engine engine;
  physics3d::World world{engine};
};

void BM_FloatingBubblesStep(benchmark::State& state) {
  FullTank tank;
  for (auto _ : state) tank.world.step(0.02f);
  state.counters["bodies"] = tank.world.bodyCount();
  state.counters["awake"] = tank.world.awakeBodyCount();
}
BENCHMARK(BM_FloatingBubblesStep)->Unit(benchmark::kMicrosecond);

// The same 300 spheres (radius 0.5, mass 1, damping 0.6) and the tank's five static boxes in Bullet
// alone, under the same upward gravity, settled as long, stepped once.
void BM_BareBullet300Spheres(benchmark::State& state) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  world.setGravity({0, 10, 0});
  btSphereShape ball(0.5f);
  struct Wall {
    btVector3 at, half;
  };
  const Wall walls[] = {{{-0.5f, 14.4f, 0}, {10.5f, 0.4f, 0.8f}}, {{-10.4f, 6, 0}, {0.4f, 9, 0.8f}},
                        {{9.4f, 6, 0}, {0.4f, 9, 0.8f}},          {{-0.5f, 6, 1}, {10, 9, 0.2f}},
                        {{-0.5f, 6, -0.75f}, {10, 9, 0.05f}}};
  std::vector<std::unique_ptr<btBoxShape>> wallShapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  for (const Wall& w : walls) {
    wallShapes.push_back(std::make_unique<btBoxShape>(w.half));
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(wallShapes.back().get());
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), w.at));
    world.addCollisionObject(o.get());
    statics.push_back(std::move(o));
  }
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  btVector3 inertia;
  ball.calculateLocalInertia(1, inertia);
  for (int i = 0; i < kBubbles; ++i) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &ball, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), startOf(i));
    info.m_linearDamping = 0.6f;
    info.m_angularDamping = 0.05f;
    auto b = std::make_unique<btRigidBody>(info);
    world.addRigidBody(b.get());
    bodies.push_back(std::move(b));
  }
  for (int i = 0; i < kSettleSteps; ++i) world.stepSimulation(0.02f, 0, 0.02f);
  for (auto _ : state) world.stepSimulation(0.02f, 0, 0.02f);
  int awake = 0;
  for (auto& b : bodies) awake += b->isActive() ? 1 : 0;
  state.counters["awake"] = awake;
  for (auto& b : bodies) world.removeRigidBody(b.get());
  for (auto& o : statics) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_BareBullet300Spheres)->Unit(benchmark::kMicrosecond);

void runFrames(benchmark::State& state, bool draw);

// A shooter mid-game: six rows of stuck bubbles under the ceiling, four bonus objects, one bubble
// rising; physics, every hook, then the frame's passes rasterized (no presenting).
void runFrames(benchmark::State& state, bool draw) {
  core::Log::setMinLevel(core::LogLevel::Warning);
  engine::Engine engine;
  // After the engine, which puts the screen back to its default size.
  engine::Screen::setSize(bp::kReferenceWidth, bp::kReferenceHeight);
  physics3d::World world(engine);
  bp::registerBubbleScenes(engine.registry());
  engine::SceneManager::loadScene("Game");
  engine.step(1.0 / 60.0);
  const auto rows = bp::verticalValues();
  for (int row = 8; row <= 13; ++row) {
    for (int col = 0; col < 14; ++col) {
      const float x = -7.0f + static_cast<float>(col) + (row % 2 != 0 ? 0.5f : 0.0f);
      engine::GameObject* b = engine::Templates::instantiate("Bubble");
      b->removeComponent(b->getComponent<physics3d::Rigidbody>());
      b->setName(b->name() + " Stopped");
      b->getComponent<bp::BubbleAnother>()->currentState = bp::BubbleState::Stopped;
      b->transform()->setPosition({x, rows[static_cast<std::size_t>(row - 1)], 0});
    }
  }
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* bonus = engine::Templates::instantiate("BombBonus");
    bonus->transform()->setPosition({-5.0f + 3.3f * static_cast<float>(i), 4.5f + static_cast<float>(i % 2), 0});
  }
  engine.step(1.0 / 60.0);
  int frame = 0;
  for (auto _ : state) {
    // Keep one bubble in flight, low in the playfield, so that the frame always carries a moving body.
    if (frame++ % 20 == 0) {
      engine::GameObject* b = engine::Templates::instantiate("Bubble");
      b->transform()->setPosition({0.25f, 1.0f, 0});
      auto* body = b->getComponent<physics3d::Rigidbody>();
      body->setKinematic(false);
      body->setVelocity({0, 3, 0});
      engine::GameObject::destroy(b, 0.3f);
    }
    engine.step(1.0 / 60.0);
    if (draw) {
      render::DrawList list = render::buildFrame();
      benchmark::DoNotOptimize(list.items.data());
    }
  }
}
void BM_PlaygroundFrame(benchmark::State& state) { runFrames(state, true); }
// The same frames without drawing: physics and hooks alone.
void BM_PlaygroundFrameNoDraw(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_PlaygroundFrameNoDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaygroundFrame)->Unit(benchmark::kMillisecond);

}  // namespace
