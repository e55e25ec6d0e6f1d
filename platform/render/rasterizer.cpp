// Near-plane clipping, edge functions with the top-left rule, perspective-correct colours and UVs.
#include "platform/render/rasterizer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tessalo::render {

namespace {

ClipVertex mix(const ClipVertex& a, const ClipVertex& b, float t) {
  ClipVertex o;
  for (std::size_t i = 0; i < 4; ++i) o.position[i] = a.position[i] + (b.position[i] - a.position[i]) * t;
  o.color = {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
             a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
  o.uv = a.uv + (b.uv - a.uv) * t;
  return o;
}

// Distance inside the near plane (z >= -w), with a margin so that w stays positive.
float inside(const ClipVertex& v) { return v.position[2] + v.position[3] - 1e-5f; }

std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

std::uint32_t sample(const Bitmap& t, float u, float v) {
  // Repeating, nearest texel; v runs up the picture as UVs do, rows go down.
  u -= std::floor(u);
  v -= std::floor(v);
  const int x = std::min(t.width - 1, static_cast<int>(u * static_cast<float>(t.width)));
  const int y = std::min(t.height - 1, static_cast<int>((1.0f - v) * static_cast<float>(t.height)));
  return t.pixels[static_cast<std::size_t>(y * t.width + x)];
}

bool topLeft(float ex, float ey) {
  // With y down and triangles turned to be clockwise on the screen, a top edge runs right (ey = 0,
  // ex > 0) and a left edge runs up (ey < 0).
  return (ey == 0.0f && ex > 0.0f) || ey < 0.0f;
}

}  // namespace

void Rasterizer::begin(int width, int height, core::Color background) {
  width = std::max(1, width);
  height = std::max(1, height);
  const std::uint32_t fill = packColor(background);
  if (picture_.width != width || picture_.height != height) {
    picture_ = Bitmap(width, height, fill);
  } else {
    std::fill(picture_.pixels.begin(), picture_.pixels.end(), fill);
  }
  depth_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 1.0f);
  drawn_ = 0;
}

void Rasterizer::drawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, const Bitmap* texture,
                              core::Vector2 uvOffset, core::Vector2 uvScale, bool twoSided) {
  const ClipVertex in[3] = {a, b, c};
  const float d[3] = {inside(a), inside(b), inside(c)};
  if (d[0] >= 0 && d[1] >= 0 && d[2] >= 0) {
    fill(in, texture, uvOffset, uvScale, twoSided);
    return;
  }
  // Sutherland-Hodgman against the near plane: up to four corners, drawn as a fan.
  ClipVertex poly[4];
  int n = 0;
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    if (d[i] >= 0) poly[n++] = in[i];
    if ((d[i] >= 0) != (d[j] >= 0)) poly[n++] = mix(in[i], in[j], d[i] / (d[i] - d[j]));
  }
  for (int i = 1; i + 1 < n; ++i) {
    const ClipVertex tri[3] = {poly[0], poly[i], poly[i + 1]};
    fill(tri, texture, uvOffset, uvScale, twoSided);
  }
}

