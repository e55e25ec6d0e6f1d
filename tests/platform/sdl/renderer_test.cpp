// The software renderer draws a picture turned a quarter round as turned, not stretched upright.
#include "platform/sdl/renderer.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/bitmap.hpp"
#include "platform/render/draw_list.hpp"

namespace tessalo::sdl {
namespace {

// A 8 x 16 picture: the upper half red, the lower half blue.
std::shared_ptr<const render::Sprite> twoHalves() {
  render::Bitmap b(8, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) b.at(x, y) = y < 8 ? 0xFFFF0000u : 0xFF0000FFu;
  auto sprite = std::make_shared<render::Sprite>();
  sprite->name = "two_halves";
  sprite->bitmap = std::make_shared<const render::Bitmap>(std::move(b));
  return sprite;
}

// The quad as a sprite renderer emits it: corners (xMin,yMin) (xMin,yMax) (xMax,yMax) (xMax,yMin) of
// the picture, here already on screen.
render::DrawItem quad(std::shared_ptr<const render::Sprite> sprite, core::Vector2 a, core::Vector2 b,
                      core::Vector2 d, core::Vector2 e) {
  render::DrawItem item;
  item.sprite = std::move(sprite);
  const core::Color white = core::Color::white();
  const render::Vertex va{a, white, {0, 1}}, vb{b, white, {0, 0}}, vd{d, white, {1, 0}}, ve{e, white, {1, 1}};
  item.vertices = {va, vb, vd, va, vd, ve};
  return item;
}

TEST(SoftwareRenderer, APictureTurnedAQuarterShowsItsHalvesSideBySide) {
  struct Case {
    const char* turn;
    core::Vector2 a, b, d, e;
    bool redOnLeft;
  };
  // A 40 x 20 box about (30, 30): turned 90 degrees counter-clockwise the picture's top points left,
  // turned 270 it points right.
  const Case cases[] = {{"90", {50, 40}, {10, 40}, {10, 20}, {50, 20}, true},
                        {"270", {10, 20}, {50, 20}, {50, 40}, {10, 40}, false}};
  for (const Case& c : cases) {
    OffscreenTarget target(60, 60, nullptr);
    ASSERT_TRUE(target.ok());
    render::DrawList list;
    list.width = list.height = 60;
    list.items.push_back(quad(twoHalves(), c.a, c.b, c.d, c.e));
    target.draw(list);
    const render::Bitmap pixels = target.pixels();
    const std::uint32_t left = pixels.at(15, 30) & 0xFFFFFFu;
    const std::uint32_t right = pixels.at(45, 30) & 0xFFFFFFu;
    EXPECT_EQ(left, c.redOnLeft ? 0xFF0000u : 0x0000FFu) << c.turn;
    EXPECT_EQ(right, c.redOnLeft ? 0x0000FFu : 0xFF0000u) << c.turn;
    EXPECT_EQ(pixels.at(30, 25) & 0xFFFFFFu, pixels.at(30, 35) & 0xFFFFFFu)
        << c.turn << ": no split across the width";
  }
}

TEST(SoftwareRenderer, APicturePaintedAnewShowsItsNewPixelsWhetherItsSizeStaysOrChanges) {
  // As the 3D pass hands its picture each frame: one name, a new version, no smaller copies.
  struct Frame {
    int w, h;
    std::uint32_t colour;
  };
  const Frame frames[] = {
      {20, 20, 0xFFFF0000u}, {20, 20, 0xFF00FF00u}, {20, 20, 0xFF0000FFu}, {10, 20, 0xFFFFFF00u}};
  OffscreenTarget target(20, 20, nullptr);
  ASSERT_TRUE(target.ok());
  int version = 0;
  for (const Frame& f : frames) {
    auto sprite = std::make_shared<render::Sprite>();
    sprite->name = "render.world3d";
    sprite->bitmap = std::make_shared<const render::Bitmap>(f.w, f.h, f.colour);
    sprite->version = ++version;
    sprite->smallerCopies = false;
    render::DrawList list;
    list.width = list.height = 20;
    list.items.push_back(quad(sprite, {0, 20}, {0, 0}, {20, 0}, {20, 20}));
    target.draw(list);
    EXPECT_EQ(target.pixels().at(10, 10) & 0xFFFFFFu, f.colour & 0xFFFFFFu) << "version " << version;
  }
}

}  // namespace
}  // namespace tessalo::sdl
