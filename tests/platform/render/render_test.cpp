// The software renderer against a committed picture, and the sprite registry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/log.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/frame.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/sdl/png.hpp"
#include "platform/sdl/renderer.hpp"
#include "platform/sdl/ttf_fonts.hpp"
#include "platform/ui/font_metrics.hpp"
#include "tests/platform/render/font_folder.hpp"
#include "tests/platform/render/render_scene.hpp"

namespace tessalo {
namespace {

namespace fs = std::filesystem;

// This lies in the source tree, unlike outputDir(), so writing to it changes the committed
// picture.
fs::path fixturePath() { return fs::path(TESSALO_SOURCE_DIR) / "tests/fixtures/render/canvas_scene.png"; }

fs::path outputDir() {
  fs::path dir = fs::path(TESSALO_BIN_DIR) / "test-output";
  fs::create_directories(dir);
  return dir;
}

struct Difference {
  // The largest channel difference met in the whole picture, kept even when it is within the
  // tolerance.
  int worst = 0;
  long over = 0;  // pixels with a channel further off than the tolerance
};

// Walks a's pixels and reads b at the same index, so both must have the same size; the caller
// asserts that first. A pixel counts once however many channels are off: 0x102030 against 0x102040
// differs by 16 in blue, which with a tolerance of 12 gives worst 16 and over 1.
Difference compare(const render::Bitmap& a, const render::Bitmap& b, int tolerance) {
  Difference d;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    int worst = 0;
    // Blue, green and red; the alpha byte at the top is not compared.
    for (int shift : {0, 8, 16}) {
      const int ca = static_cast<int>((a.pixels[i] >> shift) & 0xFF);
      const int cb = static_cast<int>((b.pixels[i] >> shift) & 0xFF);
      worst = std::max(worst, std::abs(ca - cb));
    }
    d.worst = std::max(d.worst, worst);
    // A difference equal to the tolerance still passes.
    if (worst > tolerance) ++d.over;
  }
  return d;
}

// Owns the fonts for the length of one test, while FontMetrics is handed only a raw pointer to
// them.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fonts_ = std::make_unique<sdl::TtfFonts>(testing::fontFolder());
    // A fatal failure here keeps the test body from running, so no test draws with fonts that did
    // not load.
    ASSERT_TRUE(fonts_->ok());
    ui::FontMetrics::setCurrent(fonts_.get());
  }
  // Runs before fonts_ is destroyed, so FontMetrics is not left pointing at freed fonts.
  void TearDown() override { ui::FontMetrics::setCurrent(nullptr); }

  std::unique_ptr<sdl::TtfFonts> fonts_;
};

TEST_F(RenderTest, CanvasSceneMatchesTheCommittedPicture) {
  engine::Engine engine;
  // A third of the 1080 x 1920 canvas in each direction, so the shape is kept: the 900-unit card
  // comes out 300 pixels wide.
  engine::Screen::setSize(360, 640);
  testing::buildRenderScene();
  // A fixed step, not measured time, so the picture does not depend on the speed of the machine.
  engine.step(1.0 / 60.0);

  sdl::OffscreenTarget target(360, 640, fonts_.get());
  ASSERT_TRUE(target.ok());
  target.draw(render::buildFrame());
  const render::Bitmap actual = target.pixels();
  // Saved before the comparison, so a mismatch leaves the actual picture on disk to look at.
  ASSERT_TRUE(sdl::savePng(actual, outputDir() / "canvas_scene.png"));

  // Any value counts, even an empty one. The new fixture is then read back below, so in such a run
  // the comparison only checks the trip through PNG.
  if (std::getenv("TESSALO_WRITE_FIXTURES")) {
    ASSERT_TRUE(sdl::savePng(actual, fixturePath()));
  }
  const auto expected = sdl::loadPng(fixturePath());
  ASSERT_TRUE(expected.has_value()) << "missing " << fixturePath();
  // compare() indexes both pictures alike, so a different size has to stop the test here.
  ASSERT_EQ(expected->width, actual.width);
  ASSERT_EQ(expected->height, actual.height);
  // Glyph edges may shift by a shade between FreeType builds; shapes and colours may not.
  const Difference d = compare(actual, *expected, 12);
  // 360 x 640 is 230400 pixels, and the division by 500 rounds down, so at most 460 may be over
  // the tolerance.
  EXPECT_LE(d.over, static_cast<long>(actual.pixels.size() / 500)) << "worst channel difference " << d.worst;
}

