// The rasterizer alone: which pixels a triangle owns, and the same picture for any number of threads.
#include "platform/render/rasterizer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tessalo::render {
namespace {

using core::Color;

// A point given in pixels (y down) as a clip-space vertex of a W x H picture, at depth z.
ClipVertex at(float x, float y, int w, int h, Color c, float z = 0.0f, float wClip = 1.0f) {
  ClipVertex v;
  v.position = {(x / static_cast<float>(w) * 2.0f - 1.0f) * wClip, (1.0f - y / static_cast<float>(h) * 2.0f) * wClip,
                z * wClip, wClip};
  v.color = c;
  return v;
}

TEST(Rasterizer, TrianglesSharingEdgesCoverEveryPixelOnce) {
  // A fan round an off-centre point, and the picture split along its diagonal: translucent, so a
  // pixel drawn twice would count twice.
  constexpr int w = 97, h = 61;
  const Color glass(1, 1, 1, 0.5f);
  struct Case {
    const char* name;
    std::vector<std::array<float, 2>> ring;  // clockwise on the screen, round the centre
    std::array<float, 2> centre;
  };
  const Case cases[] = {
      {"two halves", {{0, 0}, {97, 0}, {97, 61}, {0, 61}}, {97, 0}},
      {"fan", {{0, 0}, {30.5f, 0}, {97, 0}, {97, 20.25f}, {97, 61}, {41.75f, 61}, {0, 61}, {0, 33.5f}}, {40.3f, 27.9f}},
  };
  for (const Case& c : cases) {
    Rasterizer r(1);
    r.begin(w, h, Color(0, 0, 0, 1));
    const std::size_t n = c.ring.size();
    for (std::size_t i = 0; i < n; ++i) {
      const auto& p = c.ring[i];
      const auto& q = c.ring[(i + 1) % n];
      if (p == c.centre || q == c.centre) continue;
      r.drawTriangle(at(c.centre[0], c.centre[1], w, h, glass), at(p[0], p[1], w, h, glass), at(q[0], q[1], w, h, glass),
                     nullptr, {}, {1, 1}, false);
    }
    EXPECT_EQ(r.pixelsDrawn(), static_cast<long long>(w) * h) << c.name;
    const std::uint32_t once = r.picture().at(0, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(r.picture().at(x, y), once) << c.name << " at " << x << ", " << y;
  }
}

TEST(Rasterizer, APixelCentreOnAnEdgeBelongsToTheTopOrLeftTriangle) {
  // Corners on pixel centres: the edge from (2.5, 0.5) down to (2.5, 6.5) runs through centres.
  constexpr int w = 8, h = 8;
  Rasterizer r(1);
  r.begin(w, h, Color(0, 0, 0, 1));
  const Color red(1, 0, 0, 1);
  // Right of the vertical edge: it is this triangle's left edge, so column 2 is its own.
  r.drawTriangle(at(2.5f, 0.5f, w, h, red), at(6.5f, 6.5f, w, h, red), at(2.5f, 6.5f, w, h, red), nullptr, {}, {1, 1},
                 false);
  EXPECT_EQ(unpackColor(r.picture().at(2, 3)).r, 1.0f) << "a left edge owns its centres";
  EXPECT_EQ(unpackColor(r.picture().at(1, 3)).r, 0.0f);
  // The bottom edge (y = 6.5) is not a top edge: row 6 stays out.
  EXPECT_EQ(unpackColor(r.picture().at(4, 6)).r, 0.0f) << "a bottom edge does not";
}

TEST(Rasterizer, TheSamePictureForAnyNumberOfThreads) {
  // Large enough to be shared out; overlapping opaque and translucent triangles, textured and
  // perspective, so that the order of drawing within each pixel shows.
  constexpr int w = 640, h = 400;
  auto texture = std::make_shared<Bitmap>(8, 4, 0xff000000u);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) texture->at(x, y) = packColor(Color(x / 7.0f, y / 3.0f, 0.5f, (x + y) % 5 ? 1.0f : 0.5f));
  auto draw = [&](int threads) {
    Rasterizer r(threads);
    r.begin(w, h, Color(0.1f, 0.2f, 0.3f, 1));
    for (int i = 0; i < 60; ++i) {
      const float s = static_cast<float>(i);
      const float cx = std::fmod(s * 97.3f, static_cast<float>(w)), cy = std::fmod(s * 53.9f, static_cast<float>(h));
      const Color c(std::fmod(s * 0.37f, 1.0f), std::fmod(s * 0.61f, 1.0f), 0.7f, i % 4 == 0 ? 0.45f : 1.0f);
      ClipVertex a = at(cx - 150, cy - 90, w, h, c, 0.2f + 0.01f * s, 1.0f);
      ClipVertex b = at(cx + 170, cy - 40, w, h, Color(c.b, c.r, c.g, c.a), 0.7f - 0.005f * s, 2.0f);
      ClipVertex d = at(cx - 30, cy + 140, w, h, c, 0.5f, 1.5f);
      a.uv = {0, 0};
      b.uv = {3, 0.5f};
      d.uv = {1, 2};
      r.drawTriangle(a, b, d, i % 3 == 0 ? texture.get() : nullptr, {0.25f, 0.1f}, {1, 1}, true);
    }
    return std::make_pair(r.takePicture(), r.pixelsDrawn());
  };
  const auto one = draw(1);
  EXPECT_GT(one.second, w * h / 2);
  for (int threads : {2, 3, 4}) {
    const auto many = draw(threads);
    EXPECT_EQ(many.first.pixels, one.first.pixels) << threads << " threads";
    EXPECT_EQ(many.second, one.second) << threads << " threads";
  }
}

TEST(Rasterizer, TrianglesFarOutsideTheScreenOrBehindTheEyeAreCutToWhatIsInView) {
  constexpr int w = 200, h = 100;
  const Color grey(0.5f, 0.5f, 0.5f, 1);
  auto v = [&](float x, float y, float z, float wc) {
    ClipVertex c;
    c.position = {x, y, z, wc};
    c.color = grey;
    return c;
  };
  Rasterizer r(1);
  r.begin(w, h, Color(0, 0, 0, 1));
  // A thousand screens wide, its apex at the centre: the whole lower half, not a pixel above.
  r.drawTriangle(v(-1000, -1, 0.5f, 1), v(0, 0, 0.5f, 1), v(1000, -1, 0.5f, 1), nullptr, {}, {1, 1}, true);
  EXPECT_EQ(r.pixelsDrawn(), w * h / 2);
  EXPECT_EQ(r.picture().at(w / 2, h / 2 - 1), packColor(Color(0, 0, 0, 1)));
  EXPECT_EQ(r.picture().at(0, h - 1), packColor(grey));
  // Wholly behind the eye: nothing, however its projection would fall.
  r.begin(w, h, Color(0, 0, 0, 1));
  r.drawTriangle(v(-1, -1, -2, -1), v(0, 1, -2, -1), v(1, -1, -2, -1), nullptr, {}, {1, 1}, true);
  EXPECT_EQ(r.pixelsDrawn(), 0);
}

}  // namespace
}  // namespace tessalo::render
