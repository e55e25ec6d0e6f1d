// The jumper's frame at its busiest: a view full of platforms (blue ones sliding, boosters on some), the
// player bouncing, the physics steps with their one-way hooks, every component's hooks and the draw list,
// beside the same engine's frame with an empty scene as the reference.
#include <benchmark/benchmark.h>

#include "stage_2d.hpp"

#include <filesystem>

#include "arcade/jumper/jumper_play.hpp"
#include "arcade/jumper/jumper_scenes.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/physics2d/world.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/font_metrics.hpp"
#include "platform/render/frame.hpp"
#include "platform/ui/ui_frame.hpp"

namespace {

using namespace tessalo;
using namespace tessalo::arcade;

constexpr int kWidth = 540, kHeight = 960;  // the window's size without display facts

struct Stage : bench::Stage2D {
  Stage() : Stage2D(kWidth, kHeight, {jumper::kReferenceWidth, jumper::kReferenceHeight}) {}
};

void BM_JumperBusiestFrame(benchmark::State& state) {
  Stage stage;
  jumper::registerJumperScenes(stage.engine.registry());
  jumper::buildInGame();
  // The same platforms on every run.
  engine::GameObject::find("Game_Controller")->getComponent<jumper::Platform_Generator>()->random.seed(1);
  stage.engine.step(1.0 / 60.0);
  // Forty more platforms inside the view, every kind but the sliding one, a booster on every fifth, clear
  // of the player's column: it bounces on its first plank for as long as the benchmark runs.
  const char* kinds[] = {"Platform_Green", "Platform_Green", "Platform_White", "Platform_Brown"};
  const float columns[] = {-3.5f, -2.5f, -1.6f, 1.6f, 2.5f, 3.5f};
  for (int i = 0; i < 40; ++i) {
    const float x = columns[i % 6];
    const float y = -5.0f + static_cast<float>(i) * 0.3f;
    engine::GameObject* p = jumper::templates::platform(kinds[i % 4], {x, y, 0.0f});
    if (i % 5 == 0) jumper::templates::booster(i % 10 == 0 ? "Spring" : "Trampoline", {x + 0.3f, y + 0.25f, 0.0f}, p);
  }
  stage.engine.step(1.0 / 60.0);
  sdl::OffscreenTarget target(kWidth, kHeight, &stage.fonts);
  const bool draw = state.range(0) != 0;
  for (auto _ : state) {
    stage.engine.step(1.0 / 60.0);
    if (draw) {
      target.draw(render::buildFrame());
    } else {
      benchmark::DoNotOptimize(render::buildFrame());
    }
  }
  state.counters["bodies"] = stage.world.bodyCount();
  state.counters["sprites"] = static_cast<double>(render::SpriteRenderer::all().size());
  if (jumper::lowerLeftOfView().y > -9.0f && engine::GameObject::find("Doodler") == nullptr)
    state.SkipWithError("the player fell out of the view");
}
BENCHMARK(BM_JumperBusiestFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The reference: the same engine and world with nothing in them.
void BM_EmptyFrame(benchmark::State& state) {
  Stage stage;
  for (auto _ : state) {
    stage.engine.step(1.0 / 60.0);
    benchmark::DoNotOptimize(render::buildFrame());
  }
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
