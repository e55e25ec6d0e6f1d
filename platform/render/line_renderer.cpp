// Line renderers: their points, their strip of quads, and the world pass that draws them.
#include "platform/render/line_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/camera.hpp"

namespace tessalo::render {

using core::Color;
using core::Vector2;
using core::Vector3;

namespace {

// Holds every constructed renderer, enabled or not; all() does the filtering at each call.
std::vector<LineRenderer*>& registry() {
  static std::vector<LineRenderer*> all;
  return all;
}

Color blend(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A line's points map to the screen as world points, or through its object's transform.
DrawContext lineContext(const Camera& camera, const LineRenderer& line, DrawList& list) {
  // In local space worldDrawContext supplies the mapping, so the object's transform applies to the
  // points and to the width scale.
  if (!line.useWorldSpace) return worldDrawContext(camera, *line.transform(), list);
  const float screenHeight = static_cast<float>(std::max(1, engine::Screen::height()));
  DrawContext ctx;
  ctx.list = &list;
  // Each point goes through the camera by itself, so perspective holds along the line. The camera
  // is captured by reference and must outlive the context.
  ctx.toScreen = [&camera, screenHeight](Vector3 world) {
    const Vector3 s = camera.worldToScreenPoint(world);
    return Vector2{s.x, screenHeight - s.y};
  };
  const Vector2 o = ctx.toScreen({0, 0, 0});
  // One scale serves the whole line: the screen length of a world unit of height, measured at the
  // world origin.
  ctx.pixelsPerUnit = (ctx.toScreen({0, 1, 0}) - o).length();
  return ctx;
}

class LinePass final : public FramePass {
 public:
  void collect(std::vector<LayerKey>& layers) override {
    // As in the sprite pass, lines_ and the keys share one order, and without a camera both stay
    // empty.
    lines_.clear();
    camera_ = Camera::main();
    if (!camera_) return;
    lines_ = LineRenderer::all();
    for (const LineRenderer* l : lines_) layers.push_back({false, l->sortingLayer, l->sortingOrder});
  }

  void draw(std::size_t index, DrawList& list) override {
    const LineRenderer* line = lines_[index];
    DrawContext ctx = lineContext(*camera_, *line, list);
    line->populate(ctx);
  }

 private:
  const Camera* camera_ = nullptr;
  std::vector<LineRenderer*> lines_;
};

}  // namespace

LineRenderer::LineRenderer() { registry().push_back(this); }
LineRenderer::~LineRenderer() { std::erase(registry(), this); }
// Leaves the registry as soon as the component is destroyed; the destructor's erase then finds
// nothing and covers renderers that never got this call.
void LineRenderer::onDestroy() { std::erase(registry(), this); }

std::vector<LineRenderer*> LineRenderer::all() {
  std::vector<LineRenderer*> out;
  for (LineRenderer* l : registry()) {
    // A line of fewer than two points has no segment, so it takes no layer in the frame.
    if (l->isActiveAndEnabled() && !l->isDestroying() && l->positionCount() >= 2) out.push_back(l);
  }
  return out;
}

void LineRenderer::setPositionCount(int count) {
  // A negative count is taken as 0, since the cast would turn it into a huge size.
  positions_.resize(static_cast<std::size_t>(std::max(0, count)));
}

Vector3 LineRenderer::position(int index) const {
  // An index out of range reads as the origin, and setPosition ignores it, so neither touches
  // memory outside the vector.
  if (index < 0 || index >= positionCount()) return {};
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::setPosition(int index, Vector3 point) {
  if (index < 0 || index >= positionCount()) return;
  positions_[static_cast<std::size_t>(index)] = point;
}

void LineRenderer::populate(DrawContext& ctx) const {
  if (positions_.size() < 2) return;
  std::vector<Vector2> at;
  std::vector<float> along{0.0f};
  at.reserve(positions_.size());
  for (const Vector3& p : positions_) at.push_back(ctx.toScreen(p));
  // Running length in screen pixels up to each point. Points at 0, 30 and 100 put the middle one
  // at t = 0.3, so a width going from 2 to 4 is 2.6 there.
  for (std::size_t i = 1; i < at.size(); ++i) along.push_back(along.back() + (at[i] - at[i - 1]).length());
  const float total = along.back();
  // All points fall on one pixel position, so there is no direction to widen in and the fractions
  // below would divide by zero.
  if (total <= 0.0f) return;
  DrawItem item;
  item.clip = ctx.clip;
  for (std::size_t i = 0; i + 1 < at.size(); ++i) {
    const Vector2 d = at[i + 1] - at[i];
    const float length = d.length();
    // A repeated point has no normal. Skipping it leaves no gap, as its running length equals its
    // neighbour's.
    if (length <= 0.0f) continue;
    const Vector2 normal{-d.y / length, d.x / length};
    const float t0 = along[i] / total, t1 = along[i + 1] / total;
    // Half the width goes to each side of the line: 0.1 units at 100 pixels per unit gives 5
    // pixels either way.
    const float w0 = (startWidth + (endWidth - startWidth) * t0) * ctx.pixelsPerUnit * 0.5f;
    const float w1 = (startWidth + (endWidth - startWidth) * t1) * ctx.pixelsPerUnit * 0.5f;
    Color c0 = blend(startColor, endColor, t0), c1 = blend(startColor, endColor, t1);
    c0.a *= ctx.alpha;
    c1.a *= ctx.alpha;
    const Vertex a{at[i] + normal * w0, c0, {}}, b{at[i] - normal * w0, c0, {}};
    const Vertex c{at[i + 1] - normal * w1, c1, {}}, e{at[i + 1] + normal * w1, c1, {}};
    // Two triangles sharing the diagonal from a to c. Neighbouring quads use the same t at their
    // common point, so width and colour carry on across it.
    item.vertices.insert(item.vertices.end(), {a, b, c, a, c, e});
  }
  // The whole strip is one item, which keeps its segments together in the list.
  if (!item.vertices.empty()) ctx.list->items.push_back(std::move(item));
}

namespace detail {

// Returns the same object at each call, because the frame's registry keeps its address.
FramePass& linePass() {
  static LinePass pass;
  return pass;
}

}  // namespace detail

}  // namespace tessalo::render
