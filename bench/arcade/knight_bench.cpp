// The knight's desert with the spawner at its cap of 25 skeletons, a few of them chasing and
// striking the knight who walks to and fro: one whole frame (physics, every hook, the 3D frame with
// the minimap at 960 x 540), the same frame in the same desert with no skeleton as its reference,
// and the frame's logic alone.
#include <benchmark/benchmark.h>

#include <cmath>

#include "arcade/knight/knight_play.hpp"
#include "arcade/knight/knight_scenes.hpp"
#include "arcade/knight/spawner.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/frame.hpp"

namespace {

using namespace tessalo;
using arcade::knight::KnightController;

struct Desert {
  explicit Desert(bool skeletons) {
    engine::Screen::setSize(arcade::knight::kReferenceWidth, arcade::knight::kReferenceHeight);
    arcade::knight::knightRandom().seed(5);
    arcade::knight::registerKnightScenes(engine.registry());
    arcade::knight::buildKnightWorld(true, skeletons);
    engine.step(1.0 / 60.0);
    knight = engine::GameObject::findWithTag("Knight");
    health = knight->getComponent<KnightController>();
    if (!skeletons) {
      for (engine::GameObject* o : engine::GameObject::findGameObjectsWithTag("Skeleton")) engine::GameObject::destroy(o);
    }
    // The spawner fills the ground, one a frame.
    for (int i = 0; i < 60; ++i) frame();
  }
  void frame() {
    angle += 0.01f;
    knight->transform()->setPosition({3.0f * std::sin(angle), 0, 4.0f});
    health->health = 1e9f;  // struck without end, never fallen
    engine.step(1.0 / 60.0);
  }
  int skeletons() const { return static_cast<int>(engine::GameObject::findGameObjectsWithTag("Skeleton").size()); }
  engine::Engine engine;
  physics3d::World world{engine};
  engine::GameObject* knight = nullptr;
  KnightController* health = nullptr;
  float angle = 0.0f;
};

void runFrames(benchmark::State& state, bool skeletons) {
  Desert desert(skeletons);
  for (auto _ : state) {
    desert.frame();
    render::DrawList list = render::buildFrame();
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["skeletons"] = desert.skeletons();
}

void BM_KnightFrameAtTheCap(benchmark::State& state) {
  runFrames(state, true);
}
BENCHMARK(BM_KnightFrameAtTheCap)->Unit(benchmark::kMillisecond);

void BM_KnightFrameNoSkeletons(benchmark::State& state) {
  runFrames(state, false);
}
BENCHMARK(BM_KnightFrameNoSkeletons)->Unit(benchmark::kMillisecond);

// The frame's logic alone (no drawing), at the cap.
void BM_KnightStepAtTheCap(benchmark::State& state) {
  Desert desert(true);
  for (auto _ : state) desert.frame();
  state.counters["skeletons"] = desert.skeletons();
}
BENCHMARK(BM_KnightStepAtTheCap)->Unit(benchmark::kMillisecond);

}  // namespace
