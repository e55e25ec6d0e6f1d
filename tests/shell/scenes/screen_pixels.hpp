// Reading a drawn screen: where an object lies in the picture's pixels, and the colours there.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/core/math.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/render/bitmap.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo::shell::scenes::pixels {

// A rectangle of the picture in pixels, origin at the top left, the far edges excluded.
struct PixelBox final {
  int x0, y0, x1, y1;

  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  int midX() const { return (x0 + x1) / 2; }
  int midY() const { return (y0 + y1) / 2; }
  // The box shrunk by a fraction of its size on every side.
  PixelBox inset(float fraction) const {
    const int dx = static_cast<int>(static_cast<float>(width()) * fraction);
    const int dy = static_cast<int>(static_cast<float>(height()) * fraction);
    return {x0 + dx, y0 + dy, x1 - dx, y1 - dy};
  }
};

// Where an object's rectangle is drawn on a picture of the whole screen.
inline PixelBox boxOf(const engine::GameObject* object, int pictureHeight) {
  ui::Canvas::updateAllLayouts();
  const auto corners = ui::RectTransform::of(object)->worldCorners();
  const ui::Canvas* canvas = object->getComponentInParent<ui::Canvas>();
  core::Vector2 low = canvas->worldToScreen(corners[0]);
  core::Vector2 high = low;
  for (const auto& corner : corners) {
    const core::Vector2 p = canvas->worldToScreen(corner);
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  return {static_cast<int>(std::lround(low.x)), pictureHeight - static_cast<int>(std::lround(high.y)),
          static_cast<int>(std::lround(high.x)), pictureHeight - static_cast<int>(std::lround(low.y))};
}

inline core::Color pixel(const render::Bitmap& picture, int x, int y) {
  return render::unpackColor(picture.at(x, y));
}

inline core::Color average(const render::Bitmap& picture, const PixelBox& box) {
  float r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = std::max(0, box.y0); y < std::min(picture.height, box.y1); ++y) {
    for (int x = std::max(0, box.x0); x < std::min(picture.width, box.x1); ++x) {
      const core::Color c = pixel(picture, x, y);
      r += c.r;
      g += c.g;
      b += c.b;
      ++n;
    }
  }
  if (n == 0) return core::Color(0, 0, 0, 0);
  return core::Color(r / n, g / n, b / n, 1.0f);
}

inline double luminance(core::Color c) {
  auto linear = [](float channel) {
    const double v = channel;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

inline float channelDistance(core::Color a, core::Color b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The share of a box's pixels that differ by more than `tolerance` in some channel between two
// pictures of the same size.
inline double changedShare(const render::Bitmap& a, const render::Bitmap& b, const PixelBox& box,
                           float tolerance = 0.08f) {
  int changed = 0, n = 0;
  for (int y = std::max(0, box.y0); y < std::min(a.height, box.y1); ++y) {
    for (int x = std::max(0, box.x0); x < std::min(a.width, box.x1); ++x) {
      changed += channelDistance(pixel(a, x, y), pixel(b, x, y)) > tolerance ? 1 : 0;
      ++n;
    }
  }
  return n == 0 ? 0.0 : static_cast<double>(changed) / n;
}

}  // namespace tessalo::shell::scenes::pixels
