// Image geometry: plain, nine-sliced and filled (bars and pie slices) rectangles.
#include "platform/ui/image.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/render/sprite_library.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo::ui {

using core::Rect;
using core::Vector2;

namespace {

using MV = Image::MeshVertex;

// The texture point of p as its share of the way across r. Local y grows upwards, so the bottom
// edge gives v = 1 and the top edge v = 0. A rectangle without width or height gives u = 0 or v =
// 1 instead of dividing by zero.
Vector2 uvAt(const Rect& r, Vector2 p) {
  const float u = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f;
  const float v = r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f;
  return {u, 1.0f - v};  // texture rows run from the top
}

void quad(std::vector<MV>& out, Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1) {
  // p0 lower-left, p1 upper-right; uv0 and uv1 their texture points.
  const MV a{p0, uv0}, b{{p0.x, p1.y}, {uv0.x, uv1.y}}, c{p1, uv1}, d{{p1.x, p0.y}, {uv1.x, uv0.y}};
  // Two triangles that share the diagonal from lower-left to upper-right.
  out.insert(out.end(), {a, b, c, a, c, d});
}

// Where a ray from inside (or on the edge of) the rectangle leaves it.
Vector2 exitPoint(const Rect& r, Vector2 from, Vector2 dir) {
  // Finds the smallest distance to the edges the ray faces. From (0, 0) in a 100 x 50 rectangle at
  // 45 degrees, the right edge is 141.4 away and the top 70.7, so the ray leaves at (50, 50).
  // Components near zero are skipped, as they would divide by almost nothing.
  float t = 1e30f;
  if (dir.x > 1e-7f) t = std::min(t, (r.xMax() - from.x) / dir.x);
  if (dir.x < -1e-7f) t = std::min(t, (r.xMin() - from.x) / dir.x);
  if (dir.y > 1e-7f) t = std::min(t, (r.yMax() - from.y) / dir.y);
  if (dir.y < -1e-7f) t = std::min(t, (r.yMin() - from.y) / dir.y);
  // No edge was faced, so the direction has no length and the point stays where it is.
  if (t > 1e29f) t = 0.0f;
  return from + dir * std::max(t, 0.0f);
}

// The part of the rectangle swept by a ray turning from `startDeg` through `sweepDeg` (negative:
// clockwise) around `centre`, as a triangle fan.
void radial(std::vector<MV>& out, const Rect& r, Vector2 centre, float startDeg, float sweepDeg) {
  // A sweep this small has no area to draw.
  if (std::abs(sweepDeg) < 1e-4f) return;
  const float sign = sweepDeg < 0.0f ? -1.0f : 1.0f;
  const float sweep = std::abs(sweepDeg);
  auto dirOf = [](float deg) { return Vector2{std::cos(deg * core::kDeg2Rad), std::sin(deg * core::kDeg2Rad)}; };
  // Boundary points in sweep order: the start, every corner passed, the end.
  std::vector<std::pair<float, Vector2>> pts;
  pts.push_back({0.0f, exitPoint(r, centre, dirOf(startDeg))});
  const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  for (const Vector2& c : corners) {
    const Vector2 d = c - centre;
    // For a quarter fill the centre is itself a corner, which has no direction from there.
    if (d.sqrLength() < 1e-8f) continue;
    float a = std::atan2(d.y, d.x) * core::kRad2Deg;
    // Degrees turned from the start, in the sweep's direction, before the ray meets this corner;
    // adding 720 keeps fmod's argument positive. Clockwise from 90, a corner at 45 gives (45 - 90)
    // * -1 + 720 = 765, which is 45 after the remainder.
    float delta = std::fmod((a - startDeg) * sign + 720.0f, 360.0f);
    // Corners at either end of the sweep are left out because the exit points there already stand
    // for them.
    if (delta > 1e-3f && delta < sweep - 1e-3f) pts.push_back({delta, c});
  }
  pts.push_back({sweep, exitPoint(r, centre, dirOf(startDeg + sweepDeg))});
  // The corners were tested in a fixed order, not in sweep order, and the fan needs its points in
  // turn.
  std::sort(pts.begin(), pts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Sweeps wider than 180 degrees need extra rays so every fan triangle stays convex.
  std::vector<Vector2> ring;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    if (i > 0) {
      const float a0 = pts[i - 1].first, a1 = pts[i].first;
      // A gap from 0 to 90 degrees gets one extra ray at 45. The added points lie on the
      // rectangle's edge, so the outline does not change.
      for (float a = a0 + 45.0f; a < a1; a += 45.0f) ring.push_back(exitPoint(r, centre, dirOf(startDeg + sign * a)));
    }
    ring.push_back(pts[i].second);
  }
  // Each neighbouring pair of ring points makes one triangle with the centre. Texture points come
  // from the positions within the whole rectangle, so the picture is cut and not squeezed.
  for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
    out.push_back({centre, uvAt(r, centre)});
    out.push_back({ring[i], uvAt(r, ring[i])});
    out.push_back({ring[i + 1], uvAt(r, ring[i + 1])});
  }
}

}  // namespace

