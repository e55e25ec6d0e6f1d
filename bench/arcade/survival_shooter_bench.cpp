// The survival shooter with 40 enemies chasing a player who keeps moving (so every enemy plans a
// new way each frame): one whole frame (physics, every hook, the 3D frame at 960 x 540), the same
// frame with no enemies as its reference, and the 40 Detour path queries alone.
#include <benchmark/benchmark.h>

#include <cmath>

#include "arcade/survival_shooter/shooter_play.hpp"
#include "arcade/survival_shooter/shooter_scenes.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/navigation/nav_surface.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/frame.hpp"

namespace {

using namespace tessalo;
using arcade::survival_shooter::PlayerHealth;

struct Yard {
  explicit Yard(int enemies) {
    engine::Screen::setSize(960, 540);
    arcade::survival_shooter::registerShooterScenes(engine.registry());
    arcade::survival_shooter::buildYard(false);
    player = engine::GameObject::findWithTag("Player");
    health = player->getComponent<PlayerHealth>();
    for (int i = 0; i < enemies; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(enemies);
      const float r = 9.0f + 4.0f * static_cast<float>(i % 2);
      arcade::survival_shooter::spawnEnemyAt(i % 3 == 0 ? "Brute" : "Crawler", r * std::cos(a), r * std::sin(a));
    }
    engine.step(1.0 / 60.0);
  }
  void frame() {
    angle += 0.02f;
    player->transform()->setPosition({2.5f * std::cos(angle), 0, 2.5f * std::sin(angle)});
    health->currentHealth = 1000000;  // bitten without end, never dead
    engine.step(1.0 / 60.0);
  }
  engine::Engine engine;
  physics3d::World world{engine};
  engine::GameObject* player = nullptr;
  PlayerHealth* health = nullptr;
  float angle = 0.0f;
};

void runFrames(benchmark::State& state, int enemies) {
  Yard yard(enemies);
  for (int i = 0; i < 120; ++i) yard.frame();  // the enemies close in first
  for (auto _ : state) {
    yard.frame();
    render::DrawList list = render::buildFrame();
    benchmark::DoNotOptimize(list.items.data());
  }
}

void BM_ShooterFrame40Chasing(benchmark::State& state) {
  runFrames(state, 40);
}
BENCHMARK(BM_ShooterFrame40Chasing)->Unit(benchmark::kMillisecond);

void BM_ShooterFrameNoEnemies(benchmark::State& state) {
  runFrames(state, 0);
}
BENCHMARK(BM_ShooterFrameNoEnemies)->Unit(benchmark::kMillisecond);

// The frame's logic alone (no drawing), with 40 enemies.
void BM_ShooterStep40Chasing(benchmark::State& state) {
  Yard yard(40);
  for (int i = 0; i < 120; ++i) yard.frame();
  for (auto _ : state) yard.frame();
  state.counters["touching_pairs"] = static_cast<double>(yard.world.contactPairCount());
}
BENCHMARK(BM_ShooterStep40Chasing)->Unit(benchmark::kMillisecond);

// Forty ways across the same mesh from the ring to the middle, Detour alone.
void BM_Detour40Paths(benchmark::State& state) {
  Yard yard(0);
  const auto* surface = navigation::NavSurface::current();
  float angle = 0.0f;
  for (auto _ : state) {
    angle += 0.02f;
    const core::Vector3 goal{2.5f * std::cos(angle), 0, 2.5f * std::sin(angle)};
    for (int i = 0; i < 40; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / 40.0f;
      benchmark::DoNotOptimize(surface->findPath({11 * std::cos(a), 0, 11 * std::sin(a)}, goal).size());
    }
  }
}
BENCHMARK(BM_Detour40Paths)->Unit(benchmark::kMicrosecond);

}  // namespace
