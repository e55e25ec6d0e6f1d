// Laying out and drawing a busy canvas: 200 images and 100 texts, software renderer, offscreen.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/frame.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace {

using namespace tessalo;

// The build's copy of the fonts, or Debian's own when the resources were not built.
std::filesystem::path fontFolder() {
  const std::filesystem::path built = std::filesystem::path(TESSALO_RESOURCE_DIR) / "fonts";
  // The test looks for one font file rather than the folder, so a folder that exists without that
  // font also leads to the system's fonts.
  return std::filesystem::exists(built / "DejaVuSans.ttf") ? built : "/usr/share/fonts/truetype/dejavu";
}

struct BusyCanvas {
  BusyCanvas() : fonts(fontFolder()), target(540, 960, &fonts) {
    ui::FontMetrics::setCurrent(&fonts);
    engine::Screen::setSize(540, 960);
    engine::GameObject* cam = engine::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->transform()->setPosition({0, 0, -10});
    cam->addComponent<render::Camera>();
    engine::GameObject* root = engine::GameObject::create<ui::RectTransform>("Canvas");
    root->addComponent<ui::Canvas>();
    const char* sprites[] = {"bubble_0", "bubble_1", "coin", "star", "panel_white", "button_green", "icon_hint"};
    for (int i = 0; i < 200; ++i) {
      engine::GameObject* o = engine::GameObject::create<ui::RectTransform>("Image", root);
      auto* rt = ui::RectTransform::of(o);
      rt->setSizeDelta({90, 90});
      // Ten columns 96 apart and twenty rows 90 apart. Image 57 is in column 7, row 5, which gives
      // x = -480 + 672 = 192 and y = -900 + 450 = -450.
      rt->setAnchoredPosition({-480.0f + 96.0f * static_cast<float>(i % 10), -900.0f + 90.0f * static_cast<float>(i / 10)});
      auto* img = o->addComponent<ui::Image>();
      img->setSprite(sprites[i % 7]);
      // Indices 4 to 6 are the panel, the button and the icon, so this test depends on the order
      // and length of the sprite list. It makes 84 of the 200 images sliced.
      if (i % 7 >= 4) img->type = ui::Image::Type::Sliced;
    }
    for (int i = 0; i < 100; ++i) {
      engine::GameObject* o = engine::GameObject::create<ui::RectTransform>("Text", root);
      auto* rt = ui::RectTransform::of(o);
      rt->setSizeDelta({200, 60});
      // Five columns 215 apart, over the same twenty row heights as the images: text 99 lands at x
      // = 430, y = 810.
      rt->setAnchoredPosition({-430.0f + 215.0f * static_cast<float>(i % 5), -900.0f + 90.0f * static_cast<float>(i / 5)});
      auto* t = o->addComponent<ui::Text>();
      t->setText("Word " + std::to_string(i));
      t->fontSize = 40;
      t->alignment = ui::TextAnchor::MiddleCenter;
    }
    // The first frame and the first draw happen in the constructor, outside the timed loops.
    engine.step(1.0 / 60.0);
    target.draw(render::buildFrame());  // paints the sprites and glyphs once
  }
  // The current metrics point at a member of this object, so they are reset here, before the
  // members are destroyed.
  ~BusyCanvas() { ui::FontMetrics::setCurrent(nullptr); }

  // The declaration order matters: the engine must exist before the constructor body creates
  // objects, and the fonts before the target that receives their address. Destruction runs the
  // other way round.
  engine::Engine engine;
  sdl::TtfFonts fonts;
  sdl::OffscreenTarget target;
};

void BM_UiLayoutAndDrawList(benchmark::State& state) {
  BusyCanvas scene;
  for (auto _ : state) {
    // No engine step runs in the loop, so each iteration builds its list from the same scene.
    render::DrawList list = render::buildFrame();
    benchmark::DoNotOptimize(list.items.data());
  }
}
BENCHMARK(BM_UiLayoutAndDrawList)->Unit(benchmark::kMillisecond);

void BM_UiSoftwareRender(benchmark::State& state) {
  BusyCanvas scene;
  // Built once outside the loop, so only the drawing is timed.
  const render::DrawList list = render::buildFrame();
  for (auto _ : state) scene.target.draw(list);
}
BENCHMARK(BM_UiSoftwareRender)->Unit(benchmark::kMillisecond);

void BM_UiFrame(benchmark::State& state) {
  BusyCanvas scene;
  // Times the work of the two benchmarks above together: a new list and its drawing in each
  // iteration.
  for (auto _ : state) scene.target.draw(render::buildFrame());
}
BENCHMARK(BM_UiFrame)->Unit(benchmark::kMillisecond);

}  // namespace
