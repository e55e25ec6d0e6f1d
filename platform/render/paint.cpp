// Signed-distance shapes and gradients for the code-painted sprites.
#include "platform/render/paint.hpp"

#include <algorithm>
#include <cmath>

namespace tessalo::render::paint {

using core::Color;
using core::Vector2;

// Turns shapes given as distance functions into blended pixels. The shape functions return
// closures that own copies of their parameters, and unite(), subtract(), intersect() and offset()
// wrap such closures in further ones, so a composed shape is a tree of calls. fill() samples that
// tree at block centres and then at pixel centres, makes coverage from the distance and asks the
// shader for the colour. verticalGradient() and halve() use neither and compute whole bitmaps
// directly.
void fill(Bitmap& target, const Sdf& shape, const Shader& shader, float feather) {
  const float f = std::max(feather, 0.01f);
  // Blocks of 8 x 8 pixels whose centre lies farther outside than the block's half diagonal plus
  // the soft edge cannot be touched: the distances here never overstate the true distance.
  constexpr int kBlock = 8;
  // With a feather of 1 this is 5.6576 + 1 = 6.6576 pixels, so a block reading 7 at its centre is
  // skipped after a single call.
  const float reach = static_cast<float>(kBlock) * 0.7072f + f;
  for (int by = 0; by < target.height; by += kBlock) {
    for (int bx = 0; bx < target.width; bx += kBlock) {
      const float cx = static_cast<float>(bx) + kBlock * 0.5f;
      const float cy = static_cast<float>(by) + kBlock * 0.5f;
      if (shape(cx, cy) > reach) continue;
      const int yEnd = std::min(by + kBlock, target.height);
      const int xEnd = std::min(bx + kBlock, target.width);
      for (int y = by; y < yEnd; ++y) {
        for (int x = bx; x < xEnd; ++x) {
          const float px = static_cast<float>(x) + 0.5f;
          const float py = static_cast<float>(y) + 0.5f;
          // The soft edge straddles the outline: with f = 1, distance 0 gives coverage 0.5,
          // distance 0.25 gives 0.25, and 0.5 or more gives nothing.
          const float coverage = std::clamp(0.5f - shape(px, py) / f, 0.0f, 1.0f);
          if (coverage <= 0.0f) continue;
          target.blend(x, y, shader(px, py), coverage);
        }
      }
    }
  }
}

void fill(Bitmap& target, const Sdf& shape, Color color, float feather) {
  fill(target, shape, solid(color), feather);
}

Sdf circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Sdf ellipse(float cx, float cy, float rx, float ry) {
  // Distance scaled by the smaller radius: exact enough for soft highlights.
  return [=](float x, float y) {
    const float nx = (x - cx) / rx;
    const float ny = (y - cy) / ry;
    // With radii 4 and 2, a point 8 to the right of the centre reads (2 - 1) * 2 = 2 though it is
    // 4 away. Scaling by the larger radius could overstate distances and make fill() skip blocks
    // it should paint.
    return (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx, ry);
  };
}

Sdf roundedBox(float cx, float cy, float halfW, float halfH, float radius) {
  return [=](float x, float y) {
    const float qx = std::abs(x - cx) - halfW + radius;
    const float qy = std::abs(y - cy) - halfH + radius;
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    // The first term measures outside the box shrunk by the radius, the second is non-zero only
    // within it; taking the radius off rounds the corners.
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

Sdf capsule(float ax, float ay, float bx, float by, float r) {
  return [=](float x, float y) {
    const float pax = x - ax, pay = y - ay, bax = bx - ax, bay = by - ay;
    const float len2 = bax * bax + bay * bay;
    // Clamping keeps the nearest point on the segment; when both ends coincide, h = 0 leaves a
    // circle around a.
    const float h = len2 > 0.0f ? std::clamp((pax * bax + pay * bay) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(pax - bax * h, pay - bay * h) - r;
  };
}

Sdf polygon(std::vector<Vector2> points) {
  return [pts = std::move(points)](float x, float y) {
    const std::size_t n = pts.size();
    if (n < 3) return 1e9f;
    float d = 1e30f;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      const Vector2 a = pts[j];
      const Vector2 b = pts[i];
      const float ex = b.x - a.x, ey = b.y - a.y;
      const float wx = x - a.x, wy = y - a.y;
      const float len2 = ex * ex + ey * ey;
      const float h = len2 > 0.0f ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
      d = std::min(d, std::hypot(wx - ex * h, wy - ey * h));
      // Even-odd rule: each edge crossed to the right of the point flips the state. The strict
      // comparison on both ends counts a shared corner once and rules out horizontal edges, so the
      // division never meets zero.
      if (((a.y > y) != (b.y > y)) && (x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)) inside = !inside;
    }
    return inside ? -d : d;
  };
}

Sdf ring(float cx, float cy, float r, float halfThickness) {
  return [=](float x, float y) { return std::abs(std::hypot(x - cx, y - cy) - r) - halfThickness; };
}

Sdf star(float cx, float cy, float outer, float inner, int points, float rotationDeg) {
  std::vector<Vector2> pts;
  // Outer and inner corners alternate, so the count is even: 5 points make 10 corners, 36 degrees
  // apart.
  const int n = std::max(points, 2) * 2;
  for (int i = 0; i < n; ++i) {
    const float a = (rotationDeg + 180.0f * static_cast<float>(i) / static_cast<float>(n / 2)) * core::kDeg2Rad;
    const float r = (i % 2 == 0) ? outer : inner;
    pts.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
  }
  return polygon(std::move(pts));
}

Sdf unite(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Sdf subtract(Sdf a, Sdf b) {
  // Negating b swaps its inside and outside, so the maximum is negative only within a and outside
  // b.
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}

Sdf intersect(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}

Sdf offset(Sdf a, float dx, float dy) {
  return [a = std::move(a), dx, dy](float x, float y) { return a(x - dx, y - dy); };
}

Shader solid(Color c) {
  return [c](float, float) { return c; };
}

Shader linear(Vector2 a, Color ca, Vector2 b, Color cb) {
  return [=](float x, float y) {
    const Vector2 ab = b - a;
    const float len2 = ab.sqrLength();
    const float t = len2 > 0.0f ? std::clamp(Vector2::dot(Vector2{x, y} - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return Color::lerpUnclamped(ca, cb, t);
  };
}

Shader radial(Vector2 centre, float r, Color inner, Color outer) {
  return [=](float x, float y) {
    const float t = r > 0.0f ? std::clamp(std::hypot(x - centre.x, y - centre.y) / r, 0.0f, 1.0f) : 1.0f;
    return Color::lerpUnclamped(inner, outer, t);
  };
}

Bitmap verticalGradient(int width, int height, const std::vector<Color>& stops) {
  Bitmap b(width, height);
  if (stops.empty()) return b;
  const float segments = static_cast<float>(stops.size() - 1);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      float t = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
      // The bias runs from about -0.04 at the left edge to +0.04 at the right; the clamp keeps t
      // within the stops.
      t = std::clamp(t + 0.08f * ((static_cast<float>(x) + 0.5f) / static_cast<float>(width) - 0.5f), 0.0f, 1.0f);
      Color c = stops.front();
      if (segments > 0.0f) {
        const float s = t * segments;
        // At t = 1 with three stops, s is 2 but i is held at 1, so local becomes 1 and stops[i +
        // 1] is still the last stop.
        const std::size_t i = std::min(static_cast<std::size_t>(s), stops.size() - 2);
        const float local = s - static_cast<float>(i);
        // Smooth the blend between stops so that no band edge shows.
        const float eased = local * local * (3.0f - 2.0f * local);
        c = Color::lerpUnclamped(stops[i], stops[i + 1], eased);
      }
      c.a = 1.0f;
      b.at(x, y) = packColor(c);
    }
  }
  return b;
}

Bitmap halve(const Bitmap& source) {
  // Odd sizes round down: a width of 5 gives 2 and leaves out the last column. A width of 1 stays
  // 1, and the clamped sx reads its column twice.
  const int w = std::max(1, source.width / 2);
  const int h = std::max(1, source.height / 2);
  Bitmap out(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float r = 0, g = 0, bl = 0, a = 0;
      int n = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const int sx = std::min(x * 2 + dx, source.width - 1);
          const int sy = std::min(y * 2 + dy, source.height - 1);
          const Color c = unpackColor(source.at(sx, sy));
          // Weighting by alpha keeps the colour of clear pixels out of the mix: one opaque red
          // pixel among three clear ones gives pure red at alpha 0.25.
          r += c.r * c.a;
          g += c.g * c.a;
          bl += c.b * c.a;
          a += c.a;
          ++n;
        }
      }
      out.at(x, y) = a > 0.0f ? packColor({r / a, g / a, bl / a, a / static_cast<float>(n)}) : 0u;
    }
  }
  return out;
}

}  // namespace tessalo::render::paint
