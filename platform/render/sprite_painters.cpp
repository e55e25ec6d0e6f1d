// The pictures the game is drawn with, painted by code: glossy bubbles, cards, pills, coins, icons.
#include <cmath>
#include <string>

#include "platform/render/paint.hpp"
#include "platform/render/sprite_library.hpp"

namespace tessalo::render {

namespace {

using core::Color;
using core::Vector2;
namespace p = paint;

// Paints the built-in pictures by laying filled shapes over a fresh bitmap, back to front, so the
// order of the fill calls is the layering and moving one changes what covers what. The finished
// bitmap goes through make(), which wraps it as a sprite. Icons take a shared route: a shape
// function joins and cuts simple outlines into one, and iconSprite paints that in white. The
// registration function at the end only stores closures under names; the painting happens when the
// library first asks for a name.
Color rgb(int r, int g, int b, float a = 1.0f) { return Color::rgba8(r, g, b).withAlpha(a); }

Color mix(Color a, Color b, float t) { return Color::lerpUnclamped(a, b, t); }

// Mixes toward white carrying the colour's own alpha, so translucency stays as it was.
Color lighter(Color c, float t) { return mix(c, Color::white().withAlpha(c.a), t); }

Color darker(Color c, float t) { return mix(c, Color::black().withAlpha(c.a), t); }

// The bitmap is moved in and becomes read-only, so finish painting before calling this. The name
// stays empty here; SpriteLibrary::get() fills it in.
Sprite make(Bitmap b, SpriteBorder border = {}) {
  Sprite s;
  s.bitmap = std::make_shared<const Bitmap>(std::move(b));
  s.border = border;
  return s;
}

// A soft drop shadow under a shape: the shape moved down and feathered wide.
void shadow(Bitmap& b, const p::Sdf& shape, float dy, float softness, float alpha) {
  // Call this before filling the shape itself, so that the shape covers all but the displaced,
  // feathered edge.
  p::fill(b, p::offset(shape, 0.0f, dy), Color(0.0f, 0.0f, 0.05f, alpha), softness);
}

// A glossy bubble: a body lit from the upper left, a darker rim, a bright crescent highlight and
// a faint reflection at the lower right.
Sprite bubble(Color base, bool selected) {
  const int size = 200;
  const float c = size * 0.5f;
  // A selected bubble has a smaller body to make room for its halo: 88 + 8 = 96, still inside the
  // half size of 100.
  const float r = selected ? 88.0f : 92.0f;
  Bitmap b(size, size);
  if (selected) {
    // The glow is a full disc, but the body painted later hides its middle and leaves only the
    // outer band. Its gradient ends at r + 10, just past the disc's edge at r + 8.
    p::fill(b, p::circle(c, c, r + 8.0f), p::radial({c, c}, r + 10.0f, Color(1, 1, 1, 0.95f), Color(1, 1, 1, 0.0f)), 6.0f);
    p::fill(b, p::ring(c, c, r + 3.0f, 3.5f), Color(1, 1, 1, 0.95f), 1.5f);
  }
  const Color core = lighter(base, 0.55f);
  const Color rim = darker(base, 0.35f);
  // The light's centre sits up and to the left by about 0.46 r, so the farthest point of the body
  // is about 1.46 r away. A gradient radius of 1.45 r therefore reaches the rim colour right at
  // the lower right edge.
  p::fill(b, p::circle(c, c, r), p::radial({c - r * 0.3f, c - r * 0.35f}, r * 1.45f, core, rim), 1.5f);
  // The rim: a band that darkens toward the edge, soft on its inside.
  p::fill(b, p::ring(c, c, r - 5.0f, 5.0f), darker(base, 0.45f).withAlpha(0.45f), 6.0f);
  p::fill(b, p::ring(c, c, r - 1.0f, 1.2f), lighter(base, 0.3f).withAlpha(0.6f), 1.2f);
  // Highlight: a soft ellipse high on the left, and a small sharp dot inside it.
  p::fill(b, p::ellipse(c - r * 0.32f, c - r * 0.48f, r * 0.46f, r * 0.26f),
          p::linear({c, c - r * 0.8f}, Color(1, 1, 1, 0.85f), {c, c - r * 0.2f}, Color(1, 1, 1, 0.05f)), 6.0f);
  // Painted after the wide highlight so that the dot stays crisp on top of it.
  p::fill(b, p::circle(c - r * 0.52f, c - r * 0.42f, r * 0.08f), Color(1, 1, 1, 0.9f), 2.0f);
  // Reflection: a thin crescent along the lower right.
  p::fill(b, p::subtract(p::circle(c, c, r * 0.86f), p::circle(c - r * 0.12f, c - r * 0.14f, r * 0.86f)),
          Color(1, 1, 1, 0.28f), 3.0f);
  return make(std::move(b));
}

Sprite slot(Color fill, Color edge) {
  const int size = 100;
  Bitmap b(size, size);
  // Centre and half sizes: the box spans 6 to 94, which leaves a 6 pixel margin for the shadow.
  const auto box = p::roundedBox(50, 50, 44, 44, 18);
  shadow(b, box, 3.0f, 4.0f, 0.25f);
  p::fill(b, box, p::linear({50, 6}, lighter(fill, 0.15f), {50, 94}, fill), 1.2f);
  // The cut-out spans 10 to 90 across and 8 to 86 down, so the edge band is 4 pixels at the sides,
  // 2 at the top and 8 at the bottom, like a tray with a thick front.
  p::fill(b, p::subtract(box, p::roundedBox(50, 47, 40, 39, 15)), edge, 1.5f);
  // The margin of 6 plus the corner radius of 18 is 24, so a border of 30 keeps the round corners
  // out of the stretched middle.
  return make(std::move(b), {30, 30, 30, 30});
}

// A rounded card: a soft shadow, a gently graded face and a thin light top edge.
Sprite panel(Color face, Color edge) {
  const int size = 128;
  Bitmap b(size, size);
  // The card spans 8 to 112 vertically, off centre on purpose of the shadow: 16 pixels stay free
  // below it and 8 above.
  const auto box = p::roundedBox(64, 60, 56, 52, 34);
  shadow(b, box, 5.0f, 8.0f, 0.30f);
  p::fill(b, box, p::linear({64, 8}, lighter(face, 0.08f), {64, 112}, darker(face, 0.06f)), 1.2f);
  // Taking away the same box moved down by 2 leaves only a thin strip along the top edge.
  p::fill(b, p::subtract(box, p::offset(box, 0, 2.0f)), edge, 1.0f);
  return make(std::move(b), {48, 48, 48, 48});
}

// A pill button with depth: a darker lip below, the face graded top to bottom, and a gloss band.
Sprite button(Color base) {
  const int w = 160, h = 112;
  Bitmap b(w, h);
  // The lip reaches down to 102 and the face to 94, so 8 pixels of the darker lip show below the
  // face. The face has to be filled after the lip.
  const auto lip = p::roundedBox(80, 58, 72, 44, 40);
  const auto face = p::roundedBox(80, 52, 72, 42, 40);
  shadow(b, lip, 3.0f, 5.0f, 0.30f);
  p::fill(b, lip, darker(base, 0.35f), 1.2f);
  p::fill(b, face, p::linear({80, 10}, lighter(base, 0.25f), {80, 94}, darker(base, 0.05f)), 1.2f);
  // The band spans 14 to 46 and its gradient fades to nothing at 46, so no line shows at its lower
  // edge. The intersection keeps it from spilling past the pill's curve.
  p::fill(b, p::intersect(face, p::roundedBox(80, 30, 62, 16, 16)),
          p::linear({80, 14}, Color(1, 1, 1, 0.45f), {80, 46}, Color(1, 1, 1, 0.0f)), 3.0f);
  return make(std::move(b), {54, 52, 54, 52});
}

Sprite coin() {
  const int size = 128;
  const float c = 64;
  Bitmap b(size, size);
  shadow(b, p::circle(c, c, 56), 3.0f, 4.0f, 0.3f);
  p::fill(b, p::circle(c, c, 56), p::linear({c, 8}, rgb(255, 214, 64), {c, 120}, rgb(214, 132, 16)), 1.2f);
  // This gradient runs from dark to light, against the outer disc's light to dark, so the middle
  // looks pressed in.
  p::fill(b, p::circle(c, c, 44), p::linear({c, 20}, rgb(232, 160, 24), {c, 108}, rgb(255, 208, 72)), 1.2f);
  p::fill(b, p::ring(c, c, 44, 1.5f), rgb(170, 98, 8, 0.8f), 1.0f);
  p::fill(b, p::star(c, c + 2, 28, 12, 5), rgb(255, 236, 140), 1.2f);
  // The dark star sits 2 pixels lower and is then covered by the star below, so only a sliver of
  // it shows as a shadow under the edges.
  p::fill(b, p::offset(p::star(c, c + 2, 28, 12, 5), 0, 2), rgb(170, 98, 8, 0.35f), 1.5f);
  p::fill(b, p::star(c, c + 2, 28, 12, 5), rgb(255, 232, 120), 1.2f);
  p::fill(b, p::ellipse(c - 20, c - 30, 18, 9), Color(1, 1, 1, 0.55f), 5.0f);
  return make(std::move(b));
}

Sprite starSprite(bool filled) {
  const int size = 128;
  Bitmap b(size, size);
  // Filled and empty stars share this outline, so swapping one for the other does not shift the
  // picture.
  const auto outer = p::star(64, 68, 58, 26, 5);
  shadow(b, outer, 3.0f, 4.0f, 0.25f);
  if (filled) {
    p::fill(b, outer, rgb(204, 120, 12), 1.2f);
    // The smaller star leaves the first one visible as an outline: 8 pixels at the tips (58
    // against 50) and 4 at the inner corners (26 against 22).
    p::fill(b, p::star(64, 68, 50, 22, 5), p::linear({64, 14}, rgb(255, 236, 110), {64, 110}, rgb(255, 170, 20)), 1.2f);
    p::fill(b, p::ellipse(50, 48, 14, 8), Color(1, 1, 1, 0.5f), 5.0f);
  } else {
    p::fill(b, outer, rgb(120, 124, 140), 1.2f);
    p::fill(b, p::star(64, 68, 50, 22, 5), p::linear({64, 14}, rgb(205, 210, 222), {64, 110}, rgb(160, 166, 182)), 1.2f);
  }
  return make(std::move(b));
}

Sprite giftChest(bool open) {
  const int w = 160, h = 140;
  Bitmap b(w, h);
  const Color wood = rgb(176, 92, 40);
  const Color gold = rgb(255, 196, 48);
  const auto body = p::roundedBox(80, 96, 64, 36, 10);
  shadow(b, body, 4.0f, 6.0f, 0.3f);
  if (open) {
    // The glow and the raised lid go in before the body, which then hides the part of the glow
    // that reaches below its top edge at 60.
    p::fill(b, p::circle(80, 60, 52), p::radial({80, 60}, 56, rgb(255, 240, 160, 0.9f), rgb(255, 220, 80, 0.0f)), 4.0f);
    p::fill(b, p::roundedBox(80, 30, 62, 20, 12), darker(wood, 0.2f), 1.2f);
  }
  p::fill(b, body, p::linear({80, 60}, lighter(wood, 0.15f), {80, 132}, darker(wood, 0.25f)), 1.2f);
  if (!open) {
    // The lid ends at 74 while the body starts at 60, and it is painted after the body, so the
    // overlap hides the seam.
    const auto lid = p::roundedBox(80, 52, 66, 22, 16);
    p::fill(b, lid, p::linear({80, 30}, lighter(wood, 0.3f), {80, 74}, wood), 1.2f);
    p::fill(b, p::roundedBox(80, 52, 8, 22, 3), gold, 1.2f);
  } else {
    // Three coins at x 56, 80 and 104, the middle one 8 pixels higher. They are painted over the
    // body's top edge and seem to stick out of the chest.
    for (int i = 0; i < 3; ++i) {
      p::fill(b, p::circle(56.0f + 24.0f * static_cast<float>(i), 64.0f - (i == 1 ? 8.0f : 0.0f), 12), rgb(255, 206, 60), 1.2f);
    }
  }
  // The strap and lock come last for both states, over the lid or the coins.
  p::fill(b, p::roundedBox(80, 96, 8, 36, 3), gold, 1.2f);
  p::fill(b, p::roundedBox(80, 82, 13, 12, 4), rgb(255, 220, 90), 1.2f);
  p::fill(b, p::circle(80, 80, 3.5f), darker(wood, 0.5f), 1.0f);
  return make(std::move(b));
}

// Icons are white on transparent with a soft shadow, so that an image colour tints them.
Bitmap iconCanvas() { return Bitmap(128, 128); }

// Both passes use the same joined shape, so parts of one icon cast no shadow on each other.
void icon(Bitmap& b, const p::Sdf& shape) {
  shadow(b, shape, 3.0f, 4.0f, 0.3f);
  p::fill(b, shape, Color::white(), 1.2f);
}

// Eight teeth, one every 45 degrees, around a disc of radius 38.
p::Sdf gearShape() {
  p::Sdf teeth = p::circle(64, 64, 38);
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * core::kPi / 4.0f;
    const float ca = std::cos(a), sa = std::sin(a);
    // Each tooth starts at radius 30, inside the disc, so no gap can open between them. For i = 1
    // it runs from about (85.2, 85.2) to (96.5, 96.5).
    teeth = p::unite(teeth, p::capsule(64 + ca * 30, 64 + sa * 30, 64 + ca * 46, 64 + sa * 46, 9));
  }
  return p::subtract(teeth, p::circle(64, 64, 16));
}

// The direction must have length 1, since it scales the head together with size. Tip (112, 88),
// direction (1, 0) and size 22 give back corners at (90, 104.5) and (90, 71.5).
p::Sdf arrowHead(Vector2 tip, Vector2 dir, float size) {
  const Vector2 n{-dir.y, dir.x};
  const Vector2 back = tip - dir * size;
  return p::polygon({tip, back + n * (size * 0.75f), back - n * (size * 0.75f)});
}

p::Sdf shuffleShape() {
  // Two strokes that cross, each ending in an arrow head on the right.
  p::Sdf a = p::unite(p::capsule(22, 40, 48, 40, 7), p::capsule(48, 40, 80, 88, 7));
  // The shaft runs to x 92 and the head's back edge is at 90, so the two overlap and join without
  // a gap.
  a = p::unite(a, p::capsule(80, 88, 92, 88, 7));
  a = p::unite(a, arrowHead({112, 88}, {1, 0}, 22));
  // The second stroke is the first one mirrored about y 64: every 40 becomes 88 and the reverse.
  p::Sdf c = p::unite(p::capsule(22, 88, 48, 88, 7), p::capsule(48, 88, 80, 40, 7));
  c = p::unite(c, p::capsule(80, 40, 92, 40, 7));
  c = p::unite(c, arrowHead({112, 40}, {1, 0}, 22));
  return p::unite(a, c);
}

p::Sdf bulbShape() {
  p::Sdf glass = p::unite(p::circle(64, 52, 32), p::roundedBox(64, 80, 16, 14, 6));
  // The glass part ends at 94, and the two collars span 95 to 105 and 108 to 116. The narrow gaps
  // between them draw the screw base, so keep them when moving a part.
  p::Sdf base = p::unite(p::roundedBox(64, 100, 17, 5, 4), p::roundedBox(64, 112, 12, 4, 4));
  return p::unite(glass, base);
}

p::Sdf magnifierShape() {
  // The ring's lower right point is at about (75.2, 75.2), so a handle starting at (76, 76)
  // touches it.
  return p::unite(p::ring(54, 54, 30, 8), p::capsule(76, 76, 106, 106, 10));
}

p::Sdf videoShape() {
  const auto body = p::roundedBox(56, 64, 40, 30, 12);
  // The lens begins at x 98, two pixels right of the body's edge at 96, which keeps the two parts
  // distinct.
  const auto lens = p::polygon({{98, 64}, {122, 42}, {122, 86}});
  // The play triangle is cut out of the body, so whatever lies behind the icon shows through it.
  return p::unite(p::subtract(body, p::polygon({{46, 50}, {46, 78}, {70, 64}})), lens);
}

p::Sdf backShape() {
  // All three strokes start at (34, 64); that shared point makes the tip of the arrow.
  return p::unite(p::unite(p::capsule(34, 64, 62, 36, 9), p::capsule(34, 64, 62, 92, 9)), p::capsule(34, 64, 96, 64, 9));
}

p::Sdf closeShape() { return p::unite(p::capsule(36, 36, 92, 92, 10), p::capsule(92, 36, 36, 92, 10)); }

p::Sdf giftShape() {
  const auto box = p::roundedBox(64, 82, 40, 30, 6);
  const auto lid = p::roundedBox(64, 48, 46, 10, 5);
  const auto bow = p::unite(p::ring(50, 30, 10, 4), p::ring(78, 30, 10, 4));
  // Two slots stand for the ribbon: an upright one over x 59 to 69 that also notches the lid, and
  // a level one over y 63 to 69 just under the lid, which ends at 58.
  const auto gaps = p::unite(p::roundedBox(64, 82, 5, 32, 1), p::roundedBox(64, 66, 44, 3, 1));
  // The bow is joined after the cut, so the slots can never bite into it.
  return p::unite(p::subtract(p::unite(box, lid), gaps), bow);
}

p::Sdf lockShape() {
  // The box removes what lies below y 50, leaving the upper half of the ring as an arch.
  const auto shackle = p::subtract(p::ring(64, 50, 24, 7), p::roundedBox(64, 70, 40, 20, 0));
  const auto body = p::roundedBox(64, 82, 38, 30, 10);
  const auto hole = p::unite(p::circle(64, 76, 7), p::roundedBox(64, 88, 3, 9, 2));
  // The legs stand at x 40 and 88, which is 64 minus and plus the ring's radius of 24. They run
  // from the arch at 50 to 60, past the body's top at 52, so the lock stays in one piece.
  return p::unite(p::unite(shackle, p::capsule(40, 50, 40, 60, 7)), p::subtract(p::unite(body, p::capsule(88, 50, 88, 60, 7)), hole));
}

// Both strokes meet at (52, 90); move that point in both or the tick breaks apart.
p::Sdf checkShape() { return p::unite(p::capsule(28, 66, 52, 90, 11), p::capsule(52, 90, 100, 38, 11)); }

p::Sdf plusCoinShape() {
  // The plus is a hole in the disc, so it takes the colour of whatever is behind it.
  return p::subtract(p::circle(64, 64, 46), p::unite(p::roundedBox(64, 64, 26, 7, 3), p::roundedBox(64, 64, 7, 26, 3)));
}

p::Sdf soundShape() {
  const auto speaker = p::unite(p::roundedBox(36, 64, 12, 16, 3), p::polygon({{40, 48}, {68, 26}, {68, 102}, {40, 80}}));
  // Whole rings are cut down to arcs by a wedge that opens to the right from (70, 64), about 43
  // degrees to either side.
  const auto waves = p::intersect(p::unite(p::ring(66, 64, 24, 5), p::ring(66, 64, 42, 5)),
                                  p::polygon({{70, 64}, {128, 10}, {128, 118}}));
  return p::unite(speaker, waves);
}

p::Sdf musicShape() {
  const auto heads = p::unite(p::ellipse(40, 96, 18, 14), p::ellipse(92, 84, 18, 14));
  // Each stem ends at the height of its note head's centre, 96 and 84, so they overlap.
  const auto stems = p::unite(p::roundedBox(55, 62, 4, 34, 2), p::roundedBox(107, 50, 4, 34, 2));
  // The beam spans the outer edges of both stems, x 51 to 111, and rises by the same 12 pixels as
  // the heads.
  const auto beam = p::polygon({{51, 26}, {111, 14}, {111, 30}, {51, 42}});
  return p::unite(p::unite(heads, stems), beam);
}

Sprite iconSprite(const p::Sdf& shape) {
  Bitmap b = iconCanvas();
  icon(b, shape);
  return make(std::move(b));
}

Sprite progress(bool fill) {
  const int w = 96, h = 48;
  Bitmap b(w, h);
  // The radius equals the half height of 18, which makes the ends full half circles. With the 4
  // pixel margin at the sides a cap ends at 22, the border given below.
  const auto pill = p::roundedBox(48, 24, 44, 18, 18);
  if (fill) {
    p::fill(b, pill, p::linear({48, 6}, Color(1, 1, 1), {48, 42}, Color(0.86f, 0.86f, 0.86f)), 1.2f);
    p::fill(b, p::intersect(pill, p::roundedBox(48, 15, 38, 5, 5)), Color(1, 1, 1, 0.6f), 2.0f);
  } else {
    p::fill(b, pill, Color(0.0f, 0.0f, 0.08f, 0.35f), 1.2f);
    // A dark strip 2 pixels deep along the top edge makes the track look sunken.
    p::fill(b, p::subtract(pill, p::offset(pill, 0, 2)), Color(0, 0, 0, 0.25f), 1.0f);
  }
  return make(std::move(b), {22, 22, 22, 22});
}

// A background: the gradient of its colours with a few large, faint light discs for depth.
Sprite background(const std::vector<Color>& colors, int n) {
  const int w = 270, h = 480;
  Bitmap b = p::verticalGradient(w, h, colors);
  // The seed depends only on n, so a background repainted after a cache drop gets its discs in the
  // same places. Adding 1 keeps number 0 from starting at seed 0.
  unsigned seed = 2654435761u * static_cast<unsigned>(n + 1);
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // Takes bits 8 to 23, because the lowest bits of such a generator repeat after very few steps.
    // The result lies between 0 and 1, both included.
    return static_cast<float>((seed >> 8) & 0xFFFF) / 65535.0f;
  };
  for (int i = 0; i < 7; ++i) {
    // The draws happen in the order x, y, radius, seven times over; adding or swapping one moves
    // the discs of every background. The radius lies between 30 and 100.
    const float cx = next() * w, cy = next() * h, r = 30.0f + next() * 70.0f;
    p::fill(b, p::circle(cx, cy, r), p::radial({cx, cy}, r, Color(1, 1, 1, 0.10f), Color(1, 1, 1, 0.0f)), 2.0f);
  }
  return make(std::move(b));
}

}  // namespace

