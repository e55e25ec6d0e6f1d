// Our own triangle rasterizer: clip-space triangles into a colour picture with a per-pixel depth
// buffer, the same pixels on every machine and backend.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/bitmap.hpp"

namespace tessalo::render {

class BandWorkers;

struct ClipVertex final {
  std::array<float, 4> position{};  // clip space: x, y, z, w
  core::Color color;                // straight alpha
  core::Vector2 uv;
};

// Pixel centres sample at (x + 0.5, y + 0.5); a pixel belongs to a triangle by the top-left rule, so
// triangles that share an edge cover each pixel once. Depth runs from 0 (near) to 1 (far).
//
// Triangles are queued and rasterized, in the order they were given, when the picture, the depth or
// the count is next read: a texture must live until then. Rows are shared out in bands among
// `threads` threads (for pictures large enough to be worth it); every pixel is worked by one of them
// with the triangles in order, so the picture is the same for any number of threads.
class Rasterizer final {
 public:
  explicit Rasterizer(int threads = defaultThreads());
  ~Rasterizer();
  Rasterizer(const Rasterizer&) = delete;
  Rasterizer& operator=(const Rasterizer&) = delete;

  // Up to four, fewer on a smaller machine.
  static int defaultThreads();

  // Also sets the scissor to the whole picture.
  void begin(int width, int height, core::Color background);
  // Triangles given from now on draw only inside columns x0..x1 and rows y0..y1 (from the top,
  // ends included, within the picture): a camera's viewport costs its own pixels only.
  void setScissor(int x0, int y0, int x1, int y1);
  // Draws what is queued, then sets the rectangle's depth to far and, given a colour, its pixels.
  void clearRect(int x0, int y0, int x1, int y1, const core::Color* color);
  // Clipped at the near plane; back faces (anticlockwise on the screen) dropped unless two-sided.
  // Opaque colours write depth; translucent ones blend over what is there and write none.
  void drawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c, const Bitmap* texture,
                    core::Vector2 uvOffset, core::Vector2 uvScale, bool twoSided);
  // The triangles of one mesh, three indices each into `corners`: a corner shared by several triangles
  // is projected once, triangles wholly off one side of the view are dropped before any setup. With
  // `faceLight`, each triangle's colours are multiplied by its own entry (one per triangle). Indices
  // out of range leave their triangle out.
  void drawTriangles(const ClipVertex* corners, std::size_t cornerCount, const int* indices,
                     std::size_t indexCount, const Bitmap* texture, core::Vector2 uvOffset,
                     core::Vector2 uvScale, bool twoSided, const core::Color* faceLight = nullptr);
  // True when every corner lies beyond one same side of the view (or behind the near plane): nothing
  // made of them can show.
  static bool outOfView(const ClipVertex* corners, std::size_t count);
  const Bitmap& picture() const {
    flush();
    return *picture_;
  }
  // The picture itself, without a copy: it is drawn into again only once nobody else holds it (a
  // picture still held when the next one begins stays as it is; the next is drawn elsewhere).
  std::shared_ptr<const Bitmap> sharedPicture() const {
    flush();
    return picture_;
  }
  Bitmap takePicture();
  float depthAt(int x, int y) const {
    flush();
    return depth_[static_cast<std::size_t>(y * picture_->width + x)];
  }
  long long pixelsDrawn() const {
    flush();
    return drawn_;
  }

 private:
  static constexpr int kBandRows = 16;
  static constexpr long long kSharedPixels = 320 * 240;

