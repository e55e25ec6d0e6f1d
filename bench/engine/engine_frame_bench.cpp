// Cost of one engine frame with many live objects, each with a per-frame hook, a pending timed call
// and a waiting routine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// `withBehaviour`: each object also has a hook, a timed call and a routine, besides its tween.
void runEngineFrames(benchmark::State& state, bool withBehaviour) {
  const auto count = static_cast<int>(state.range(0));
  engine::Engine world;
  tween::attach(world);
  for (int i = 0; i < count; ++i) {
    auto* object = engine::GameObject::create("Busy" + std::to_string(i));
    if (withBehaviour) {
      auto* busy = object->addComponent<Busy>();
      busy->invoke("Never", 1.0e6f, [] {});
      busy->startRoutine(busy->waitLong());
    }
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

void BM_EngineFrame(benchmark::State& state) {
  runEngineFrames(state, true);
}
BENCHMARK(BM_EngineFrame)->Arg(1000);

// The reference: a plain loop doing the same work for the same objects with no engine around it. Each
// object is checked for liveness before its hook is called through a pointer, its timed call and its
// routine are checked against the clock, and its tween eases a position between two ends with the
// tween's default curve (out-quad), turning at each end, and writes it to the object's position.
struct PlainObject {
  std::string name;
  bool alive = true;
  float value = 0.0f;
  std::function<void(PlainObject&)> hook;
  double callAt = 0.0;
  std::function<void()> call;
  double wakeAt = 0.0;
  float from[3] = {0.0f, 0.0f, 0.0f};
  float to[3] = {0.0f, 100.0f, 0.0f};
  float position[3] = {0.0f, 0.0f, 0.0f};
  float elapsed = 0.0f;
  float duration = 1.0f;
  bool forward = true;
};

inline void stepTween(PlainObject& o, float dt) {
  o.elapsed += dt;
  if (o.elapsed >= o.duration) {
    o.elapsed -= o.duration;
    o.forward = !o.forward;
  }
  const float t = o.elapsed / o.duration;
  const float u = 1.0f - std::clamp(o.forward ? t : 1.0f - t, 0.0f, 1.0f);
  const float k = 1.0f - u * u;
  for (int axis = 0; axis < 3; ++axis) o.position[axis] = o.from[axis] + (o.to[axis] - o.from[axis]) * k;
}

// The references sit at a fixed alignment, so that their loops' speed does not move with the size of
// unrelated code before them in the program (a 16-byte shift made one 8% slower).
[[gnu::aligned(64)]] void BM_PlainLoopFrame(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<PlainObject>> objects;
  for (int i = 0; i < count; ++i) {
    auto o = std::make_unique<PlainObject>();
    o->name = "Busy" + std::to_string(i);
    o->hook = [](PlainObject& self) { self.value += 1.0f; };
    o->callAt = 1.0e6;
    o->call = [] {};
    o->wakeAt = 1.0e6;
    objects.push_back(std::move(o));
  }
  double now = 0.0;
  const float dt = 1.0f / 60.0f;
  for (auto _ : state) {
    now += dt;
    for (auto& o : objects) {
      if (o->alive) o->hook(*o);
    }
    for (auto& o : objects) {
      if (now >= o->callAt) {
        o->callAt = 1.0e30;
        o->call();
      }
    }
    for (auto& o : objects) {
      if (now >= o->wakeAt) o->wakeAt = 1.0e30;
    }
    for (auto& o : objects) {
      if (o->alive) stepTween(*o, dt);
    }
    benchmark::DoNotOptimize(objects.front()->position);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_PlainLoopFrame)->Arg(1000);

// The tween stage alone, beside the plain loop's tween part alone: where most of the frame goes.
void BM_EngineFrameTweensOnly(benchmark::State& state) {
  runEngineFrames(state, false);
}
BENCHMARK(BM_EngineFrameTweensOnly)->Arg(1000);

[[gnu::aligned(64)]] void BM_PlainLoopTweensOnly(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<PlainObject>> objects;
  for (int i = 0; i < count; ++i) objects.push_back(std::make_unique<PlainObject>());
  const float dt = 1.0f / 60.0f;
  for (auto _ : state) {
    for (auto& o : objects) {
      if (o->alive) stepTween(*o, dt);
    }
    benchmark::DoNotOptimize(objects.front()->position);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_PlainLoopTweensOnly)->Arg(1000);

}  // namespace