// Called from the library's constructor, so work through the reference alone. Registering a name
// twice keeps the later painter.
void registerBuiltInSprites(SpriteLibrary& lib) {
  lib.registerPainter("white", [] { return make(Bitmap(8, 8, 0xFFFFFFFFu), {3, 3, 3, 3}); });
  lib.registerPainter("circle", [] {
    Bitmap b(128, 128);
    p::fill(b, p::circle(64, 64, 62), Color::white(), 1.2f);
    return make(std::move(b));
  });
  lib.registerPainter("glow", [] {
    Bitmap b(128, 128);
    // The gradient reaches zero at the disc's own radius, so the glow has no visible rim.
    p::fill(b, p::circle(64, 64, 64), p::radial({64, 64}, 64, Color(1, 1, 1, 0.9f), Color(1, 1, 1, 0.0f)), 1.0f);
    return make(std::move(b));
  });
  lib.registerPainter("particle", [] {
    Bitmap b(32, 32);
    p::fill(b, p::circle(16, 16, 15), p::radial({16, 16}, 15, Color(1, 1, 1, 1.0f), Color(1, 1, 1, 0.0f)), 1.0f);
    return make(std::move(b));
  });
  lib.registerPainter("sparkle", [] {
    Bitmap b(64, 64);
    p::fill(b, p::circle(32, 32, 30), p::radial({32, 32}, 30, Color(1, 1, 1, 0.6f), Color(1, 1, 1, 0.0f)), 1.0f);
    p::fill(b, p::star(32, 32, 30, 6, 4, -90.0f), Color::white(), 1.2f);
    return make(std::move(b));
  });
  lib.registerPainter("shadow", [] {
    Bitmap b(128, 64);
    // The gradient's radius fits the ellipse's width, so it is still partly dark at the top and
    // bottom edges; the 4 pixel softness blurs them there.
    p::fill(b, p::ellipse(64, 32, 60, 28), p::radial({64, 32}, 60, Color(0, 0, 0, 0.5f), Color(0, 0, 0, 0.0f)), 4.0f);
    return make(std::move(b));
  });

  const Color bubbles[4] = {rgb(88, 176, 255), rgb(255, 118, 170), rgb(86, 214, 150), rgb(170, 130, 255)};
  for (int i = 0; i < 4; ++i) {
    // The closure keeps its own copy, since the colour table is gone by the time the painter runs.
    const Color c = bubbles[i];
    lib.registerPainter("bubble_" + std::to_string(i), [c] { return bubble(c, false); });
  }
  const Color selected[2] = {rgb(255, 176, 46), rgb(255, 120, 70)};
  for (int i = 0; i < 2; ++i) {
    const Color c = selected[i];
    lib.registerPainter("bubble_selected_" + std::to_string(i), [c] { return bubble(c, true); });
  }

  lib.registerPainter("slot", [] { return slot(Color(1, 1, 1, 0.95f), Color(0.55f, 0.6f, 0.75f, 0.45f)); });
  lib.registerPainter("slot_light", [] { return slot(Color(1, 1, 1, 0.4f), Color(1, 1, 1, 0.6f)); });
  lib.registerPainter("slot_filled", [] { return slot(rgb(255, 200, 70), rgb(200, 120, 20, 0.7f)); });

  lib.registerPainter("panel_white", [] { return panel(rgb(255, 255, 255), Color(1, 1, 1, 0.9f)); });
  lib.registerPainter("panel_cream", [] { return panel(rgb(255, 246, 226), Color(1, 1, 1, 0.9f)); });
  lib.registerPainter("panel_blue", [] { return panel(rgb(64, 112, 196), rgb(140, 180, 255, 0.9f)); });
  lib.registerPainter("panel_dark", [] { return panel(rgb(36, 40, 64, 0.92f), rgb(120, 130, 180, 0.6f)); });
  lib.registerPainter("panel_glass", [] { return panel(Color(1, 1, 1, 0.22f), Color(1, 1, 1, 0.5f)); });

  const std::pair<const char*, Color> buttons[] = {
      {"button_green", rgb(76, 196, 92)},   {"button_blue", rgb(60, 140, 240)},  {"button_orange", rgb(255, 150, 40)},
      {"button_red", rgb(236, 76, 76)},     {"button_purple", rgb(150, 90, 230)}, {"button_yellow", rgb(255, 204, 40)},
      {"button_grey", rgb(150, 156, 170)},  {"button_white", rgb(245, 245, 250)}};
  for (const auto& [name, c] : buttons) {
    const Color base = c;
    lib.registerPainter(name, [base] { return button(base); });
  }
  lib.registerPainter("progress_back", [] { return progress(false); });
  lib.registerPainter("progress_fill", [] { return progress(true); });

  lib.registerPainter("coin", [] { return coin(); });
  lib.registerPainter("star", [] { return starSprite(true); });
  lib.registerPainter("star_empty", [] { return starSprite(false); });
  lib.registerPainter("gift_chest", [] { return giftChest(false); });
  lib.registerPainter("gift_chest_open", [] { return giftChest(true); });

  lib.registerPainter("icon_settings", [] { return iconSprite(gearShape()); });
  lib.registerPainter("icon_shuffle", [] { return iconSprite(shuffleShape()); });
  lib.registerPainter("icon_hint", [] { return iconSprite(bulbShape()); });
  // Same shape as the hint icon, but painted and cached separately under its own name.
  lib.registerPainter("icon_bulb", [] { return iconSprite(bulbShape()); });
  lib.registerPainter("icon_magnifier", [] { return iconSprite(magnifierShape()); });
  lib.registerPainter("icon_video", [] { return iconSprite(videoShape()); });
  lib.registerPainter("icon_back", [] { return iconSprite(backShape()); });
  lib.registerPainter("icon_close", [] { return iconSprite(closeShape()); });
  lib.registerPainter("icon_gift", [] { return iconSprite(giftShape()); });
  lib.registerPainter("icon_lock", [] { return iconSprite(lockShape()); });
  lib.registerPainter("icon_check", [] { return iconSprite(checkShape()); });
  lib.registerPainter("icon_coin_plus", [] { return iconSprite(plusCoinShape()); });
  lib.registerPainter("icon_sound", [] { return iconSprite(soundShape()); });
  lib.registerPainter("icon_music", [] { return iconSprite(musicShape()); });
  lib.registerPainter("icon_star", [] { return iconSprite(p::star(64, 68, 56, 24, 5)); });

  for (int n = 0; n < 70; ++n) {
    // Colours are asked for at painting time, not here, so a table set later takes effect once the
    // cached picture is dropped. The reference to the library stays valid because the library
    // itself owns this closure.
    auto paintIt = [&lib, n] { return background(lib.backgroundColors(n), n); };
    // The count of 70 has to match the loop in setBackgroundColors, or some backgrounds would keep
    // their old colours.
    lib.registerPainter(backgroundSpriteName(n), paintIt);
    lib.registerPainter("bg_" + std::to_string(n), paintIt);
  }
}

}  // namespace tessalo::render
