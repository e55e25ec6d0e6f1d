// The side-scroller's busiest level, "PalloScene4", one frame at a time: boulders rolling down the chute
// into the pit, beetles patrolling, the plank shuttling, every hook, the physics steps and the draw list
// (and, drawn, its pixels), beside the same engine's frame with an empty scene as the reference.
#include <benchmark/benchmark.h>

#include "stage_2d.hpp"

#include <filesystem>

#include "arcade/side_scroller/level_kit.hpp"
#include "arcade/side_scroller/scenes.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/input/input.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/physics2d/world.hpp"
#include "platform/render/frame.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/font_metrics.hpp"

namespace {

using namespace tessalo;
namespace side = tessalo::arcade::side_scroller;

// The window's size on a 1080p desktop: 90% of the usable height at the reference's aspect.
constexpr int kWidth = 1728, kHeight = 972;

struct Stage : bench::Stage2D {
  Stage() : Stage2D(kWidth, kHeight, {side::kReferenceWidth, side::kReferenceHeight}) {}
};

void BM_SideScrollerBusiestFrame(benchmark::State& state) {
  Stage stage;
  side::registerSideScrollerScenes(stage.engine.registry());
  engine::SceneManager::loadScene("PalloScene4");
  stage.engine.step(1.0 / 60.0);
  // The player waits on the key's block, beside the beetle, the lake and the plank, out of the boulders'
  // reach (they leap the pit, and roll on to the start).
  if (auto* player = engine::GameObject::findWithTag("Player")) {
    if (auto* body = player->getComponent<physics2d::Rigidbody2D>()) body->setPosition({55.0f, 3.4f});
  }
  // Seven seconds in: boulders out of the chute, on the ramp and rolling; five seconds of play measured.
  for (int i = 0; i < 7 * 60; ++i) stage.engine.step(1.0 / 60.0);
  if (engine::SceneManager::activeScene().name != "PalloScene4") state.SkipWithError("the level did not hold");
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
  if (engine::SceneManager::activeScene().name != "PalloScene4") state.SkipWithError("the player was lost meanwhile");
  state.counters["bodies"] = stage.world.bodyCount();
  state.counters["sprites"] = static_cast<double>(render::SpriteRenderer::all().size());
  state.counters["boulders"] = static_cast<double>(engine::GameObject::findGameObjectsWithTag("Boulder").size());
}
BENCHMARK(BM_SideScrollerBusiestFrame)->ArgName("drawn")->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);

// The reference: the same engine and world with nothing in them.
void BM_SideScrollerEmptyFrame(benchmark::State& state) {
  Stage stage;
  for (auto _ : state) {
    stage.engine.step(1.0 / 60.0);
    benchmark::DoNotOptimize(render::buildFrame());
  }
}
BENCHMARK(BM_SideScrollerEmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace
