// The jumper's sprites.
#include "arcade/jumper/jumper_pictures.hpp"

#include <memory>
#include <string>

#include "platform/render/paint.hpp"
#include "platform/render/sprite_library.hpp"

namespace tessalo::arcade::jumper {

namespace {

using core::Color;
namespace paint = render::paint;

// Paints the jumper's sprites out of simple filled shapes and offers them to the sprite library by
// name. registerJumperPictures pairs names with painters, and add wraps each painter so that the
// sprite it returns also carries the registered name. The shape painters fill a bitmap back to
// front, later shapes covering earlier ones, and pass it to finish, while paper sets up its own
// sprite at another scale. The play code picks several pictures by these names, so a renamed
// picture must be renamed there too.
constexpr float kPixelsPerUnit = 120.0f;
const Color kInk{0.16f, 0.13f, 0.12f, 1.0f};

render::Sprite finish(render::Bitmap bitmap) {
  render::Sprite sprite;
  sprite.bitmap = std::make_shared<const render::Bitmap>(std::move(bitmap));
  sprite.pixelsPerUnit = kPixelsPerUnit;
  return sprite;
}

// A platform plank: ink outline, body colour, a lighter top strip, optional crack.
render::Sprite plank(Color body, Color top, bool cracked, bool faded) {
  // At 120 pixels a unit the plank is about 1.67 units wide and 0.37 high.
  const int w = 200, h = 44;
  render::Bitmap b(w, h);
  const float alpha = faded ? 0.35f : 1.0f;
  // The ink box has half extents 98 x 19 and the body box 93 x 14 with a radius 5 smaller, which
  // leaves an even border of 5 pixels.
  paint::fill(b, paint::roundedBox(w / 2.0f, h / 2.0f, w / 2.0f - 2, h / 2.0f - 3, 18), kInk.withAlpha(alpha));
  paint::fill(b, paint::roundedBox(w / 2.0f, h / 2.0f, w / 2.0f - 7, h / 2.0f - 8, 13), body.withAlpha(alpha));
  paint::fill(b, paint::roundedBox(w / 2.0f, h / 2.0f - 7, w / 2.0f - 16, 4, 4), top.withAlpha(alpha));
  if (cracked) {
    // Two strokes meeting at (94, 22) form the crack. They ignore `alpha`, so the crack stays dark
    // on a faded plank.
    paint::fill(b, paint::capsule(100, 6, 94, 22, 2.5f), kInk);
    paint::fill(b, paint::capsule(94, 22, 104, 38, 2.5f), kInk);
  }
  return finish(std::move(b));
}

// The jumper: a round green creature with a snout, feet and one eye; legs tucked when rising.
render::Sprite doodler(bool rising) {
  const int w = 128, h = 128;
  render::Bitmap b(w, h);
  const Color body{0.62f, 0.82f, 0.24f, 1.0f};
  const Color belly{0.78f, 0.92f, 0.42f, 1.0f};
  // Bitmap y grows downwards. The outlined body ends at y 100, so the feet sit 14 pixels below it
  // when falling and 4 when rising.
  const float legY = rising ? 104.0f : 114.0f;
  for (float lx : {44.0f, 62.0f, 80.0f}) {
    // Legs start at y 86, inside the body, and are painted first so that the body hides their
    // upper ends.
    paint::fill(b, paint::capsule(lx, 86, lx, legY, 6), kInk);
    paint::fill(b, paint::capsule(lx - 6, legY, lx + 6, legY, 5), kInk);
  }
  paint::fill(b, paint::roundedBox(62, 60, 38, 40, 30), kInk);
  paint::fill(b, paint::roundedBox(62, 60, 33, 35, 26), body);
  paint::fill(b, paint::roundedBox(62, 76, 27, 14, 10), belly);
  // The snout points right: a mirrored scale faces it left.
  paint::fill(b, paint::roundedBox(104, 48, 20, 12, 8), kInk);
  paint::fill(b, paint::roundedBox(103, 48, 16, 8, 6), body);
  paint::fill(b, paint::ellipse(124, 48, 4, 10), kInk);
  paint::fill(b, paint::circle(74, 42, 10), Color::white());
  paint::fill(b, paint::circle(77, 42, 5), kInk);
  return finish(std::move(b));
}

render::Sprite spring() {
  render::Bitmap b(60, 60);
  for (int i = 0; i < 4; ++i) {
    // The coils start at y 14, 24, 34 and 44; the ink bars painted afterwards cap both ends.
    const float y = 14.0f + static_cast<float>(i) * 10.0f;
    paint::fill(b, paint::capsule(14, y, 46, y + 5, 4), Color(0.55f, 0.58f, 0.62f, 1.0f));
  }
  paint::fill(b, paint::roundedBox(30, 8, 22, 5, 3), kInk);
  paint::fill(b, paint::roundedBox(30, 54, 22, 5, 3), kInk);
  return finish(std::move(b));
}

render::Sprite trampoline() {
  render::Bitmap b(120, 60);
  paint::fill(b, paint::capsule(20, 24, 12, 56, 5), kInk);
  paint::fill(b, paint::capsule(100, 24, 108, 56, 5), kInk);
  paint::fill(b, paint::roundedBox(60, 22, 54, 12, 10), kInk);
  paint::fill(b, paint::roundedBox(60, 22, 49, 7, 6), Color(0.2f, 0.55f, 0.9f, 1.0f));
  return finish(std::move(b));
}

render::Sprite propeller() {
  render::Bitmap b(100, 70);
  paint::fill(b, paint::ellipse(28, 14, 24, 8), Color(0.95f, 0.3f, 0.3f, 1.0f));
  paint::fill(b, paint::ellipse(72, 14, 24, 8), Color(0.2f, 0.5f, 0.95f, 1.0f));
  paint::fill(b, paint::capsule(50, 16, 50, 34, 4), kInk);
  // The circle cut by the box leaves a dome from y 36 to 64. The ink band, painted next over y 58
  // to 66, covers the flat cut.
  paint::fill(b, paint::intersect(paint::circle(50, 62, 26), paint::roundedBox(50, 50, 30, 14, 2)), Color(0.98f, 0.82f, 0.2f, 1.0f));
  paint::fill(b, paint::roundedBox(50, 62, 28, 4, 2), kInk);
  return finish(std::move(b));
}

// Squared paper for the whole view (9 x 16 units at 60 pixels a unit): pale blue lines every half
// unit. Written pixel by pixel: a picture this large painted by shapes would cost a noticeable pause.
render::Sprite paper() {
  const int w = 540, h = 960;
  render::Bitmap b(w, h, 0xFFFBF6E9u);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (x % 30 == 0 || y % 30 == 0) b.pixels[static_cast<std::size_t>(y * w + x)] = 0xFFD6E2EEu;
    }
  }
  // finish is not used here: its 120 pixels a unit would shrink the paper to 4.5 x 8 units, half
  // the view each way.
  render::Sprite sprite;
  sprite.bitmap = std::make_shared<const render::Bitmap>(std::move(b));
  sprite.pixelsPerUnit = 60.0f;
  return sprite;
}