// Each run has its own engine, scene and target, but the fonts and the sprite library carry over,
// so state left in them by the first run would show in the second. The pixels must match exactly,
// with no tolerance, since the same build draws both.
TEST_F(RenderTest, SameSceneGivesTheSamePixelsTwice) {
  render::Bitmap first;
  for (int run = 0; run < 2; ++run) {
    engine::Engine engine;
    engine::Screen::setSize(180, 320);
    testing::buildRenderScene();
    engine.step(1.0 / 60.0);
    sdl::OffscreenTarget target(180, 320, fonts_.get());
    target.draw(render::buildFrame());
    if (run == 0) {
      first = target.pixels();
    } else {
      EXPECT_EQ(first.pixels, target.pixels().pixels);
    }
  }
}

TEST(SpriteLibraryTest, UnknownNamesGetAPlaceholderAndLogOnce) {
  auto& lib = render::SpriteLibrary::instance();
  // Must exist before the first get(), or the message would be missed. The library is shared by
  // the whole process, so the name has to be one that no other test asks for.
  core::LogCapture log;
  const auto a = lib.get("no_such_picture_here");
  const auto b = lib.get("no_such_picture_here");
  EXPECT_EQ(log.count("no_such_picture_here"), 1u);
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->placeholder);
  EXPECT_EQ(a, b);
  // Having handed out a placeholder does not make the name a known one.
  EXPECT_FALSE(lib.has("no_such_picture_here"));
  EXPECT_TRUE(lib.has("bubble_0"));
  EXPECT_FALSE(lib.get("bubble_0")->placeholder);
}

TEST(SpriteLibraryTest, EveryBackgroundNumberHasItsOwnPicture) {
  auto& lib = render::SpriteLibrary::instance();
  for (int n : {0, 1, 35, 69}) {
    const auto s = lib.get(render::backgroundSpriteName(n));
    ASSERT_FALSE(s->placeholder) << n;
    EXPECT_EQ(s->bitmap->height, 480);
  }
  // Compares the pixels, not the sprites, so two names sharing one picture would fail.
  EXPECT_NE(lib.get(render::backgroundSpriteName(1))->bitmap->pixels,
            lib.get(render::backgroundSpriteName(2))->bitmap->pixels);
  EXPECT_TRUE(lib.get(render::backgroundSpriteName(70))->placeholder);
}

}  // namespace
}  // namespace tessalo

#include "platform/engine/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo {
namespace {

TEST(SpriteLibraryTest, GameColoursRepaintTheBackgroundsAndImagesShowTheNewPicture) {
  engine::Engine engine;
  auto* image = engine::GameObject::create<ui::RectTransform>("Background")->addComponent<ui::Image>();
  image->setSprite("bg_5");
  const auto before = image->spriteData();
  auto& lib = render::SpriteLibrary::instance();
  // Ignores the background's number and gives red twice, so the top row must be red whichever
  // picture the image shows.
  lib.setBackgroundColors([](int) { return std::vector<core::Color>{core::Color(1, 0, 0), core::Color(1, 0, 0)}; });
  const core::Color top = render::unpackColor(image->spriteData()->bitmap->at(135, 0));
  // The image was not given its sprite again: spriteData() alone has to find the repainted one.
  EXPECT_NE(image->spriteData(), before);
  EXPECT_GT(top.r, 0.9f);
  EXPECT_LT(top.g, 0.2f);
  // The library outlives this test, so without this later tests would get red backgrounds.
  lib.setBackgroundColors(nullptr);
  EXPECT_LT(render::unpackColor(image->spriteData()->bitmap->at(135, 0)).r, 0.99f);
}

}  // namespace
}  // namespace tessalo

