// Clipping at the near plane and a guard band, exact fixed-point edge functions with the top-left
// rule, one span per row, and perspective-correct colours and UVs stepped along the span.
#include "platform/render/rasterizer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>

#include "platform/render/raster_bands.hpp"

namespace tessalo::render {

namespace {

// Screen positions carry 8 bits below the pixel, so edge tests are exact integers and triangles
// that share an edge meet without a gap or a pixel drawn twice.
constexpr int kSubBits = 8;
constexpr std::int64_t kSub = 1 << kSubBits;
// Triangles are cut where they leave this many screens' widths around the view: it keeps the fixed
// point far from overflow and costs nothing on screen.
constexpr float kGuardBand = 16.0f;

ClipVertex mix(const ClipVertex& a, const ClipVertex& b, float t) {
  ClipVertex o;
  for (std::size_t i = 0; i < 4; ++i) o.position[i] = a.position[i] + (b.position[i] - a.position[i]) * t;
  o.color = {a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
             a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
  o.uv = a.uv + (b.uv - a.uv) * t;
  return o;
}

// Signed distances inside the clipping planes: the near plane (z >= -w, with a margin so that w stays
// positive), then the guard band's four sides.
constexpr int kPlanes = 5;
float inside(const ClipVertex& v, int plane) {
  const float x = v.position[0], y = v.position[1], z = v.position[2], w = v.position[3];
  switch (plane) {
    case 0:
      return z + w - 1e-5f;
    case 1:
      return kGuardBand * w + x;
    case 2:
      return kGuardBand * w - x;
    case 3:
      return kGuardBand * w + y;
    default:
      return kGuardBand * w - y;
  }
}

[[gnu::always_inline]] inline std::uint8_t channel(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

[[gnu::always_inline]] inline std::uint32_t opaque(float r, float g, float b) {
  return 0xff000000u | (static_cast<std::uint32_t>(channel(r)) << 16) |
         (static_cast<std::uint32_t>(channel(g)) << 8) | channel(b);
}

// k / 255 for every byte: texels and destinations read as floats without a division.
struct ByteToFloat {
  float v[256];
  constexpr ByteToFloat() : v() {
    for (int i = 0; i < 256; ++i) v[i] = static_cast<float>(i) / 255.0f;
  }
};
constexpr ByteToFloat kByte;

// floor() for the texture coordinates, without a call into the maths library.
[[gnu::always_inline]] inline float floorOf(float v) {
  if (!(std::fabs(v) < 8388608.0f)) return v;  // whole already (or not a number)
  const float t = static_cast<float>(static_cast<int>(v));
  return t > v ? t - 1.0f : t;
}

// A coordinate in 16.16 texels, floored; out of range (or not a number) reads as 0.
std::int64_t toFixed(float v) {
  const float f = floorOf(v);
  return std::fabs(f) < 4.0e18f ? static_cast<std::int64_t>(f) : 0;
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {  // b > 0
  return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// A screen coordinate in whole sub-pixel units, rounded half away from zero as llround() does: a float
// times kSub is exact in a double, and so is adding the half, so the truncation is the rounding.
// Inside the guard band it fits 32 bits with room; not a number, or beyond any guard band, reads as 0.
[[gnu::always_inline]] inline std::int32_t toSub(float v) {
  const double d = static_cast<double>(v) * kSub;
  if (!(std::fabs(d) < 1.0e9)) return 0;
  return static_cast<std::int32_t>(d >= 0.0 ? static_cast<std::int64_t>(d + 0.5)
                                            : -static_cast<std::int64_t>(-d + 0.5));
}

// Which corners need cutting (bits 0 to 4, one per plane above) and which sides of the view a corner
// lies beyond (bits 5 to 8: x > w, x < -w, y > w, y < -w): a triangle whose three corners share one of
// those sides, or all lie behind the near plane, shows nothing.
constexpr std::uint16_t kCutBits = 0x1f;
constexpr std::uint16_t kNearBit = 0x01;
constexpr std::uint16_t kSideBits = 0x1e0;

std::uint16_t outcode(const ClipVertex& v) {
  std::uint16_t code = 0;
  for (int p = 0; p < kPlanes; ++p) {
    if (!(inside(v, p) >= 0)) code = static_cast<std::uint16_t>(code | (1u << p));
  }
  const float x = v.position[0], y = v.position[1], w = v.position[3];
  if (x > w) code |= 0x20;
  if (x < -w) code |= 0x40;
  if (y > w) code |= 0x80;
  if (y < -w) code |= 0x100;
  return code;
}

}  // namespace

void Rasterizer::begin(int width, int height, core::Color background) {
  width = std::max(1, width);
  height = std::max(1, height);
  background_ = packColor(background);
  // A picture still held from the last frame (by the window showing it, say) is its holder's: this
  // one is drawn into a spare nobody holds any more, or into new memory.
  if (picture_.use_count() > 1) {
    std::shared_ptr<Bitmap> held = std::move(picture_);
    const auto free =
        std::find_if(spares_.begin(), spares_.end(), [](const auto& p) { return p.use_count() == 1; });
    if (free != spares_.end()) {
      picture_ = std::move(*free);
      spares_.erase(free);
    } else {
      picture_ = std::make_shared<Bitmap>();
    }
    spares_.push_back(std::move(held));
    if (spares_.size() > kSpares) spares_.erase(spares_.begin());
  }
  if (picture_->width != width || picture_->height != height) *picture_ = Bitmap(width, height, background_);
  depth_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  bins_.resize(static_cast<std::size_t>((height + kBandRows - 1) / kBandRows));
  for (auto& bin : bins_) bin.clear();
  cleared_ = false;
  drawn_ = 0;
  queued_.clear();
  corners_.clear();
  states_.clear();
  setScissor(0, 0, width - 1, height - 1);
}

void Rasterizer::setScissor(int x0, int y0, int x1, int y1) {
  scissor_ = {std::max(0, x0), std::min(picture_->width - 1, x1), std::max(0, y0),
              std::min(picture_->height - 1, y1)};
}

void Rasterizer::clearRect(int x0, int y0, int x1, int y1, const core::Color* color) {
  flush();
  x0 = std::max(0, x0);
  y0 = std::max(0, y0);
  x1 = std::min(picture_->width - 1, x1);
  y1 = std::min(picture_->height - 1, y1);
  if (x0 > x1 || y0 > y1) return;
  const std::uint32_t fill = color ? packColor(*color) : 0;
  for (int y = y0; y <= y1; ++y) {
    const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture_->width);
    std::fill(depth_.begin() + static_cast<std::ptrdiff_t>(at + x0),
              depth_.begin() + static_cast<std::ptrdiff_t>(at + x1 + 1), 1.0f);
    if (color) {
      std::fill(picture_->pixels.begin() + static_cast<std::ptrdiff_t>(at + x0),
                picture_->pixels.begin() + static_cast<std::ptrdiff_t>(at + x1 + 1), fill);
    }
  }
}

Bitmap Rasterizer::takePicture() {
  flush();
  if (picture_.use_count() > 1) return *picture_;
  return std::move(*picture_);
}

void Rasterizer::clearRows(int top, int bottom) const {
  const std::size_t from = static_cast<std::size_t>(top) * static_cast<std::size_t>(picture_->width);
  const std::size_t to = static_cast<std::size_t>(bottom + 1) * static_cast<std::size_t>(picture_->width);
  std::fill(picture_->pixels.begin() + static_cast<std::ptrdiff_t>(from),
            picture_->pixels.begin() + static_cast<std::ptrdiff_t>(to), background_);
  std::fill(depth_.begin() + static_cast<std::ptrdiff_t>(from),
            depth_.begin() + static_cast<std::ptrdiff_t>(to), 1.0f);
}

Rasterizer::Rasterizer(int threads) {
  if (threads > 1) workers_ = std::make_unique<BandWorkers>(threads);
}

Rasterizer::~Rasterizer() = default;

int Rasterizer::defaultThreads() {
  return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

void Rasterizer::drawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                              const Bitmap* texture, core::Vector2 uvOffset, core::Vector2 uvScale,
                              bool twoSided) {
  useState(texture, uvOffset, uvScale);
  const ClipVertex in[3] = {a, b, c};
  bool all = true;
  for (int p = 0; p < kPlanes && all; ++p) all = inside(a, p) >= 0 && inside(b, p) >= 0 && inside(c, p) >= 0;
  if (all) {
    fill(in, twoSided);
    return;
  }
  // Sutherland-Hodgman, plane by plane: three corners grow by at most one a plane.
  ClipVertex poly[3 + kPlanes], next[3 + kPlanes];
  int n = 3;
  std::copy(in, in + 3, poly);
  for (int p = 0; p < kPlanes && n >= 3; ++p) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const ClipVertex& s = poly[i];
      const ClipVertex& e = poly[(i + 1) % n];
      const float ds = inside(s, p), de = inside(e, p);
      if (ds >= 0) next[m++] = s;
      if ((ds >= 0) != (de >= 0)) next[m++] = mix(s, e, ds / (ds - de));
    }
    n = m;
    std::copy(next, next + n, poly);
  }
  for (int i = 1; i + 1 < n; ++i) {
    const ClipVertex tri[3] = {poly[0], poly[i], poly[i + 1]};
    fill(tri, twoSided);
  }
}

void Rasterizer::useState(const Bitmap* texture, core::Vector2 uvOffset, core::Vector2 uvScale) {
  const State state{texture && !texture->empty() ? texture : nullptr, uvOffset, uvScale, scissor_};
  const State* last = states_.empty() ? nullptr : &states_.back();
  const bool same = last && last->texture == state.texture && last->uvOffset == state.uvOffset &&
                    last->uvScale == state.uvScale && last->scissor.x0 == scissor_.x0 &&
                    last->scissor.x1 == scissor_.x1 && last->scissor.y0 == scissor_.y0 &&
                    last->scissor.y1 == scissor_.y1;
  if (!same) states_.push_back(state);
}

namespace {

// Pixels whose centres (x + 0.5, y + 0.5) can be inside.
int firstPixel(std::int64_t lo) {
  return static_cast<int>(floorDiv(lo - kSub / 2 + kSub - 1, kSub));
}
int lastPixel(std::int64_t hi) {
  return static_cast<int>(floorDiv(hi - kSub / 2, kSub));
}

}  // namespace

Rasterizer::Box Rasterizer::box(const Projected& s0, const Projected& s1, const Projected& s2,
                                const Box& scissor) {
  return {std::max(scissor.x0, firstPixel(std::min({s0.X, s1.X, s2.X}))),
          std::min(scissor.x1, lastPixel(std::max({s0.X, s1.X, s2.X}))),
          std::max(scissor.y0, firstPixel(std::min({s0.Y, s1.Y, s2.Y}))),
          std::min(scissor.y1, lastPixel(std::max({s0.Y, s1.Y, s2.Y})))};
}

int Rasterizer::facing(const Projected& s0, const Projected& s1, const Projected& s2, bool twoSided,
                       Box& at) const {
  // Twice the signed area with y down: positive for a triangle that is clockwise on the screen, its front.
  const std::int64_t area = (std::int64_t{s1.X} - s0.X) * (std::int64_t{s2.Y} - s0.Y) -
                            (std::int64_t{s2.X} - s0.X) * (std::int64_t{s1.Y} - s0.Y);
  if (area == 0 || (area < 0 && !twoSided)) return 0;
  at = box(s0, s1, s2, scissor_);
  if (at.x0 > at.x1 || at.y0 > at.y1) return 0;
  return area > 0 ? 1 : -1;
}

void Rasterizer::queue(std::uint32_t a, std::uint32_t b, std::uint32_t c, int turn, const Box& at) {
  if (turn < 0) std::swap(b, c);
  const auto index = static_cast<std::uint32_t>(queued_.size());
  queued_.push_back({{a, b, c}, static_cast<std::uint32_t>(states_.size() - 1)});
  for (int band = at.y0 / kBandRows; band <= at.y1 / kBandRows; ++band)
    bins_[static_cast<std::size_t>(band)].push_back(index);
}

void Rasterizer::drawTriangles(const ClipVertex* corners, std::size_t cornerCount, const int* indices,
                               std::size_t indexCount, const Bitmap* texture, core::Vector2 uvOffset,
                               core::Vector2 uvScale, bool twoSided, const core::Color* faceLight) {
  useState(texture, uvOffset, uvScale);
  outside_.resize(cornerCount);
  projected_.resize(cornerCount);
  placed_.assign(cornerCount, kUnplaced);
  for (std::size_t i = 0; i < cornerCount; ++i) {
    outside_[i] = outcode(corners[i]);
    if ((outside_[i] & kCutBits) == 0) projected_[i] = project(corners[i]);
  }
  // A corner joins the queue when the first triangle drawn needs it: those of back faces only stay out.
  auto place = [&](std::size_t i) {
    if (placed_[i] == kUnplaced) {
      placed_[i] = static_cast<std::uint32_t>(corners_.size());
      corners_.push_back({projected_[i], corners[i].color, corners[i].uv});
    }
    return placed_[i];
  };
  const int count = static_cast<int>(cornerCount);
  for (std::size_t k = 0; k + 2 < indexCount; k += 3) {
    const int a = indices[k], b = indices[k + 1], c = indices[k + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    const std::size_t ia = static_cast<std::size_t>(a), ib = static_cast<std::size_t>(b),
                      ic = static_cast<std::size_t>(c);
    const std::uint16_t all = outside_[ia] & outside_[ib] & outside_[ic];
    if ((all & (kSideBits | kNearBit)) != 0) continue;
    const bool cut = ((outside_[ia] | outside_[ib] | outside_[ic]) & kCutBits) != 0;
    if (cut) {
      ClipVertex v[3] = {corners[ia], corners[ib], corners[ic]};
      if (faceLight) {
        const core::Color l = faceLight[k / 3];
        for (ClipVertex& e : v) e.color = {e.color.r * l.r, e.color.g * l.g, e.color.b * l.b, e.color.a};
      }
      drawTriangle(v[0], v[1], v[2], texture, uvOffset, uvScale, twoSided);
      continue;
    }
    Box pixels{};
    const int turn = facing(projected_[ia], projected_[ib], projected_[ic], twoSided, pixels);
    if (turn == 0) continue;
    if (!faceLight) {
      queue(place(ia), place(ib), place(ic), turn, pixels);
      continue;
    }
    // Lit by its face: corners of its own colours.
    const core::Color l = faceLight[k / 3];
    std::uint32_t own[3];
    const std::size_t at[3] = {ia, ib, ic};
    for (std::size_t i = 0; i < 3; ++i) {
      const core::Color& e = corners[at[i]].color;
      own[i] = static_cast<std::uint32_t>(corners_.size());
      corners_.push_back({projected_[at[i]], {e.r * l.r, e.g * l.g, e.b * l.b, e.a}, corners[at[i]].uv});
    }
    queue(own[0], own[1], own[2], turn, pixels);
  }
}

bool Rasterizer::outOfView(const ClipVertex* corners, std::size_t count) {
  if (count == 0) return true;
  std::uint16_t all = kSideBits | kNearBit;
  for (std::size_t i = 0; i < count && all != 0; ++i) all &= outcode(corners[i]);
  return all != 0;
}

Rasterizer::Projected Rasterizer::project(const ClipVertex& v) const {
  const float W = static_cast<float>(picture_->width), H = static_cast<float>(picture_->height);
  const float iw = 1.0f / v.position[3];
  const float fx = (v.position[0] * iw * 0.5f + 0.5f) * W, fy = (0.5f - v.position[1] * iw * 0.5f) * H;
  return {toSub(fx), toSub(fy), v.position[2] * iw * 0.5f + 0.5f, iw};
}

void Rasterizer::fill(const ClipVertex* v, bool twoSided) {
  const Projected s[3] = {project(v[0]), project(v[1]), project(v[2])};
  Box at{};
  const int turn = facing(s[0], s[1], s[2], twoSided, at);
  if (turn == 0) return;
  const auto first = static_cast<std::uint32_t>(corners_.size());
  for (int i = 0; i < 3; ++i) corners_.push_back({s[i], v[i].color, v[i].uv});
  queue(first, first + 1, first + 2, turn, at);
}

Rasterizer::Triangle Rasterizer::setUp(const Queued& q) const {
  const Corner& c0 = corners_[q.corners[0]];
  const Corner& c1 = corners_[q.corners[1]];
  const Corner& c2 = corners_[q.corners[2]];
  const State& state = states_[q.state];
  // In whole sub-pixel units, and as floats.
  struct Point final {
    std::int64_t X, Y;
    float x, y, z, iw;
  };
  auto point = [](const Projected& p) {
    return Point{p.X, p.Y, static_cast<float>(p.X) / kSub, static_cast<float>(p.Y) / kSub, p.z, p.iw};
  };
  const Point p0 = point(c0.at), p1 = point(c1.at), p2 = point(c2.at);
  const std::int64_t area = (p1.X - p0.X) * (p2.Y - p0.Y) - (p2.X - p0.X) * (p1.Y - p0.Y);
  const Box at = box(c0.at, c1.at, c2.at, state.scissor);

  // Edge i is opposite vertex i, positive inside. A pixel centre exactly on an edge belongs to the
  // triangle only for a top edge (running right) or a left edge (running up): the other edges test
  // one unit stricter, which is exact in whole sub-pixel units.
  auto edge = [](const Point& p, const Point& r) {
    Edge e{p.Y - r.Y, r.X - p.X, p.X * r.Y - p.Y * r.X};
    const bool owns = (e.a == 0 && e.b > 0) || e.a > 0;
    if (!owns) e.c -= 1;
    return e;
  };

  // Values linear on the screen, from the three corners.
  const float ex1 = p1.x - p0.x, ey1 = p1.y - p0.y, ex2 = p2.x - p0.x, ey2 = p2.y - p0.y;
  const float det = static_cast<float>(static_cast<double>(area) / (kSub * kSub));
  auto plane = [&](float a0, float a1, float a2) {
    Plane r;
    r.dx = ((a1 - a0) * ey2 - (a2 - a0) * ey1) / det;
    r.dy = ((a2 - a0) * ex1 - (a1 - a0) * ex2) / det;
    r.at0 = a0 + r.dx * (0.5f - p0.x) + r.dy * (0.5f - p0.y);
    return r;
  };
  Triangle t;
  t.edges = {edge(p1, p2), edge(p2, p0), edge(p0, p1)};
  t.x0 = at.x0;
  t.x1 = at.x1;
  t.y0 = at.y0;
  t.y1 = at.y1;
  t.z = plane(p0.z, p1.z, p2.z);
  t.iw = plane(p0.iw, p1.iw, p2.iw);
  t.texture = state.texture;
  t.varying = !(c0.color == c1.color && c1.color == c2.color);
  t.color = c0.color;
  if (t.varying) {
    t.r = plane(c0.color.r * p0.iw, c1.color.r * p1.iw, c2.color.r * p2.iw);
    t.g = plane(c0.color.g * p0.iw, c1.color.g * p1.iw, c2.color.g * p2.iw);
    t.b = plane(c0.color.b * p0.iw, c1.color.b * p1.iw, c2.color.b * p2.iw);
    t.a = plane(c0.color.a * p0.iw, c1.color.a * p1.iw, c2.color.a * p2.iw);
  }
  if (t.texture) {
    // The texture's scale rides in the planes; its offset is added after the division by w.
    const core::Vector2 k = state.uvScale;
    t.u = plane(c0.uv.x * k.x * p0.iw, c1.uv.x * k.x * p1.iw, c2.uv.x * k.x * p2.iw);
    t.v = plane(c0.uv.y * k.y * p0.iw, c1.uv.y * k.y * p1.iw, c2.uv.y * k.y * p2.iw);
    t.offset = state.uvOffset;
  }
  t.translucent = c0.color.a < 0.999f || c1.color.a < 0.999f || c2.color.a < 0.999f;
  auto powerOfTwo = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
  t.wrapsFast = t.texture && !t.varying && !t.translucent && powerOfTwo(t.texture->width) &&
                powerOfTwo(t.texture->height);
  t.flatPixel = opaque(t.color.r, t.color.g, t.color.b);
  return t;
}

void Rasterizer::flush() const {
  if (queued_.empty() && cleared_) return;
  const int height = picture_->height;
  const int bands = static_cast<int>(bins_.size());
  std::vector<long long> drawn(static_cast<std::size_t>(bands), 0);
  const bool clear = !cleared_;
  auto band = [&](int b) {
    const int top = b * kBandRows, bottom = std::min(height, top + kBandRows) - 1;
    if (clear) clearRows(top, bottom);
    long long count = 0;
    for (const std::uint32_t i : bins_[static_cast<std::size_t>(b)]) {
      const Triangle t = setUp(queued_[i]);
      const int from = std::max(top, t.y0), to = std::min(bottom, t.y1);
      for (int y = from; y <= to; ++y) count += row(t, y);
    }
    drawn[static_cast<std::size_t>(b)] = count;
  };
  // Small pictures are not worth waking the workers for.
  const bool share = workers_ && static_cast<long long>(picture_->width) * height >= kSharedPixels;
  if (share) {
    workers_->run(bands, band);
  } else {
    for (int b = 0; b < bands; ++b) band(b);
  }
  for (long long d : drawn) drawn_ += d;
  queued_.clear();
  corners_.clear();
  states_.clear();
  for (auto& bin : bins_) bin.clear();
  cleared_ = true;
}

long long Rasterizer::row(const Triangle& t, int y) const {
  // The span of this row: where every edge's test holds, solved for x exactly.
  const std::int64_t Y = static_cast<std::int64_t>(y) * kSub + kSub / 2;
  std::int64_t first = t.x0, last = t.x1;
  for (const Edge& e : t.edges) {
    // e(x) = a * (x * kSub + kSub / 2) + b * Y + c >= 0, as step * x + base >= 0.
    const std::int64_t step = e.a * kSub, base = e.a * (kSub / 2) + e.b * Y + e.c;
    if (step > 0) {
      first = std::max(first, -floorDiv(base, step));
    } else if (step < 0) {
      last = std::min(last, floorDiv(base, -step));
    } else if (base < 0) {
      return 0;
    }
  }
  if (first > last) return 0;
  return span(t, y, static_cast<int>(first), static_cast<int>(last));
}

long long Rasterizer::texturedSpan(const Triangle& t, int y, int lo, int hi, float z0, float iw0, float u0,
                                   float v0) const {
  // One colour times a texture whose sides are powers of two, opaque: the texture coordinates are
  // exact every kRun pixels and stepped in 16.16 fixed point between, texels wrap by a mask, and the
  // colour multiplies in whole bytes.
  constexpr int kRun = 8;
  const std::size_t rowAt = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture_->width);
  float* depth = depth_.data() + rowAt;
  std::uint32_t* pixels = picture_->pixels.data() + rowAt;
  const Bitmap& tex = *t.texture;
  const int tw = tex.width, th = tex.height;
  const std::int64_t maskX = tw - 1, maskY = th - 1;
  const float ftw = static_cast<float>(tw) * 65536.0f, fth = static_cast<float>(th) * 65536.0f;
  const std::uint32_t cr = channel(t.color.r), cg = channel(t.color.g), cb = channel(t.color.b);
  auto times = [](std::uint32_t c, std::uint32_t v) {
    const std::uint32_t x = c * v + 128;
    return (x + (x >> 8)) >> 8;  // c * v / 255, rounded
  };
  const float dz = t.z.dx;
  // Depth is linear along the row: when both ends are in range, every pixel between is.
  const float zEnd = z0 + dz * static_cast<float>(hi - lo);
  const bool inRange = z0 >= 0.0f && z0 <= 1.0f && zEnd >= 0.0f && zEnd <= 1.0f;
  auto at = [&](int i, std::int64_t& fu, std::int64_t& fv) {
    const float fi = static_cast<float>(i);
    const float k = 1.0f / (iw0 + t.iw.dx * fi);
    const float u = (u0 + t.u.dx * fi) * k + t.offset.x, v = (v0 + t.v.dx * fi) * k + t.offset.y;
    fu = toFixed(u * ftw);
    fv = toFixed(v * fth);
  };
  long long drawn = 0;
  std::int64_t fu, fv;
  at(0, fu, fv);
  for (int start = lo; start <= hi; start += kRun) {
    const int n = std::min(kRun, hi - start + 1);
    std::int64_t nu, nv;
    at(start - lo + n, nu, nv);
    const std::int64_t du = n == kRun ? (nu - fu) / kRun : (nu - fu) / n,
                       dv = n == kRun ? (nv - fv) / kRun : (nv - fv) / n;
    std::int64_t su = fu, sv = fv;
    for (int x = start; x < start + n; ++x, su += du, sv += dv) {
      const float z = z0 + dz * static_cast<float>(x - lo);
      if (!(z < depth[x]) || (!inRange && (z < 0.0f || z > 1.0f))) continue;
      const std::size_t sx = static_cast<std::size_t>((su >> 16) & maskX);
      const std::size_t sy = static_cast<std::size_t>(maskY - ((sv >> 16) & maskY));
      const std::uint32_t texel = tex.pixels[sy * static_cast<std::size_t>(tw) + sx];
      ++drawn;
      if ((texel >> 24) == 0xff) {
        depth[x] = z;
        pixels[x] = 0xff000000u | times(cr, (texel >> 16) & 0xff) << 16 |
                    times(cg, (texel >> 8) & 0xff) << 8 | times(cb, texel & 0xff);
      } else if (texel >> 24) {
        picture_->blend(x, y,
                        {t.color.r * kByte.v[(texel >> 16) & 0xff], t.color.g * kByte.v[(texel >> 8) & 0xff],
                         t.color.b * kByte.v[texel & 0xff], 1.0f},
                        kByte.v[texel >> 24]);
      }
    }
    fu = nu;
    fv = nv;
  }
  return drawn;
}

long long Rasterizer::span(const Triangle& t, int y, int lo, int hi) const {
  long long drawn = 0;
  const bool opaqueOnly = !t.translucent && !t.texture && !t.varying;
  const std::size_t rowAt = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture_->width);
  float* depth = depth_.data() + rowAt;
  std::uint32_t* pixels = picture_->pixels.data() + rowAt;
  const float py = static_cast<float>(y) + 0.5f, px = static_cast<float>(lo) + 0.5f;
  const float z0 = t.z.at(px, py), dz = t.z.dx;
  if (opaqueOnly) {
    // One colour, no texture: only the depth test per pixel.
    for (int x = lo; x <= hi; ++x) {
      const float z = z0 + dz * static_cast<float>(x - lo);
      if (z < 0.0f || z > 1.0f || !(z < depth[x])) continue;
      ++drawn;
      depth[x] = z;
      pixels[x] = t.flatPixel;
    }
    return drawn;
  }
  const float iw0 = t.iw.at(px, py), r0 = t.r.at(px, py), g0 = t.g.at(px, py), b0 = t.b.at(px, py),
              a0 = t.a.at(px, py), u0 = t.u.at(px, py), v0 = t.v.at(px, py);
  if (t.wrapsFast) return texturedSpan(t, y, lo, hi, z0, iw0, u0, v0);
  const Bitmap* tex = t.texture;
  const int tw = tex ? tex->width : 1, th = tex ? tex->height : 1;
  const float ftw = static_cast<float>(tw), fth = static_cast<float>(th);
  for (int x = lo; x <= hi; ++x) {
    const float i = static_cast<float>(x - lo);
    const float z = z0 + dz * i;
    if (z < 0.0f || z > 1.0f || !(z < depth[x])) continue;
    float cr = t.color.r, cg = t.color.g, cb = t.color.b, ca = t.color.a;
    const float k = 1.0f / (iw0 + t.iw.dx * i);
    if (t.varying) {
      cr = (r0 + t.r.dx * i) * k;
      cg = (g0 + t.g.dx * i) * k;
      cb = (b0 + t.b.dx * i) * k;
      ca = (a0 + t.a.dx * i) * k;
    }
    if (tex) {
      // Repeating, nearest texel; v runs up the picture as UVs do, rows go down.
      const float tu = (u0 + t.u.dx * i) * k + t.offset.x, tv = (v0 + t.v.dx * i) * k + t.offset.y;
      const float fu = tu - floorOf(tu), fv = tv - floorOf(tv);
      const int sx = std::min(tw - 1, static_cast<int>(fu * ftw));
      const int sy = std::min(th - 1, static_cast<int>((1.0f - fv) * fth));
      const std::uint32_t texel = tex->pixels[static_cast<std::size_t>(sy * tw + sx)];
      cr *= kByte.v[(texel >> 16) & 0xff];
      cg *= kByte.v[(texel >> 8) & 0xff];
      cb *= kByte.v[texel & 0xff];
      ca *= kByte.v[texel >> 24];
    }
    ++drawn;
    if (!t.translucent && ca >= 0.999f) {
      depth[x] = z;
      pixels[x] = opaque(cr, cg, cb);
    } else if (ca > 0.0f) {
      const std::uint32_t d = pixels[x];
      if ((d >> 24) == 0xff) {
        // Over an opaque pixel the result stays opaque: the blend without its division.
        const float sa = std::min(ca, 1.0f), keep = 1.0f - sa;
        pixels[x] = opaque(cr * sa + kByte.v[(d >> 16) & 0xff] * keep,
                           cg * sa + kByte.v[(d >> 8) & 0xff] * keep, cb * sa + kByte.v[d & 0xff] * keep);
      } else {
        picture_->blend(x, y, {cr, cg, cb, 1.0f}, ca);
      }
    }
  }
  return drawn;
}

}  // namespace tessalo::render
