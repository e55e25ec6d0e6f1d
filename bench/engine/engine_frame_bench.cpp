// Cost of one engine frame with many live objects, each with a per-frame hook, a pending timed call
// and a waiting routine.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/tween/engine_stage.hpp"
#include "platform/tween/runner.hpp"
#include "platform/tween/transform_tweens.hpp"

namespace {

using namespace tessalo;

class Busy final : public engine::Component {
 public:
  float value = 0.0f;

  engine::Routine waitLong() { co_await engine::waitSeconds(1.0e6f); }

 protected:
  void update() override { value += 1.0f; }
};

void BM_EngineFrame(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  engine::Engine world;
  tween::attach(world);
  for (int i = 0; i < count; ++i) {
    auto* object = engine::GameObject::create("Busy" + std::to_string(i));
    auto* busy = object->addComponent<Busy>();
    busy->invoke("Never", 1.0e6f, [] {});
    busy->startRoutine(busy->waitLong());
    // One running tween per object, so the frame's tween stage is measured too.
    tween::moveLocal(object->transform(), {0.0f, 100.0f, 0.0f}, 1.0f).setLoops(tween::kInfiniteLoops, tween::LoopType::Yoyo);
  }
  world.step(1.0 / 60.0);  // starts run in the first frame; measure steady frames only
  for (auto _ : state) {
    world.step(1.0 / 60.0);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
  tween::defaultRunner().clear();
}
BENCHMARK(BM_EngineFrame)->Arg(1000);

}  // namespace
