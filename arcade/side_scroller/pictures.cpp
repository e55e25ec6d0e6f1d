// The side-scroller's sprites.
#include "arcade/side_scroller/pictures.hpp"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "platform/render/paint.hpp"
#include "platform/render/sprite_library.hpp"

namespace tessalo::arcade::side_scroller {

namespace {

using core::Color;
namespace paint = render::paint;

// Paints the sprites in code and registers them by name. A painter fills a bitmap from back to
// front, commonly an ink shape and then a smaller coloured one over it, so that a dark rim is
// left, and finish() wraps the result. Coordinates are pixels with y growing downward; boxes are
// given by centre, half sizes and corner radius. add() ties a painter to its name, and
// registerSideScrollerPictures() has to run before the library can find these names.
constexpr float kPixelsPerUnit = 100.0f;
const Color kInk{0.12f, 0.1f, 0.16f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Takes over the bitmap and shares it as const, so copies of the sprite use the same pixels. The
// name stays unset here; add() fills it in. At 100 pixels per unit the 100 x 120 player measures 1
// x 1.2 units.
render::Sprite finish(render::Bitmap bitmap, float pixelsPerUnit = kPixelsPerUnit) {
  render::Sprite sprite;
  sprite.bitmap = std::make_shared<const render::Bitmap>(std::move(bitmap));
  sprite.pixelsPerUnit = pixelsPerUnit;
  return sprite;
}

// An eye looking right: white, pupil, shine.
void eye(render::Bitmap& b, float x, float y, float r) {
  paint::fill(b, paint::circle(x, y, r + 3), kInk);
  paint::fill(b, paint::circle(x, y, r), kWhite);
  // The pupil's offset and size scale with r so that it stays inside the white: for r = 9 it sits
  // about 3.3 from the centre with radius 4.5, reaching 7.8.
  paint::fill(b, paint::circle(x + r * 0.35f, y + r * 0.1f, r * 0.5f), kInk);
  paint::fill(b, paint::circle(x + r * 0.15f, y - r * 0.3f, r * 0.18f), kWhite);
}

// Pallo: a round orange runner with a blue cap and boots.
render::Sprite player() {
  render::Bitmap b(100, 120);
  const Color body{1.0f, 0.6f, 0.18f, 1}, light{1.0f, 0.78f, 0.4f, 1}, cap{0.2f, 0.45f, 0.9f, 1};
  for (float x : {34.0f, 64.0f}) {
    // The boots go first so that the body's disc overlaps their tops. The leather sits one pixel
    // higher than the ink, which leaves a thicker rim at the sole.
    paint::fill(b, paint::roundedBox(x, 108, 15, 9, 6), kInk);
    paint::fill(b, paint::roundedBox(x, 107, 11, 5, 4), Color(0.45f, 0.25f, 0.15f, 1));
  }
  paint::fill(b, paint::circle(50, 62, 42), kInk);
  paint::fill(b, paint::circle(50, 62, 37), body);
  paint::fill(b, paint::ellipse(40, 44, 18, 10), light);
  paint::fill(b, paint::roundedBox(50, 24, 34, 12, 10), kInk);
  paint::fill(b, paint::roundedBox(50, 24, 30, 8, 7), cap);
  // The peak sticks out to x 98 on the right, the way the eye looks.
  paint::fill(b, paint::roundedBox(80, 30, 18, 5, 4), kInk);
  paint::fill(b, paint::roundedBox(80, 30, 15, 2.5f, 2), cap);
  eye(b, 66, 56, 9);
  paint::fill(b, paint::capsule(58, 80, 76, 78, 3), kInk);
  return finish(std::move(b));
}

// A purple beetle that walks right.
render::Sprite enemy() {
  render::Bitmap b(110, 80);
  const Color shell{0.55f, 0.28f, 0.75f, 1}, spot{0.75f, 0.5f, 0.92f, 1};
  // Legs before shell, so the shell hides their upper ends. The feet reach y 74 + 5 = 79 of 80
  // rows, which puts the beetle on the picture's lower edge.
  for (float x : {30.0f, 55.0f, 80.0f}) paint::fill(b, paint::capsule(x, 55, x - 6, 74, 5), kInk);
  paint::fill(b, paint::ellipse(52, 44, 46, 32), kInk);
  paint::fill(b, paint::ellipse(52, 44, 41, 27), shell);
  paint::fill(b, paint::circle(38, 34, 7), spot);
  paint::fill(b, paint::circle(58, 28, 5), spot);
  paint::fill(b, paint::circle(86, 46, 18), kInk);
  paint::fill(b, paint::circle(86, 46, 14), Color(0.4f, 0.2f, 0.55f, 1));
  eye(b, 90, 42, 6);
  return finish(std::move(b));
}

// The boss: a big green brute facing left, with a belt and a bottle-shaped nose.
render::Sprite boss() {
  // At 100 pixels per unit this is 2.4 x 3 units, the size buildBossScene gives the sprite, so it
  // is not stretched there.
  render::Bitmap b(240, 300);
  const Color skin{0.36f, 0.62f, 0.3f, 1}, dark{0.25f, 0.45f, 0.2f, 1}, belt{0.45f, 0.28f, 0.15f, 1};
  for (float x : {80.0f, 160.0f}) {
    paint::fill(b, paint::roundedBox(x, 270, 34, 26, 12), kInk);
    paint::fill(b, paint::roundedBox(x, 268, 28, 20, 9), dark);
  }
  paint::fill(b, paint::roundedBox(120, 170, 100, 100, 60), kInk);
  paint::fill(b, paint::roundedBox(120, 170, 93, 93, 55), skin);
  // As wide as the skin, half size 93, so the belt runs from rim to rim.
  paint::fill(b, paint::roundedBox(120, 215, 93, 14, 4), belt);
  paint::fill(b, paint::roundedBox(120, 215, 16, 12, 3), Color(0.95f, 0.8f, 0.25f, 1));
  // The head comes after the torso and covers its top: the torso starts at y 70, the head ends at
  // 112.
  paint::fill(b, paint::roundedBox(120, 60, 70, 52, 34), kInk);
  paint::fill(b, paint::roundedBox(120, 60, 64, 46, 30), skin);
  // Facing left: the eyes and the mouth sit on the left.
  paint::fill(b, paint::circle(76, 50, 16), kInk);
  paint::fill(b, paint::circle(76, 50, 12), kWhite);
  paint::fill(b, paint::circle(70, 52, 6), Color(0.8f, 0.1f, 0.1f, 1));
  paint::fill(b, paint::circle(116, 50, 16), kInk);
  paint::fill(b, paint::circle(116, 50, 12), kWhite);
  paint::fill(b, paint::circle(110, 52, 6), Color(0.8f, 0.1f, 0.1f, 1));
  paint::fill(b, paint::capsule(60, 86, 110, 82, 5), kInk);
  // The teeth's bases, at y 84 and 83, follow the slant of the mouth, which rises from 86 to 82.
  paint::fill(b, paint::polygon({{66, 84}, {74, 84}, {70, 94}}), kWhite);
  paint::fill(b, paint::polygon({{96, 83}, {104, 83}, {100, 93}}), kWhite);
  // The arms are mirrored about the middle, x 120: 40 pairs with 200 and 14 with 226.
  paint::fill(b, paint::capsule(40, 140, 14, 200, 16), kInk);
  paint::fill(b, paint::capsule(40, 140, 14, 200, 11), skin);
  paint::fill(b, paint::capsule(200, 140, 226, 200, 16), kInk);
  paint::fill(b, paint::capsule(200, 140, 226, 200, 11), skin);
  return finish(std::move(b));
}

// The bottle the boss throws.
render::Sprite bottle() {
  render::Bitmap b(40, 80);
  const Color glass{0.35f, 0.55f, 0.25f, 1};
  paint::fill(b, paint::roundedBox(20, 52, 16, 25, 7), kInk);
  paint::fill(b, paint::roundedBox(20, 14, 7, 13, 3), kInk);
  paint::fill(b, paint::roundedBox(20, 52, 12, 21, 5), glass);
  paint::fill(b, paint::roundedBox(20, 14, 4, 10, 2), glass);
  paint::fill(b, paint::roundedBox(20, 55, 12, 8, 2), Color(0.95f, 0.9f, 0.75f, 1));
  // A half-transparent shine, painted after the label because it overlaps it: the shine ends at y
  // 50, the label starts at 47.
  paint::fill(b, paint::roundedBox(14, 40, 2.5f, 10, 2), Color(1, 1, 1, 0.5f));
  paint::fill(b, paint::roundedBox(20, 4, 5, 3, 1), Color(0.6f, 0.35f, 0.2f, 1));
  return finish(std::move(b));
}

// A round grey boulder with cracks; `brown` for the player's own.
render::Sprite boulder(bool brown) {
  render::Bitmap b(100, 100);
  const Color stone = brown ? Color(0.62f, 0.45f, 0.3f, 1) : Color(0.55f, 0.55f, 0.6f, 1);
  const Color light = brown ? Color(0.78f, 0.62f, 0.45f, 1) : Color(0.72f, 0.72f, 0.78f, 1);
  paint::fill(b, paint::circle(50, 50, 47), kInk);
  paint::fill(b, paint::circle(50, 50, 42), stone);
  paint::fill(b, paint::ellipse(38, 34, 18, 11), light);
  // The first two strokes share the point (70, 66) and so read as one bent crack.
  paint::fill(b, paint::capsule(55, 55, 70, 66, 2.5f), kInk);
  paint::fill(b, paint::capsule(70, 66, 72, 80, 2.5f), kInk);
  paint::fill(b, paint::capsule(30, 62, 40, 72, 2.5f), kInk);
  return finish(std::move(b));
}

// Discs of radius 28, 24 and 17 leave a rim, a face and a darker middle for the star. The 60
// pixels make 0.6 units, the size the menu's coins are drawn at.
render::Sprite coin() {
  render::Bitmap b(60, 60);
  paint::fill(b, paint::circle(30, 30, 28), kInk);
  paint::fill(b, paint::circle(30, 30, 24), Color(1.0f, 0.8f, 0.15f, 1));
  paint::fill(b, paint::circle(30, 30, 17), Color(0.95f, 0.65f, 0.1f, 1));
  paint::fill(b, paint::star(30, 31, 13, 6, 5), Color(1.0f, 0.92f, 0.45f, 1));
  return finish(std::move(b));
}

render::Sprite key() {
  render::Bitmap b(90, 50);
  const Color gold{1.0f, 0.82f, 0.2f, 1};
  // Both rings have the same radius but the gold band is thinner, so ink shows on its inner and
  // outer side.
  paint::fill(b, paint::ring(22, 25, 14, 8), kInk);
  paint::fill(b, paint::ring(22, 25, 14, 5), gold);
  paint::fill(b, paint::roundedBox(58, 25, 26, 7, 3), kInk);
  paint::fill(b, paint::roundedBox(58, 25, 23, 4, 2), gold);
  for (float x : {70.0f, 80.0f}) {
    paint::fill(b, paint::roundedBox(x, 34, 4, 8, 2), kInk);
    // The tooth's gold starts at y 28 and the shaft's ends at 29, so the two join without an ink
    // line between them.
    paint::fill(b, paint::roundedBox(x, 34, 2, 6, 1), gold);
  }
  return finish(std::move(b));
}

// An iron gate: bars and a lock plate.
render::Sprite gate() {
  render::Bitmap b(80, 300);
  const Color iron{0.42f, 0.42f, 0.5f, 1};
  paint::fill(b, paint::roundedBox(40, 8, 40, 8, 3), kInk);
  paint::fill(b, paint::roundedBox(40, 292, 40, 8, 3), kInk);
  for (float x : {12.0f, 32.0f, 52.0f, 72.0f}) {
    paint::fill(b, paint::roundedBox(x, 150, 7, 146, 3), kInk);
    // The iron spans y 7 to 293 and so crosses both rails, which were painted before it.
    paint::fill(b, paint::roundedBox(x, 150, 4, 143, 2), iron);
  }
  // The lock plate follows the bars because it has to cover the middle ones.
  paint::fill(b, paint::roundedBox(40, 150, 18, 22, 4), kInk);
  paint::fill(b, paint::roundedBox(40, 150, 14, 18, 3), Color(1.0f, 0.82f, 0.2f, 1));
  paint::fill(b, paint::circle(40, 146, 4), kInk);
  return finish(std::move(b));
}

// A swirl of light in a ring: the way to the next scene.
render::Sprite portal() {
  render::Bitmap b(120, 200);
  paint::fill(b, paint::ellipse(60, 100, 56, 96), kInk);
  // The gradient's radius matches the oval's half height of 90: the violet is reached at top and
  // bottom, while the sides, 50 pixels out, stay paler.
  paint::fill(b, paint::ellipse(60, 100, 50, 90),
              paint::radial({60, 100}, 90, Color(1.0f, 0.95f, 1.0f, 1), Color(0.55f, 0.2f, 0.85f, 1)));
  paint::fill(b, paint::ring(60, 100, 30, 5), Color(0.85f, 0.6f, 1.0f, 0.8f));
  paint::fill(b, paint::ring(60, 100, 58, 4), Color(0.9f, 0.7f, 1.0f, 0.6f));
  return finish(std::move(b));
}

// One square of ground with grass on top; `top` false for the soil under it.
render::Sprite ground(bool top) {
  render::Bitmap b(100, 100, top ? 0u : 0xFF8A5A33u);
  const Color soil{0.54f, 0.35f, 0.2f, 1}, dots{0.45f, 0.28f, 0.16f, 1};
  paint::fill(b, paint::roundedBox(50, 50, 50, 50, 0), soil);
  // The soil under the grass is stretched over the whole block: only the grass tile has pebbles.
  for (int i = 0; top && i < 6; ++i) {
    // Fixed arithmetic scatters the pebbles, so the tile comes out the same every time: i = 1
    // gives (49, 73), i = 2 gives (86, 56). The remainders keep y at 50 or more, clear of the
    // grass.
    const float x = 12.0f + static_cast<float>((i * 37) % 80), y = 50.0f + static_cast<float>((i * 23) % 40);
    paint::fill(b, paint::ellipse(x, y, 6, 4), dots);
  }
  // Covers the flat soil painted above with a shade that darkens downward.
  if (!top) paint::fill(b, paint::roundedBox(50, 50, 50, 50, 0), paint::linear({50, 0}, soil, {50, 100}, Color(0.4f, 0.25f, 0.14f, 1)));
  if (top) {
    paint::fill(b, paint::roundedBox(50, 14, 50, 16, 0), Color(0.35f, 0.7f, 0.25f, 1));
    paint::fill(b, paint::roundedBox(50, 6, 50, 6, 0), Color(0.55f, 0.85f, 0.35f, 1));
    // Tufts at x 5, 19 and so on to 89, centred on the grass's lower edge at y 30, so that they
    // hang 6 pixels over the soil.
    for (float x = 5; x < 100; x += 14) paint::fill(b, paint::circle(x, 30, 6), Color(0.35f, 0.7f, 0.25f, 1));
    // Comes last, or the light green strip would cover it.
    paint::fill(b, paint::roundedBox(50, 1.5f, 50, 1.5f, 0), kInk);
  }
  return finish(std::move(b));
}

// A wooden plank for the moving platforms.
render::Sprite plank() {
  render::Bitmap b(200, 40);
  paint::fill(b, paint::roundedBox(100, 20, 99, 19, 8), kInk);
  paint::fill(b, paint::roundedBox(100, 20, 94, 14, 6), Color(0.75f, 0.5f, 0.25f, 1));
  paint::fill(b, paint::roundedBox(100, 12, 90, 4, 2), Color(0.9f, 0.68f, 0.4f, 1));
  for (float x : {40.0f, 100.0f, 160.0f}) paint::fill(b, paint::circle(x, 22, 3.5f), kInk);
  return finish(std::move(b), 100.0f);
}

// A stone block for walls.
render::Sprite stone() {
  render::Bitmap b(100, 100);
  paint::fill(b, paint::roundedBox(50, 50, 49, 49, 8), kInk);
  paint::fill(b, paint::roundedBox(50, 50, 44, 44, 6), Color(0.55f, 0.55f, 0.62f, 1));
  paint::fill(b, paint::roundedBox(50, 26, 40, 8, 4), Color(0.68f, 0.68f, 0.75f, 1));
  paint::fill(b, paint::capsule(20, 60, 45, 62, 2), kInk);
  paint::fill(b, paint::capsule(55, 75, 80, 72, 2), kInk);
  return finish(std::move(b));
}

// Water: see-through blue with a lighter wavy surface.
render::Sprite water() {
  render::Bitmap b(100, 100);
  paint::fill(b, paint::roundedBox(50, 55, 50, 45, 0),
              paint::linear({50, 10}, Color(0.3f, 0.6f, 0.95f, 0.7f), {50, 100}, Color(0.2f, 0.42f, 0.8f, 0.8f)));
  // The body starts at y 10 and these discs form the crests above it. They are 26 wide and 25
  // apart, so neighbours just overlap; the last, at x 112, only touches the right edge.
  for (float x = 0; x <= 100; x += 25) paint::fill(b, paint::circle(x + 12, 12, 13), Color(0.45f, 0.75f, 1.0f, 0.75f));
  paint::fill(b, paint::roundedBox(50, 6, 50, 2, 0), Color(0.85f, 0.95f, 1.0f, 0.9f));
  return finish(std::move(b));
}

// Deep water under the surface: the surface's lower colours, no waves.
render::Sprite deepWater() {
  render::Bitmap b(20, 100);
  // Row 0 has the colour and alpha that water() ends with at row 100, so no seam shows where the
  // two meet. Change both together.
  paint::fill(b, paint::roundedBox(10, 50, 10, 50, 0),
              paint::linear({10, 0}, Color(0.2f, 0.42f, 0.8f, 0.8f), {10, 100}, Color(0.08f, 0.2f, 0.5f, 0.9f)));
  // 20 pixels per unit makes it 1 unit wide and 5 deep.
  return finish(std::move(b), 20.0f);
}

// A chute the rolling boulders come out of.
render::Sprite chute() {
  render::Bitmap b(160, 160);
  paint::fill(b, paint::circle(80, 80, 76), kInk);
  paint::fill(b, paint::circle(80, 80, 70), Color(0.4f, 0.38f, 0.42f, 1));
  // The opening sits 4 pixels below the centre, which leaves the rim thicker above than below.
  paint::fill(b, paint::circle(80, 84, 48), Color(0.1f, 0.08f, 0.12f, 1));
  return finish(std::move(b));
}

render::Sprite cloud() {
  render::Bitmap b(240, 120);
  const Color c{1, 1, 1, 0.92f};
  // The parts are united before the fill because the white is slightly see-through: filled one by
  // one, their overlaps would show as denser patches.
  paint::fill(b, paint::unite(paint::unite(paint::circle(70, 70, 40), paint::circle(130, 55, 50)),
                              paint::unite(paint::circle(180, 75, 36), paint::roundedBox(125, 92, 95, 22, 20))),
              c);
  return finish(std::move(b));
}

// A far hill, round-topped.
render::Sprite hill(Color colour) {
  render::Bitmap b(400, 200);
  // The ellipse is centred on the lower edge, so only its upper half shows, topping out at y 30.
  // The box fills the bottom corners that the curve leaves open.
  paint::fill(b, paint::unite(paint::ellipse(200, 200, 200, 170), paint::roundedBox(200, 190, 200, 10, 0)), colour);
  // At 50 pixels per unit the hill is 8 x 4 units.
  return finish(std::move(b), 50.0f);
}

// The dash bar's two faces: a dark empty groove, and the full amber bar that shows over the meter's part.
render::Sprite bar(bool full) {
  render::Bitmap b(320, 40);
  // Both faces use the same ink box and the same inner box, so the full bar lines up exactly when
  // laid over the empty one.
  paint::fill(b, paint::roundedBox(160, 20, 158, 18, 12), kInk);
  if (full) {
    paint::fill(b, paint::roundedBox(160, 20, 152, 13, 9),
                paint::linear({0, 8}, Color(1.0f, 0.85f, 0.3f, 1), {0, 34}, Color(0.95f, 0.55f, 0.1f, 1)));
    paint::fill(b, paint::roundedBox(160, 13, 144, 3, 2), Color(1, 1, 1, 0.45f));
  } else {
    paint::fill(b, paint::roundedBox(160, 20, 152, 13, 9), Color(0.3f, 0.27f, 0.36f, 1));
  }
  return finish(std::move(b));
}

// A button face of the ending: a rounded block with a light top and a dark rim.
render::Sprite endingButton(Color face) {
  render::Bitmap b(200, 108);
  // Moves each channel 35% of the way to white: 0.25 becomes 0.25 + 0.75 * 0.35 = 0.51. A channel
  // already at 1 stays there.
  const Color light{face.r + (1 - face.r) * 0.35f, face.g + (1 - face.g) * 0.35f, face.b + (1 - face.b) * 0.35f, 1};
  paint::fill(b, paint::roundedBox(100, 54, 98, 52, 22), kInk);
  paint::fill(b, paint::roundedBox(100, 54, 92, 46, 18), face);
  paint::fill(b, paint::roundedBox(100, 32, 84, 16, 12), light);
  return finish(std::move(b));
}

// The ending's background: a night sky over the meadow, with stars.
render::Sprite ending() {
  // A quarter of the 1920 x 1080 reference size each way, so the proportions match.
  const int w = 480, h = 270;
  render::Bitmap b(w, h);
  paint::fill(b, paint::roundedBox(240, 135, 240, 135, 0),
              paint::linear({0, 0}, Color(0.08f, 0.07f, 0.2f, 1), {0, 270}, Color(0.3f, 0.2f, 0.42f, 1)));
  for (int i = 0; i < 40; ++i) {
    // Scattered by arithmetic, the same on every run: i = 1 gives (144, 84). The remainder by 180
    // keeps star centres above the hills, whose tops are at y 220.
    const float x = static_cast<float>((i * 137 + i * i * 7) % w), y = static_cast<float>((i * 71 + i * i * 13) % 180);
    paint::fill(b, paint::star(x, y, 3.0f + static_cast<float>(i % 3), 1.3f, 4, 0), Color(1, 1, 0.85f, 0.9f));
  }
  // Both ellipses are centred below the last row, so only their caps rise into the picture.
  paint::fill(b, paint::ellipse(120, 290, 200, 70), Color(0.2f, 0.4f, 0.25f, 1));
  paint::fill(b, paint::ellipse(380, 300, 220, 80), Color(0.16f, 0.34f, 0.2f, 1));
  return finish(std::move(b), 1.0f);
}

void add(render::SpriteLibrary& library, const std::string& name, std::function<render::Sprite()> painter) {
  // The closure copies the name and the painter because it is kept by the library after add()
  // returns. It also stamps the name on the sprite, which the painters leave unset.
  library.registerPainter(name, [name, painter] {
    render::Sprite sprite = painter();
    sprite.name = name;
    return sprite;
  });
}

}  // namespace

// The strings are the keys that scenes pass as sprite names, "ss_boss" or "ss_chute" for example,
// so a rename has to be made in both places. Painters that take an argument are wrapped in
// lambdas, since add() expects one without parameters.
void registerSideScrollerPictures() {
  render::SpriteLibrary& library = render::SpriteLibrary::instance();
  add(library, "ss_player", player);
  add(library, "ss_enemy", enemy);
  add(library, "ss_boss", boss);
  add(library, "ss_bottle", bottle);
  add(library, "ss_boulder", [] { return boulder(false); });
  add(library, "ss_player_boulder", [] { return boulder(true); });
  add(library, "ss_coin", coin);
  add(library, "ss_key", key);
  add(library, "ss_gate", gate);
  add(library, "ss_portal", portal);
  add(library, "ss_grass", [] { return ground(true); });
  add(library, "ss_soil", [] { return ground(false); });
  add(library, "ss_plank", plank);
  add(library, "ss_stone", stone);
  add(library, "ss_bar_empty", [] { return bar(false); });
  add(library, "ss_bar_full", [] { return bar(true); });
  add(library, "ss_button_menu", [] { return endingButton({0.25f, 0.65f, 0.3f, 1}); });
  add(library, "ss_button_exit", [] { return endingButton({0.8f, 0.3f, 0.25f, 1}); });
  add(library, "ss_ending", ending);
  add(library, "ss_water", water);
  add(library, "ss_water_deep", deepWater);
  add(library, "ss_chute", chute);
  add(library, "ss_cloud", cloud);
  add(library, "ss_hill_far", [] { return hill({0.55f, 0.75f, 0.6f, 1}); });
  add(library, "ss_hill_near", [] { return hill({0.42f, 0.66f, 0.4f, 1}); });
}

}  // namespace tessalo::arcade::side_scroller
