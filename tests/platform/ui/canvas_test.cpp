// A root canvas's local scale set by game code: drawn about the canvas's centre on top of the
// layout's own scale, taps following what is drawn, and the ratio kept when the screen changes.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/frame.hpp"
#include "tests/platform/ui/ui_test_scene.hpp"

namespace tessalo::ui {
namespace {

using core::Vector2;
using core::Vector3;

// Screen pixels (top-left origin) around every triangle drawn.
struct Bounds {
  Vector2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
  Vector2 centre() const { return (min + max) * 0.5f; }
  Vector2 size() const { return max - min; }
};

Bounds drawn() {
  Bounds b;
  for (const render::DrawItem& item : render::buildFrame().items) {
    if (item.kind != render::DrawItem::Kind::Triangles) continue;
    for (const render::Vertex& v : item.vertices) {
      b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y)};
      b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y)};
    }
  }
  return b;
}

// Whether a tap at a screen point (origin lower-left) reaches the image.
bool hits(Vector2 screen, const engine::GameObject* image) {
  const auto all = EventSystem::raycastAll(screen);
  return !all.empty() && all.front().graphic->gameObject() == image;
}

void expectNear(Vector2 a, Vector2 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 0.05f) << what;
  EXPECT_NEAR(a.y, b.y, 0.05f) << what;
}

TEST(RootCanvasScale, GameScaleShrinksTheDrawingAndTheTapsAboutTheCentreAndComesBack) {
  const struct {
    const char* what;
    RenderMode mode;
    int width, height;
  } cases[] = {
      {"camera canvas", RenderMode::ScreenSpaceCamera, 1080, 1920},
      {"camera canvas, wider screen", RenderMode::ScreenSpaceCamera, 720, 1280},
      {"overlay canvas, half-size screen", RenderMode::ScreenSpaceOverlay, 540, 960},
  };
  for (const auto& c : cases) {
    testing::UiScene scene;
    engine::Screen::setSize(c.width, c.height);
    Canvas* canvas = scene.canvas("Dialog", 302);
    canvas->renderMode = c.mode;
    // Off the centre, so that scaling about the image's own middle would show.
    engine::GameObject* image = testing::UiScene::rect("Card", canvas->gameObject(), {400, 200}, {200, 100});
    image->addComponent<Image>()->setSprite("white");
    scene.step();
    const Bounds full = drawn();
    // Screen points of canvas points at full size: one in the card's outer corner, one near the
    // middle of the card as it is at half size.
    const Vector2 outer = canvas->canvasToScreen({370, 180});
    const Vector2 inner = canvas->canvasToScreen({100, 50});
    ASSERT_TRUE(hits(outer, image)) << c.what;

    const Vector3 rest = canvas->transform()->localScale();
    canvas->transform()->setLocalScale(rest * 0.5f);
    for (int i = 0; i < 3; ++i) scene.step();
    EXPECT_EQ(canvas->transform()->localScale(), rest * 0.5f)
        << c.what << ": the layout keeps the game's scale";
    const Bounds half = drawn();
    const Vector2 middle{static_cast<float>(c.width) * 0.5f, static_cast<float>(c.height) * 0.5f};
    expectNear(half.size(), full.size() * 0.5f, std::string(c.what) + ": half the size");
    expectNear(half.centre() - middle, (full.centre() - middle) * 0.5f,
               std::string(c.what) + ": about the centre");
    EXPECT_FALSE(hits(outer, image)) << c.what << ": nothing is drawn there any more";
    EXPECT_TRUE(hits(inner, image)) << c.what;

    canvas->transform()->setLocalScale(Vector3{});
    scene.step();
    EXPECT_TRUE(EventSystem::raycastAll(inner).empty())
        << c.what << ": a canvas shrunk to nothing takes no tap";

    canvas->transform()->setLocalScale(rest);
    scene.step();
    const Bounds back = drawn();
    expectNear(back.min, full.min, std::string(c.what) + ": restored");
    expectNear(back.max, full.max, std::string(c.what) + ": restored");
    EXPECT_TRUE(hits(outer, image)) << c.what;
  }
}

TEST(RootCanvasScale, TheGameRatioOutlivesAScreenChangeAndTheLayoutStillPlacesTheCanvas) {
  testing::UiScene scene;
  Canvas* canvas = scene.canvas("Dialog", 302);
  canvas->renderMode = RenderMode::ScreenSpaceOverlay;
  testing::UiScene::rect("Card", canvas->gameObject(), {400, 200}, {0, 0})
      ->addComponent<Image>()
      ->setSprite("white");
  scene.step();
  ASSERT_EQ(canvas->transform()->localScale(), Vector3::one())
      << "on the reference screen a canvas unit is a pixel";
  canvas->transform()->setLocalScale(Vector3::one() * 0.5f);
  // Game code moving the canvas is undone; its scale is not.
  canvas->transform()->setPosition({10, 20, 0});
  scene.step();
  expectNear(drawn().size(), {200, 100}, "half of 400 x 200 pixels");
  expectNear(drawn().centre(), {540, 960}, "still placed at the screen's centre");

  engine::Screen::setSize(540, 960);
  scene.step();
  EXPECT_NEAR(canvas->transform()->localScale().x, 0.25f, 1e-6f) << "half of the new screen's 0.5";
  expectNear(drawn().size(), {100, 50}, "half of the card at the new screen's scale");
  expectNear(drawn().centre(), {270, 480}, "at the new screen's centre");
}

}  // namespace
}  // namespace tessalo::ui