Image::Image() = default;
Image::~Image() = default;

// Only the name is stored here; the sprite is looked up on the next spriteData(). Setting the same
// name again keeps the cached sprite.
void Image::setSprite(std::string name) {
  if (name == spriteName_) return;
  spriteName_ = std::move(name);
  sprite_.reset();
}

std::shared_ptr<const render::Sprite> Image::spriteData() const {
  if (spriteName_.empty()) return nullptr;
  auto& library = render::SpriteLibrary::instance();
  // The cached sprite is used until the library's generation changes. A lookup that gave null is
  // not remembered, so it is tried again on the next call.
  if (!sprite_ || spriteGeneration_ != library.generation()) {
    sprite_ = library.get(spriteName_);
    spriteGeneration_ = library.generation();
  }
  return sprite_;
}

// mesh() relies on the amount lying between 0 and 1.
void Image::setFillAmount(float amount) { fillAmount_ = core::mathf::clamp01(amount); }

void Image::setNativeSize() {
  auto s = spriteData();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  // Canvas units per sprite pixel: a sprite 200 wide at 50 pixels per unit gives k = 2 and a width
  // of 400.
  const float k = 100.0f / s->pixelsPerUnit;
  // The anchors are brought together first, so that the size delta alone sets the size with no
  // stretch between anchors added.
  rt->setAnchorMax(rt->anchorMin());
  rt->setSizeDelta(s->size() * k);
}