void Rasterizer::fill(const ClipVertex* v, const Bitmap* texture, core::Vector2 uvOffset, core::Vector2 uvScale,
                      bool twoSided) {
  const float W = static_cast<float>(picture_.width), H = static_cast<float>(picture_.height);
  struct Screen {
    float x, y, z, iw;
  };
  Screen s[3];
  for (int i = 0; i < 3; ++i) {
    const float iw = 1.0f / v[i].position[3];
    s[i] = {(v[i].position[0] * iw * 0.5f + 0.5f) * W, (0.5f - v[i].position[1] * iw * 0.5f) * H,
            v[i].position[2] * iw * 0.5f + 0.5f, iw};
  }
  // Signed area with y down: positive for a triangle that is clockwise on the screen, its front.
  float area = (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
  int order[3] = {0, 1, 2};
  if (area < 0.0f) {
    if (!twoSided) return;
    std::swap(order[1], order[2]);
    area = -area;
  }
  if (!(area > 1e-12f)) return;
  const Screen& p0 = s[order[0]];
  const Screen& p1 = s[order[1]];
  const Screen& p2 = s[order[2]];
  const ClipVertex& v0 = v[order[0]];
  const ClipVertex& v1 = v[order[1]];
  const ClipVertex& v2 = v[order[2]];

  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
  const int x1 = std::min(picture_.width - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
  const int y1 = std::min(picture_.height - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
  if (x0 > x1 || y0 > y1) return;

  // Edge i is opposite vertex i; its function is positive inside for a clockwise (on screen) triangle.
  struct Edge {
    float a, b, c;
    bool owns;
  };
  auto edge = [](const Screen& p, const Screen& q) {
    Edge e;
    e.a = p.y - q.y;
    e.b = q.x - p.x;
    e.c = p.x * q.y - p.y * q.x;
    e.owns = topLeft(q.x - p.x, q.y - p.y);
    return e;
  };
  const Edge e0 = edge(p1, p2), e1 = edge(p2, p0), e2 = edge(p0, p1);
  const float invArea = 1.0f / area;
  // Attributes over w, interpolated linearly on the screen.
  const float w0 = p0.iw, w1 = p1.iw, w2 = p2.iw;
  auto attr = [&](float a0, float a1, float a2) { return std::array<float, 3>{a0 * w0, a1 * w1, a2 * w2}; };
  const auto r = attr(v0.color.r, v1.color.r, v2.color.r), g = attr(v0.color.g, v1.color.g, v2.color.g),
             bl = attr(v0.color.b, v1.color.b, v2.color.b), al = attr(v0.color.a, v1.color.a, v2.color.a),
             u = attr(v0.uv.x, v1.uv.x, v2.uv.x), vv = attr(v0.uv.y, v1.uv.y, v2.uv.y);
  const bool translucent = v0.color.a < 0.999f || v1.color.a < 0.999f || v2.color.a < 0.999f;

  for (int y = y0; y <= y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    const float px = static_cast<float>(x0) + 0.5f;
    float f0 = e0.a * px + e0.b * py + e0.c, f1 = e1.a * px + e1.b * py + e1.c, f2 = e2.a * px + e2.b * py + e2.c;
    for (int x = x0; x <= x1; ++x, f0 += e0.a, f1 += e1.a, f2 += e2.a) {
      if (f0 < 0.0f || f1 < 0.0f || f2 < 0.0f) continue;
      if ((f0 == 0.0f && !e0.owns) || (f1 == 0.0f && !e1.owns) || (f2 == 0.0f && !e2.owns)) continue;
      const float b0 = f0 * invArea, b1 = f1 * invArea, b2 = f2 * invArea;
      const float z = b0 * p0.z + b1 * p1.z + b2 * p2.z;
      if (z < 0.0f || z > 1.0f) continue;
      const std::size_t at = static_cast<std::size_t>(y * picture_.width + x);
      if (!(z < depth_[at])) continue;
      const float iw = b0 * w0 + b1 * w1 + b2 * w2;
      const float k = 1.0f / iw;
      float cr = (b0 * r[0] + b1 * r[1] + b2 * r[2]) * k;
      float cg = (b0 * g[0] + b1 * g[1] + b2 * g[2]) * k;
      float cb = (b0 * bl[0] + b1 * bl[1] + b2 * bl[2]) * k;
      float ca = (b0 * al[0] + b1 * al[1] + b2 * al[2]) * k;
      if (texture && !texture->empty()) {
        const float tu = (b0 * u[0] + b1 * u[1] + b2 * u[2]) * k * uvScale.x + uvOffset.x;
        const float tv = (b0 * vv[0] + b1 * vv[1] + b2 * vv[2]) * k * uvScale.y + uvOffset.y;
        const core::Color t = unpackColor(sample(*texture, tu, tv));
        cr *= t.r;
        cg *= t.g;
        cb *= t.b;
        ca *= t.a;
      }
      ++drawn_;
      if (!translucent && ca >= 0.999f) {
        depth_[at] = z;
        picture_.pixels[at] = 0xff000000u | (static_cast<std::uint32_t>(channel(cr)) << 16) |
                              (static_cast<std::uint32_t>(channel(cg)) << 8) | channel(cb);
      } else if (ca > 0.0f) {
        picture_.blend(x, y, {cr, cg, cb, 1.0f}, ca);
      }
    }
  }
}

}  // namespace tessalo::render