void add(render::SpriteLibrary& library, const std::string& name, std::function<render::Sprite()> painter) {
  // The closure holds its own copies of the name and painter, because it runs when the library
  // calls it, by which time the arguments may be gone.
  library.registerPainter(name, [name, painter] {
    render::Sprite sprite = painter();
    sprite.name = name;
    return sprite;
  });
}

}  // namespace

void registerJumperPictures() {
  render::SpriteLibrary& library = render::SpriteLibrary::instance();
  add(library, "jumper_doodler_fall", [] { return doodler(false); });
  add(library, "jumper_doodler_rise", [] { return doodler(true); });
  add(library, "jumper_platform_green",
      [] { return plank({0.42f, 0.75f, 0.2f, 1}, {0.7f, 0.92f, 0.45f, 1}, false, false); });
  add(library, "jumper_platform_blue",
      [] { return plank({0.25f, 0.55f, 0.92f, 1}, {0.6f, 0.8f, 1.0f, 1}, false, false); });
  add(library, "jumper_platform_white",
      [] { return plank({0.97f, 0.97f, 0.97f, 1}, {1, 1, 1, 1}, false, false); });
  add(library, "jumper_platform_white_spent",
      [] { return plank({0.97f, 0.97f, 0.97f, 1}, {1, 1, 1, 1}, false, true); });
  add(library, "jumper_platform_brown",
      [] { return plank({0.6f, 0.38f, 0.2f, 1}, {0.78f, 0.55f, 0.33f, 1}, true, false); });
  add(library, "jumper_platform_brown_broken",
      [] { return plank({0.6f, 0.38f, 0.2f, 1}, {0.78f, 0.55f, 0.33f, 1}, true, true); });
  add(library, "jumper_spring", spring);
  add(library, "jumper_trampoline", trampoline);
  add(library, "jumper_propeller", propeller);
  add(library, "jumper_paper", paper);
}

}  // namespace tessalo::arcade::jumper