#include "platform/engine/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo {
namespace {

// The canvases are made first and the sprite last, so creation order would put the coin on top;
// only the sorting orders -1, 5, 10 place it between them.
TEST(DrawOrderTest, WorldSpritesAndCanvasesInterleaveBySortingOrder) {
  engine::Engine engine;
  engine::Screen::setSize(540, 960);
  ui::Canvas* low = testing::makeCameraAndCanvas("Low");
  low->setSortingOrder(-1);
  ui::Canvas* high = testing::makeCameraAndCanvas("High");
  high->setSortingOrder(10);
  for (ui::Canvas* c : {low, high}) {
    engine::GameObject* o = testing::makeRect("Image", c->gameObject(), {100, 100}, {0, 0});
    o->addComponent<ui::Image>()->setSprite(c == low ? "bubble_0" : "bubble_1");
  }
  engine::GameObject* piece = engine::GameObject::create("Piece");
  auto* sr = piece->addComponent<render::SpriteRenderer>();
  sr->setSprite("coin");
  sr->sortingOrder = 5;
  piece->transform()->setPosition({1.0f, 0.0f, 0.0f});
  engine.step(1.0 / 60.0);

  const render::DrawList list = render::buildFrame();
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.items[0].sprite->name, "bubble_0");
  EXPECT_EQ(list.items[1].sprite->name, "coin");
  EXPECT_EQ(list.items[2].sprite->name, "bubble_1");
  // A 128-pixel sprite at 100 pixels per unit is 1.28 world units; the view is 10 units tall.
  const auto& v = list.items[1].vertices;
  // Vertices 0 and 2 are opposite corners. 960 pixels over 10 units is 96 a unit, so the width is
  // 122.88 pixels, centred at 270 + 96 = 366 for x = 1.
  EXPECT_NEAR(v[2].position.x - v[0].position.x, 1.28f * 96.0f, 0.01f);
  EXPECT_NEAR((v[0].position.x + v[2].position.x) / 2, 270 + 96, 0.01f);
  sr->flipX = true;
  // The flip shows without another engine step, as buildFrame() reads it anew; the first corner
  // now takes the picture's right edge.
  EXPECT_EQ(render::buildFrame().items[1].vertices[0].uv.x, 1.0f);
}

}  // namespace
}  // namespace tessalo

namespace tessalo {
namespace {

TEST(CameraTest, ScreenAndWorldPointsRoundTripForBothProjections) {
  engine::Engine engine;
  engine::Screen::setSize(540, 960);
  engine::GameObject* o = engine::GameObject::create("Camera");
  o->transform()->setPosition({2, 1, -10});
  auto* cam = o->addComponent<render::Camera>();
  // Orthographic size 5: the screen's height is 10 units, centred on the camera.
  EXPECT_NEAR(cam->worldToScreenPoint({2, 6, 0}).y, 960, 1e-3f);
  // Half the view's width is 5 x 540 / 960 = 2.8125 units, so this point lies on the left edge.
  EXPECT_NEAR(cam->worldToScreenPoint({2 - 2.8125f, 1, 0}).x, 0, 1e-3f);
  // This camera has no MainCamera tag and is still returned as the main one.
  EXPECT_EQ(render::Camera::main(), cam);
  for (bool ortho : {true, false}) {
    cam->orthographic = ortho;
    for (const core::Vector3 p : {core::Vector3{0, 0, 0}, core::Vector3{3, -2, 5}, core::Vector3{-1, 4, 20}}) {
      const core::Vector3 s = cam->worldToScreenPoint(p);
      // The screen point carries its depth in z; in perspective x and y alone would fit a whole
      // ray of world points.
      const core::Vector3 back = cam->screenToWorldPoint(s);
      EXPECT_NEAR(back.x, p.x, 1e-3f) << ortho;
      EXPECT_NEAR(back.y, p.y, 1e-3f) << ortho;
      EXPECT_NEAR(back.z, p.z, 1e-3f) << ortho;
    }
  }
  // Straight ahead is the screen's centre in perspective too; farther points crowd the centre.
  EXPECT_NEAR(cam->worldToScreenPoint({2, 1, 30}).x, 270, 1e-3f);
  // The loop left the camera in perspective. Both points are one unit to the right, but 100 and 20
  // units away, so the farther one lands at a fifth of the offset from the centre.
  EXPECT_LT(cam->worldToScreenPoint({3, 1, 90}).x, cam->worldToScreenPoint({3, 1, 10}).x);
}

}  // namespace
}  // namespace tessalo