std::vector<Image::MeshVertex> Image::mesh() const {
  std::vector<MV> out;
  const RectTransform* rt = rectTransform();
  if (!rt) return out;
  Rect r = rt->rect();
  auto s = spriteData();
  // Shrinks the rectangle on one axis to the sprite's proportions and shares the spare room by the
  // pivot. A square sprite in a 200 x 100 rectangle becomes 100 wide, and a pivot of 0.5 moves it
  // 50 to the right.
  if (preserveAspect && s && (type == Type::Simple || type == Type::Filled)) {
    const Vector2 ss = s->size();
    if (ss.x > 0.0f && ss.y > 0.0f && r.width > 0.0f && r.height > 0.0f) {
      const float spriteAspect = ss.x / ss.y;
      const float rectAspect = r.width / r.height;
      const Vector2 pv = rt->pivot();
      if (spriteAspect > rectAspect) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pv.y;
        r.height = h;
      } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pv.x;
        r.width = w;
      }
    }
  }

  if (type == Type::Sliced && s && s->border.any()) {
    // A horizontal or vertical fill lays the sliced picture over the filled part, so a bar that grows
    // keeps its rounded ends at every length.
    if (fillAmount_ < 1.0f && (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical)) {
      if (fillAmount_ <= 0.0f) return out;
      if (fillMethod == FillMethod::Horizontal) {
        const float w = r.width * fillAmount_;
        if (fillOrigin == 1) r.x = r.xMax() - w;
        r.width = w;
      } else {
        const float h = r.height * fillAmount_;
        if (fillOrigin == 1) r.y = r.yMax() - h;
        r.height = h;
      }
    }
    const float k = 100.0f / s->pixelsPerUnit;
    const Vector2 ss = s->size();
    float l = s->border.left * k, rr = s->border.right * k, b = s->border.bottom * k, t = s->border.top * k;
    // A rectangle smaller than its borders shrinks them alike.
    if (l + rr > r.width && l + rr > 0.0f) {
      // With borders of 30 and 30 in a width of 40, f is 2/3 and each becomes 20. The middle
      // column then has no width and is skipped below.
      const float f = r.width / (l + rr);
      l *= f;
      rr *= f;
    }
    if (b + t > r.height && b + t > 0.0f) {
      const float f = r.height / (b + t);
      b *= f;
      t *= f;
    }
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rr, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
    // The texture cuts use the unscaled borders, so shrunken borders still show their whole part
    // of the picture.
    const float us[4] = {0.0f, s->border.left / ss.x, 1.0f - s->border.right / ss.x, 1.0f};
    const float vs[4] = {1.0f, 1.0f - s->border.bottom / ss.y, s->border.top / ss.y, 0.0f};
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        if (i == 1 && j == 1 && !fillCenter) continue;
        if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
        quad(out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
      }
    }
    return out;
  }

  // A sliced image without a sprite or borders also ends here and is drawn as one whole quad,
  // whatever its fill amount.
  if (type != Type::Filled || fillAmount_ >= 1.0f) {
    quad(out, r.min(), r.max(), {0.0f, 1.0f}, {1.0f, 0.0f});
    return out;
  }
  const float f = fillAmount_;
  if (f <= 0.0f) return out;
  switch (fillMethod) {
    case FillMethod::Horizontal: {
      Rect part = r;
      part.width = r.width * f;
      if (fillOrigin == 1) part.x = r.xMax() - part.width;
      // Texture points are taken against the full rectangle. A quarter fill from the right of a
      // width of 100 starts at x = 75 and shows u from 0.75 to 1.
      quad(out, part.min(), part.max(), uvAt(r, part.min()), uvAt(r, part.max()));
      break;
    }
    case FillMethod::Vertical: {
      Rect part = r;
      part.height = r.height * f;
      if (fillOrigin == 1) part.y = r.yMax() - part.height;
      quad(out, part.min(), part.max(), uvAt(r, part.min()), uvAt(r, part.max()));
      break;
    }
    case FillMethod::Radial90: {
      const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
      // Counter-clockwise start angle along one edge for each corner, so that clockwise sweeps
      // start from the other edge.
      const float ccwStart[4] = {0.0f, 270.0f, 180.0f, 90.0f};
      const int o = std::clamp(fillOrigin, 0, 3);
      // From the lower-left corner, a counter-clockwise fill starts along the bottom edge at 0
      // degrees and a clockwise one along the left edge at 90. Half filled clockwise, it covers 90
      // down to 45.
      const float start = fillClockwise ? ccwStart[o] + 90.0f : ccwStart[o];
      radial(out, r, corners[o], start, (fillClockwise ? -90.0f : 90.0f) * f);
      break;
    }
    case FillMethod::Radial180: {
      const Vector2 centres[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()},
                                  {r.xMax(), r.center().y}};
      const float ccwStart[4] = {0.0f, 270.0f, 180.0f, 90.0f};
      const int o = std::clamp(fillOrigin, 0, 3);
      // The half turn starts at the other end of the same edge when clockwise: from the bottom
      // centre, 180 degrees (left) over the top to the right.
      const float start = fillClockwise ? ccwStart[o] + 180.0f : ccwStart[o];
      radial(out, r, centres[o], start, (fillClockwise ? -180.0f : 180.0f) * f);
      break;
    }
    case FillMethod::Radial360: {
      const float starts[4] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
      const int o = std::clamp(fillOrigin, 0, 3);
      // A full turn begins and ends on the same ray, so both directions share one start angle.
      radial(out, r, r.center(), starts[o], (fillClockwise ? -360.0f : 360.0f) * f);
      break;
    }
  }
  return out;
}

void Image::populate(DrawContext& ctx) {
  const auto verts = mesh();
  if (verts.empty()) return;
  core::Color c = drawColor();
  // The alpha handed down by the context fades the image as well; a fully transparent result adds
  // no item.
  c.a *= ctx.alpha;
  if (c.a <= 0.0f) return;
  render::DrawItem item;
  item.kind = render::DrawItem::Kind::Triangles;
  item.clip = ctx.clip;
  item.sprite = spriteData();
  const float k = item.sprite ? 100.0f / item.sprite->pixelsPerUnit : 1.0f;
  item.pixelScale = ctx.pixelsPerUnit * k;
  if (type == Type::Simple || type == Type::Filled) {
    // A stretched sprite is shown at the rectangle's size, not its own.
    const RectTransform* rt = rectTransform();
    if (item.sprite && rt && item.sprite->size().x > 0.0f) {
      // Screen pixels per sprite pixel across the width: a sprite 64 wide in a rectangle 128 wide,
      // at 2 screen pixels per unit, gives 4.
      item.pixelScale = ctx.pixelsPerUnit * rt->rect().width / item.sprite->size().x;
    }
  }
  item.vertices.reserve(verts.size());
  for (const MV& v : verts) item.vertices.push_back({ctx.toScreen({v.position.x, v.position.y, 0.0f}), c, v.uv});
  ctx.list->items.push_back(std::move(item));
}

Image* addImage(engine::GameObject* object, const std::string& sprite, core::Color color, bool raycast) {
  auto* image = object->addComponent<Image>();
  image->setSprite(sprite);
  image->setColor(color);
  image->raycastTarget = raycast;
  return image;
}

}  // namespace tessalo::ui
