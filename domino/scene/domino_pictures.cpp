// Painting the faces and the back.
#include "domino/scene/domino_pictures.hpp"

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "domino/pieces/domino_controller.hpp"
#include "platform/render/paint.hpp"
#include "platform/render/sprite_library.hpp"

namespace tessalo::domino {

namespace {

using core::Color;
namespace paint = render::paint;

// Paints the piece pictures on bitmaps and hands the sprite library one painter per sprite name.
// Register walks the faces and the back and passes a painting function to registerBoth, which
// wraps it twice: once as painted, once turned by quarterTurned. A face is a tile body with
// paintHalf run for its two numbers; the back shares the body's outline. NameOf and QuarterNameOf
// are the link to drawing: the table asks for sprites by the same names that were registered here,
// so the two must change together.
constexpr float kW = static_cast<float>(DominoPictures::kWidth);
constexpr float kH = static_cast<float>(DominoPictures::kHeight);
// The tile stays 5 pixels inside the bitmap on each side, giving half sizes of 43 by 91. The
// margin leaves room for the shadow, which is painted 2 pixels lower than the tile.
constexpr float kEdge = 5.0f;

// Pip places on a 3 x 3 grid of one half (columns and rows -1, 0, 1).
std::vector<std::pair<int, int>> pipsOf(int n) {
  switch (n) {
    case 1:
      return {{0, 0}};
    case 2:
      return {{-1, -1}, {1, 1}};
    case 3:
      return {{-1, -1}, {0, 0}, {1, 1}};
    case 4:
      return {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    case 5:
      return {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}};
    case 6:
      return {{-1, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}};
    // Zero lands here: a blank half has no pips, so paintHalf's loop draws nothing for it.
    default:
      return {};
  }
}

// A pip colour per number, so that a glance tells the numbers apart even when the piece is small.
Color pipColor(int n) {
  // Built once, on the first call. The entry for 0 is there to keep the index equal to the number;
  // a blank half paints no pip with it.
  static const std::array<Color, 7> colors{Color(0.1f, 0.1f, 0.1f),    Color(0.1f, 0.1f, 0.12f),
                                           Color(0.05f, 0.32f, 0.62f), Color(0.62f, 0.1f, 0.1f),
                                           Color(0.08f, 0.42f, 0.16f), Color(0.1f, 0.1f, 0.12f),
                                           Color(0.42f, 0.12f, 0.5f)};
  // Not range checked: n must be 0 to 6, which the loops in Register keep to.
  return colors[static_cast<std::size_t>(n)];
}

// top is the y of the half's upper edge: 0 puts the pip grid's centre at y 48, 96 puts it at 144.
// Pips sit about 25 pixels apart with a radius of about 9, so neighbours do not touch and the
// outermost reach from about 14 to 82 across the 96 pixel width.
void paintHalf(render::Bitmap& b, int n, float top) {
  const float cx = kW * 0.5f;
  const float cy = top + kH * 0.25f;
  const float step = kW * 0.26f;
  const float r = kW * 0.095f;
  for (const auto& [col, row] : pipsOf(n)) {
    const float x = cx + static_cast<float>(col) * step;
    const float y = cy + static_cast<float>(row) * step;
    // The pip's shadow goes down first, one pixel lower, so that the pip covers all but its lower
    // rim.
    paint::fill(b, paint::circle(x, y + 1.0f, r), Color(0.0f, 0.0f, 0.0f, 0.25f), 2.0f);
    paint::fill(b, paint::circle(x, y, r), pipColor(n));
  }
}

render::Sprite face(int larger, int smaller) {
  render::Bitmap b(DominoPictures::kWidth, DominoPictures::kHeight);
  const float halfW = kW * 0.5f - kEdge;
  const float halfH = kH * 0.5f - kEdge;
  // Shadow, dark rim, then the two tones: the upper half ivory, the lower half a warmer cream.
  paint::fill(b, paint::roundedBox(kW * 0.5f, kH * 0.5f + 2.0f, halfW, halfH, 12.0f),
              Color(0.0f, 0.0f, 0.0f, 0.35f), 3.0f);
  paint::fill(b, paint::roundedBox(kW * 0.5f, kH * 0.5f, halfW, halfH, 12.0f), Color(0.25f, 0.2f, 0.14f));
  // Three pixels smaller on each side than the rim shape beneath it, which is what leaves the dark
  // rim visible.
  const auto inner = paint::roundedBox(kW * 0.5f, kH * 0.5f, halfW - 3.0f, halfH - 3.0f, 10.0f);
  // The cutting box covers y 0 to 96 and is wider than the tile, so it cuts only along the middle;
  // the rounded corners come from inner. The lower half does the same for y 96 to 192.
  const auto upper = paint::intersect(inner, paint::roundedBox(kW * 0.5f, kH * 0.25f, kW, kH * 0.25f, 0.0f));
  const auto lower = paint::intersect(inner, paint::roundedBox(kW * 0.5f, kH * 0.75f, kW, kH * 0.25f, 0.0f));
  paint::fill(b, upper, Color(0.99f, 0.97f, 0.9f));
  paint::fill(b, lower, Color(0.93f, 0.86f, 0.7f));
  // The dividing bar, 62 by 4 pixels, is painted after both tones so that it hides the seam
  // between them at y 96.
  paint::fill(b, paint::roundedBox(kW * 0.5f, kH * 0.5f, halfW - 12.0f, 2.0f, 1.0f),
              Color(0.3f, 0.24f, 0.17f));
  paintHalf(b, larger, 0.0f);
  paintHalf(b, smaller, kH * 0.5f);
  render::Sprite sprite;
  sprite.bitmap = std::make_shared<const render::Bitmap>(std::move(b));
  // Scales the picture so that its 192 pixels of height span one piece height in world units.
  sprite.pixelsPerUnit = kH / Constants::dominoHeight;
  return sprite;
}

// Uses the same body and shadow sizes as face, so a piece keeps its outline when it is turned
// over.
render::Sprite back() {
  render::Bitmap b(DominoPictures::kWidth, DominoPictures::kHeight);
  const float halfW = kW * 0.5f - kEdge;
  const float halfH = kH * 0.5f - kEdge;
  paint::fill(b, paint::roundedBox(kW * 0.5f, kH * 0.5f + 2.0f, halfW, halfH, 12.0f),
              Color(0.0f, 0.0f, 0.0f, 0.35f), 3.0f);
  paint::fill(b, paint::roundedBox(kW * 0.5f, kH * 0.5f, halfW, halfH, 12.0f),
              paint::linear({0.0f, 0.0f}, Color(0.16f, 0.26f, 0.55f), {kW, kH}, Color(0.08f, 0.12f, 0.32f)));
  paint::fill(b, paint::ring(kW * 0.5f, kH * 0.5f, kW * 0.26f, 3.0f), Color(0.85f, 0.72f, 0.35f));
  paint::fill(b, paint::star(kW * 0.5f, kH * 0.5f, kW * 0.16f, kW * 0.07f, 5), Color(0.85f, 0.72f, 0.35f));
  render::Sprite sprite;
  sprite.bitmap = std::make_shared<const render::Bitmap>(std::move(b));
  sprite.pixelsPerUnit = kH / Constants::dominoHeight;
  return sprite;
}

// The picture turned a quarter counter-clockwise: the top row becomes the left column.
render::Sprite quarterTurned(const render::Sprite& upright) {
  const render::Bitmap& from = *upright.bitmap;
  // Width and height trade places: a 96 by 192 picture becomes 192 by 96.
  render::Bitmap to(from.height, from.width);
  // With a 96 pixel wide source, the top right pixel (95, 0) goes to (0, 0) and the top left (0,
  // 0) goes to (0, 95): the top row, read right to left, runs down the left column.
  for (int y = 0; y < from.height; ++y)
    for (int x = 0; x < from.width; ++x) to.at(y, from.width - 1 - x) = from.at(x, y);
  render::Sprite sprite;
  sprite.bitmap = std::make_shared<const render::Bitmap>(std::move(to));
  // The scale is carried over unchanged, since turning swaps the sides but not the size of a
  // pixel.
  sprite.pixelsPerUnit = upright.pixelsPerUnit;
  return sprite;
}

void registerBoth(render::SpriteLibrary& library, const std::string& name, const std::string& quarterName,
                  std::function<render::Sprite()> paintUpright) {
  // The name and the painter are captured by value because the painter is kept beyond this call,
  // while Register passes names that are temporaries.
  library.registerPainter(name, [name, paintUpright] {
    render::Sprite sprite = paintUpright();
    sprite.name = name;
    return sprite;
  });
  library.registerPainter(quarterName, [quarterName, paintUpright] {
    // Paints the upright picture afresh and turns it, so the quarter picture does not depend on
    // the upright one having been painted before.
    render::Sprite sprite = quarterTurned(paintUpright());
    sprite.name = quarterName;
    return sprite;
  });
}

}  // namespace

std::string DominoPictures::QuarterNameOf(int index) {
  const std::string upright = NameOf(index);
  // An index without a picture stays empty here too, instead of becoming the bare suffix
  // "_quarter".
  return upright.empty() ? upright : upright + "_quarter";
}

std::string DominoPictures::NameOf(int index) {
  // Tested before the range check, because the back's index lies outside 0 to 27 and would
  // otherwise get an empty name.
  if (index == DominoController::kFaceDownPicture) return "domino_back";
  if (index < 0 || index > 27) return {};
  return "domino_" + std::to_string(index);
}

void DominoPictures::Register() {
  render::SpriteLibrary& library = render::SpriteLibrary::instance();
  // Taking smaller only up to larger visits each pair once: 1 + 2 + ... + 7 = 28 faces, with no
  // 2|5 beside 5|2.
  for (int larger = 0; larger <= 6; ++larger) {
    for (int smaller = 0; smaller <= larger; ++smaller) {
      const int index = DominoController::PictureIndex({smaller, larger});
      registerBoth(library, NameOf(index), QuarterNameOf(index),
                   [larger, smaller] { return face(larger, smaller); });
    }
  }
  registerBoth(library, NameOf(DominoController::kFaceDownPicture),
               QuarterNameOf(DominoController::kFaceDownPicture), [] { return back(); });
}

}  // namespace tessalo::domino
