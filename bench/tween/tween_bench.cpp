// Cost of one frame of the tween stage with many running tweens.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/math.hpp"
#include "platform/tween/runner.hpp"
#include "platform/tween/sequence.hpp"
#include "platform/tween/tween.hpp"

namespace {

using namespace tessalo;

// 1,000 endless yoyo tweens of a 2D position, the shape of a busy board's effects.
void BM_AdvanceRunningTweens(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  tween::defaultRunner().clear();
  std::vector<core::Vector2> positions(count);
  for (std::size_t i = 0; i < count; ++i) {
    core::Vector2* p = &positions[i];
    tween::to<core::Vector2>([p] { return *p; }, [p](core::Vector2 v) { *p = v; }, {0.0f, 200.0f}, 0.5f)
        .setEase(tween::Ease::InOutSine)
        .setLoops(tween::kInfiniteLoops, tween::LoopType::Yoyo);
  }
  for (auto _ : state) {
    tween::defaultRunner().update(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(positions.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(count));
  tween::defaultRunner().clear();
}
BENCHMARK(BM_AdvanceRunningTweens)->Arg(1000);

// 1,000 endless sequences of eight chained steps (a shake), each linked to a live target.
void BM_AdvanceRunningSequences(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  tween::defaultRunner().clear();
  std::vector<float> angles(count);
  for (std::size_t i = 0; i < count; ++i) {
    float* a = &angles[i];
    tween::Sequence seq;
    for (float step : {10.0f, 0.0f, -10.0f, 0.0f, 10.0f, 0.0f, -10.0f, 0.0f}) {
      seq.append(tween::to<float>([a] { return *a; }, [a](float v) { *a = v; }, step, 0.033f)
                     .setEase(tween::Ease::InOutSine));
    }
    seq.setLoops(tween::kInfiniteLoops).linkTo([] { return true; });
  }
  for (auto _ : state) {
    tween::defaultRunner().update(1.0f / 60.0f, 1.0f / 60.0f);
    benchmark::DoNotOptimize(angles.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(count));
  tween::defaultRunner().clear();
}
BENCHMARK(BM_AdvanceRunningSequences)->Arg(1000);

}  // namespace
