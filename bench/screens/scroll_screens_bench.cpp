// Scrolling the theme picker (44 themes, 15 rows) and the chapter list (40 chapters) from end to end,
// one frame per 40-unit step: the frame (update, layout and draw list) and the objects alive, with
// rows that build their buttons and cards only near the view, against every row built at once.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/render/frame.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/ui_frame.hpp"
#include "shell/input/control_input.hpp"
#include "shell/screens/canvas_level.hpp"
#include "shell/screens/canvas_theme.hpp"
#include "tests/shell/screens/dialog_world.hpp"

namespace {

using namespace tessalo;
using shell::testing::DialogWorld;

// Passed as the top edge and negated as the bottom edge, this makes a band so wide that every row
// counts as near the view.
constexpr float kBandEverywhere = 1.0e9f;

// The root counts itself, so a plane without children gives 1, not 0.
int objectsUnder(const engine::GameObject* root) {
  int n = 1;
  for (engine::GameObject* child : root->children()) n += objectsUnder(child);
  return n;
}

// Moves the plane one step, turning back at either end.
struct Sweep {
  float direction = 40.0f;
  void step(ui::ScrollRect* scroll, ui::RectTransform* plane) {
    const float before = plane->anchoredPosition().y;
    scroll->scrollBy({0.0f, direction});
    // An unchanged y is the only sign of an end. A last step that moves the plane by less than 40
    // still counts as movement, so the turn comes on the following call.
    if (plane->anchoredPosition().y == before) {
      direction = -direction;
      // The reversed step runs in the same call, so the frame that meets an end is measured with a
      // moved plane too, not an idle one.
      scroll->scrollBy({0.0f, direction});
    }
  }
};

void themes(benchmark::State& state, bool allBuilt) {
  auto world = std::make_unique<DialogWorld>();
  shell::ControlMain* main = world->start();
  world->run(1.0);
  auto* theme = main->canvasTheme->getComponent<shell::CanvasTheme>();
  shell::setScreenScale(theme, 1.0f);
  theme->SetThemes(44, 0, std::vector<bool>(44, true));
  theme->ResetPlaneTheme();
  for (int i = 0; i < static_cast<int>(theme->themeControls.size()); ++i) {
    if (allBuilt) {
      // The picker keeps a band in each slot, so all slots are widened one by one; the chapter
      // list has a single band on its component.
      theme->slot(i)->SetTop(kBandEverywhere);
      theme->slot(i)->SetBottom(-kBandEverywhere);
    }
  }
  theme->EnableAutoAllInvoke();
  // One untimed frame takes the work that follows the setup, so the loop starts from a settled
  // screen.
  world->world.engine.step(1.0 / 60.0);
  Sweep sweep;
  double live = 0.0, objects = 0.0;
  for (auto _ : state) {
    sweep.step(theme->scroll.get(), theme->planeRect.get());
    world->world.engine.step(1.0 / 60.0);
    benchmark::DoNotOptimize(render::buildFrame());
    live += theme->liveButtons();
    objects += objectsUnder(theme->planeRect->gameObject());
  }
  // The sums become means per frame: a live sum of 12000 over 600 iterations is reported as 20.
  const double n = static_cast<double>(state.iterations());
  state.counters["live_buttons"] = live / n;
  state.counters["objects"] = objects / n;
}

void chapters(benchmark::State& state, bool allBuilt) {
  auto world = std::make_unique<DialogWorld>();
  for (int n = 0; n < 396; ++n) {
    shell::ControlMain::listStrings.push_back({{"CAT", 0, std::vector<std::string>{"CAT"}}}, "Tip");
  }
  shell::ControlMain* main = world->start();
  world->run(1.0);
  auto* list = main->canvasLevel->getComponent<shell::CanvasLevel>();
  if (allBuilt) {
    // The band is in place before RefreshTexts fills in the 40 chapters and before the first frame
    // runs.
    list->top = kBandEverywhere;
    list->bottom = -kBandEverywhere;
  }
  list->RefreshTexts(40, 0);
  shell::setScreenScale(list, 1.0f);
  list->EnableAutoAllInvoke();
  world->world.engine.step(1.0 / 60.0);
  Sweep sweep;
  double live = 0.0, objects = 0.0;
  for (auto _ : state) {
    sweep.step(list->scroll.get(), list->planeRect.get());
    world->world.engine.step(1.0 / 60.0);
    // Handing over the draw list keeps the compiler from dropping the work of building it.
    benchmark::DoNotOptimize(render::buildFrame());
    live += list->liveCards();
    objects += objectsUnder(list->planeRect->gameObject());
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["live_cards"] = live / n;
  state.counters["objects"] = objects / n;
}

void BM_ThemePickerScroll(benchmark::State& state) { themes(state, false); }
void BM_ThemePickerScrollAllBuilt(benchmark::State& state) { themes(state, true); }
void BM_ChapterListScroll(benchmark::State& state) { chapters(state, false); }
void BM_ChapterListScrollAllBuilt(benchmark::State& state) { chapters(state, true); }

// The iteration count is fixed, so both variants of a screen take the same 600 steps and their
// means cover the same sweep; a count chosen by elapsed time would differ between them.
BENCHMARK(BM_ThemePickerScroll)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_ThemePickerScrollAllBuilt)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_ChapterListScroll)->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(BM_ChapterListScrollAllBuilt)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
