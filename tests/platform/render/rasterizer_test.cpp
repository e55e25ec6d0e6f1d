// The rasterizer alone: which pixels a triangle owns, and the same picture for any number of threads.
#include "platform/render/rasterizer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace tessalo::render {
namespace {

using core::Color;

// A point given in pixels (y down) as a clip-space vertex of a W x H picture, at depth z.
ClipVertex at(float x, float y, int w, int h, Color c, float z = 0.0f, float wClip = 1.0f) {
  ClipVertex v;
  v.position = {(x / static_cast<float>(w) * 2.0f - 1.0f) * wClip,
                (1.0f - y / static_cast<float>(h) * 2.0f) * wClip, z * wClip, wClip};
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
      {"fan",
       {{0, 0}, {30.5f, 0}, {97, 0}, {97, 20.25f}, {97, 61}, {41.75f, 61}, {0, 61}, {0, 33.5f}},
       {40.3f, 27.9f}},
  };
  for (const Case& c : cases) {
    Rasterizer r(1);
    r.begin(w, h, Color(0, 0, 0, 1));
    const std::size_t n = c.ring.size();
    for (std::size_t i = 0; i < n; ++i) {
      const auto& p = c.ring[i];
      const auto& q = c.ring[(i + 1) % n];
      if (p == c.centre || q == c.centre) continue;
      r.drawTriangle(at(c.centre[0], c.centre[1], w, h, glass), at(p[0], p[1], w, h, glass),
                     at(q[0], q[1], w, h, glass), nullptr, {}, {1, 1}, false);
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
  r.drawTriangle(at(2.5f, 0.5f, w, h, red), at(6.5f, 6.5f, w, h, red), at(2.5f, 6.5f, w, h, red), nullptr, {},
                 {1, 1}, false);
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
    for (int x = 0; x < 8; ++x)
      texture->at(x, y) = packColor(Color(x / 7.0f, y / 3.0f, 0.5f, (x + y) % 5 ? 1.0f : 0.5f));
  auto draw = [&](int threads) {
    Rasterizer r(threads);
    r.begin(w, h, Color(0.1f, 0.2f, 0.3f, 1));
    for (int i = 0; i < 60; ++i) {
      const float s = static_cast<float>(i);
      const float cx = std::fmod(s * 97.3f, static_cast<float>(w)),
                  cy = std::fmod(s * 53.9f, static_cast<float>(h));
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

TEST(Rasterizer, AMeshOfSharedCornersDrawsAsItsTrianglesOneByOne) {
  // A grid of corners in perspective, some behind the eye, some past the sides, some far off screen:
  // drawn as one mesh (and lit per face), and triangle by triangle through the cutting path.
  constexpr int w = 320, h = 200;
  std::vector<ClipVertex> corners;
  constexpr int side = 9;
  for (int j = 0; j < side; ++j) {
    for (int i = 0; i < side; ++i) {
      ClipVertex c;
      const float x = -1.6f + 0.4f * static_cast<float>(i), y = -1.4f + 0.35f * static_cast<float>(j);
      const float wc = 0.6f + 0.2f * static_cast<float>(i + j);
      c.position = {x * wc, y * wc, (i == 0 ? -1.5f : 0.3f + 0.05f * static_cast<float>(j)) * wc, wc};
      c.color = Color(static_cast<float>(i) / side, static_cast<float>(j) / side, 0.5f, j == 4 ? 0.5f : 1.0f);
      corners.push_back(c);
    }
  }
  std::vector<int> indices;
  for (int j = 0; j + 1 < side; ++j) {
    for (int i = 0; i + 1 < side; ++i) {
      const int a = j * side + i, b = a + 1, c = a + side, d = c + 1;
      // Both windings, so that back faces are met too.
      if ((i + j) % 3 == 0) {
        indices.insert(indices.end(), {a, b, d, a, d, c});
      } else {
        indices.insert(indices.end(), {a, d, b, a, c, d});
      }
    }
  }
  indices.insert(indices.end(), {0, 1, 9999, -1, 2, 3});  // out of range: left out
  std::vector<Color> light;
  for (std::size_t k = 0; k < indices.size() / 3; ++k)
    light.push_back(Color(0.5f + 0.05f * static_cast<float>(k % 10), 1, 0.8f, 1));
  for (const bool twoSided : {false, true}) {
    for (const bool lit : {false, true}) {
      Rasterizer whole(1), oneByOne(1);
      whole.begin(w, h, Color(0, 0, 0, 1));
      oneByOne.begin(w, h, Color(0, 0, 0, 1));
      whole.drawTriangles(corners.data(), corners.size(), indices.data(), indices.size(), nullptr, {}, {1, 1},
                          twoSided, lit ? light.data() : nullptr);
      for (std::size_t k = 0; k + 2 < indices.size(); k += 3) {
        const int n = static_cast<int>(corners.size());
        if (indices[k] < 0 || indices[k + 1] < 0 || indices[k + 2] < 0 || indices[k] >= n ||
            indices[k + 1] >= n || indices[k + 2] >= n)
          continue;
        ClipVertex v[3] = {corners[static_cast<std::size_t>(indices[k])],
                           corners[static_cast<std::size_t>(indices[k + 1])],
                           corners[static_cast<std::size_t>(indices[k + 2])]};
        if (lit) {
          const Color l = light[k / 3];
          for (ClipVertex& c : v) c.color = {c.color.r * l.r, c.color.g * l.g, c.color.b * l.b, c.color.a};
        }
        oneByOne.drawTriangle(v[0], v[1], v[2], nullptr, {}, {1, 1}, twoSided);
      }
      EXPECT_GT(whole.pixelsDrawn(), w * h / 4) << twoSided << lit;
      EXPECT_EQ(whole.pixelsDrawn(), oneByOne.pixelsDrawn()) << twoSided << lit;
      EXPECT_EQ(whole.picture().pixels, oneByOne.picture().pixels) << twoSided << lit;
    }
  }
}

TEST(Rasterizer, AMeshWhollyPastOneSideOfTheViewIsSeenAsOutOfIt) {
  auto corner = [](float x, float y, float z, float wc) {
    ClipVertex c;
    c.position = {x, y, z, wc};
    return c;
  };
  struct Case {
    const char* name;
    std::vector<ClipVertex> corners;
    bool out;
  };
  const Case cases[] = {
      {"left of the view", {corner(-3, 0, 0, 1), corner(-1.01f, 5, 0, 1), corner(-2, -5, 0, 1)}, true},
      {"above it", {corner(-9, 2, 0, 1), corner(9, 1.5f, 0, 1), corner(0, 3, 0, 1)}, true},
      {"behind the eye", {corner(0, 0, -2, -1), corner(1, 0, -3, 1), corner(0, 1, -5, 2)}, true},
      {"across the left edge", {corner(-3, 0, 0, 1), corner(-0.5f, 0, 0, 1), corner(-2, -5, 0, 1)}, false},
      {"round the whole view", {corner(-9, -9, 0, 1), corner(9, -9, 0, 1), corner(0, 9, 0, 1)}, false},
      {"left and right, none inside",
       {corner(-3, 0, 0, 1), corner(3, 0, 0, 1), corner(3, 0.5f, 0, 1)},
       false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Rasterizer::outOfView(c.corners.data(), c.corners.size()), c.out) << c.name;
}

TEST(Rasterizer, APictureStillHeldIsNotDrawnOverByTheNextFrame) {
  constexpr int w = 40, h = 30;
  const Color red(1, 0, 0, 1), black(0, 0, 0, 1);
  Rasterizer r(1);
  r.begin(w, h, black);
  r.drawTriangle(at(0, 0, w, h, red), at(40, 0, w, h, red), at(0, 30, w, h, red), nullptr, {}, {1, 1}, false);
  const std::shared_ptr<const Bitmap> held = r.sharedPicture();
  const Bitmap before = *held;
  r.begin(w, h, Color(0, 0, 1, 1));
  EXPECT_EQ(r.picture().at(w - 1, h - 1), packColor(Color(0, 0, 1, 1)));
  EXPECT_EQ(held->pixels, before.pixels) << "the held frame keeps its pixels";
  EXPECT_EQ(held->at(0, 0), packColor(red));
  // Let go of, its memory serves the frame after.
  const Bitmap* second = r.sharedPicture().get();
  r.begin(w, h, black);
  EXPECT_EQ(r.sharedPicture().get(), second);
  EXPECT_EQ(r.picture().at(0, 0), packColor(black));
}

TEST(Rasterizer, AWindowHoldingEachFrameUntilTheNextKeepsItsPixelsAndTheMemoryIsReused) {
  // As a window does: the frame on screen is let go of only once the next one is drawn.
  constexpr int w = 40, h = 30;
  Rasterizer r(1);
  std::shared_ptr<const Bitmap> shown;
  std::set<const Bitmap*> memory;
  for (int frame = 0; frame < 8; ++frame) {
    const Bitmap before = shown ? *shown : Bitmap();
    const Color c(static_cast<float>(frame) / 8.0f, 1, 0, 1);
    r.begin(w, h, Color(0, 0, 0, 1));
    r.drawTriangle(at(0, 0, w, h, c), at(40, 0, w, h, c), at(0, 30, w, h, c), nullptr, {}, {1, 1}, false);
    std::shared_ptr<const Bitmap> next = r.sharedPicture();
    EXPECT_EQ(next->at(0, 0), packColor(c));
    if (shown) {
      EXPECT_NE(next.get(), shown.get());
      EXPECT_EQ(shown->pixels, before.pixels) << "frame " << frame - 1 << " kept while shown";
    }
    memory.insert(next.get());
    shown = std::move(next);
  }
  EXPECT_LE(memory.size(), 3u) << "pictures let go of are drawn into again";
}

}  // namespace
}  // namespace tessalo::render