  // A quantity that runs linearly over the screen: its value at pixel centre (0.5, 0.5) and its steps.
  struct Plane final {
    float at0 = 0, dx = 0, dy = 0;
    float at(float px, float py) const { return at0 + dx * (px - 0.5f) + dy * (py - 0.5f); }
  };
  // An edge function in sub-pixel units, positive inside, already one unit stricter where the edge
  // does not own the pixel centres on it.
  struct Edge final {
    std::int64_t a = 0, b = 0, c = 0;
  };
  // A triangle set up for its rows: its edges and box, depth, 1 / w and the attributes over w.
  struct Triangle final {
    std::array<Edge, 3> edges;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    Plane z, iw, r, g, b, a, u, v;
    core::Color color;  // of every corner, when not varying
    const Bitmap* texture = nullptr;
    core::Vector2 offset;
    bool varying = false;
    bool translucent = false;
    bool wrapsFast = false;  // see texturedSpan
    std::uint32_t flatPixel = 0;
  };

  // A corner on the screen: its position in whole sub-pixel units, its depth and 1 / w.
  struct Projected final {
    std::int32_t X = 0, Y = 0;
    float z = 0, iw = 0;
  };
  // A queued corner, and what the triangles drawn together share.
  struct Corner final {
    Projected at;
    core::Color color;
    core::Vector2 uv;
  };
  // The pixels a triangle's corners span, within the picture and the scissor.
  struct Box final {
    int x0, x1, y0, y1;
  };
  struct State final {
    const Bitmap* texture = nullptr;
    core::Vector2 uvOffset, uvScale;
    Box scissor{};
  };
  // A triangle as queued: its corners, front first (clockwise on the screen), and its state.
  struct Queued final {
    std::array<std::uint32_t, 3> corners{};
    std::uint32_t state = 0;
  };
  static constexpr std::uint32_t kUnplaced = 0xffffffffu;

  Projected project(const ClipVertex& v) const;
  static Box box(const Projected& s0, const Projected& s1, const Projected& s2, const Box& scissor);
  // 1 for a front face with pixels in the scissor, -1 for a back face to be drawn turned, else 0;
  // `at` gets the triangle's pixels in the scissor, which queue() bins it by.
  int facing(const Projected& s0, const Projected& s1, const Projected& s2, bool twoSided, Box& at) const;
  void useState(const Bitmap* texture, core::Vector2 uvOffset, core::Vector2 uvScale);
  void fill(const ClipVertex* v, bool twoSided);
  // Queues a triangle under the last state (whose scissor facing() used) into the bands `at` spans.
  void queue(std::uint32_t a, std::uint32_t b, std::uint32_t c, int turn, const Box& at);
  Triangle setUp(const Queued& q) const;
  void flush() const;
  void clearRows(int top, int bottom) const;
  long long row(const Triangle& t, int y) const;
  long long span(const Triangle& t, int y, int lo, int hi) const;
  long long texturedSpan(const Triangle& t, int y, int lo, int hi, float z0, float iw0, float u0,
                         float v0) const;

  // Reading the picture rasterizes what is queued, hence mutable. The background is painted by the
  // bands themselves, on the first flush after begin(), while their rows are in the cache.
  mutable std::shared_ptr<Bitmap> picture_ = std::make_shared<Bitmap>();
  // Pictures handed out and maybe still held, to draw into again once let go of.
  static constexpr std::size_t kSpares = 2;
  std::vector<std::shared_ptr<Bitmap>> spares_;
  mutable std::vector<float> depth_;
  mutable long long drawn_ = 0;
  // Triangles are queued by the corners they join and set up by each band they reach: the queue
  // stays small, and the setting up is shared out with the rows.
  mutable std::vector<Corner> corners_;
  mutable std::vector<State> states_;
  mutable std::vector<Queued> queued_;
  // For every band of rows, the queued triangles that reach it, in order.
  mutable std::vector<std::vector<std::uint32_t>> bins_;
  mutable bool cleared_ = true;
  std::uint32_t background_ = 0;
  Box scissor_{};
  // Scratch for drawTriangles, kept to spare an allocation a mesh.
  std::vector<std::uint16_t> outside_;
  std::vector<Projected> projected_;
  std::vector<std::uint32_t> placed_;
  std::unique_ptr<BandWorkers> workers_;
};

}  // namespace tessalo::render
