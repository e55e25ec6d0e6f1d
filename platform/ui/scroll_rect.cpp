// Scroll view dragging, bounds and inertia.
#include "platform/ui/scroll_rect.hpp"

#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo::ui {

using core::Vector2;
using core::Vector3;

// Moves the content's anchored position by drag or by leftover speed, with scrollBy as the one
// place that clamps, writes the position and raises onValueChanged. limits() works out the allowed
// range afresh on each call, so size changes need no notice. A drag feeds scrollBy and builds up
// velocity_; after release lateUpdate spends that speed frame by frame until it fades or an edge
// stops it.
ScrollRect::ScrollRect() = default;
ScrollRect::~ScrollRect() = default;

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return RectTransform::of(gameObject());
}

float ScrollRect::canvasUnitsPerPixel() const {
  Canvas* canvas = gameObject()->getComponentInParent<Canvas>();
  RectTransform* c = content.get();
  if (!canvas || !c) return 1.0f;
  // Measures 100 of the content's own units on screen, so the canvas scale and the scales in
  // between are all counted. If they cover 200 pixels the result is 100 / 200 = 0.5 units per
  // pixel. A content squashed to nothing gives 1 instead of a division by zero.
  const Vector2 a = canvas->worldToScreen(c->transformPoint({0, 0, 0}));
  const Vector2 b = canvas->worldToScreen(c->transformPoint({0, 100, 0}));
  const float px = Vector2::distance(a, b);
  return px > 1e-6f ? 100.0f / px : 1.0f;
}

void ScrollRect::limits(Vector2& lo, Vector2& hi) {
  RectTransform* c = content.get();
  RectTransform* v = view();
  lo = hi = c ? c->anchoredPosition() : Vector2{};
  if (!c || !v) return;
  // The content's and the viewport's rectangles in the viewport's space.
  const core::Rect vr = v->rect();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  // All four corners are taken, since a turned or scaled content has its extremes at different
  // corners in the viewport's space.
  for (const Vector3& w : c->worldCorners()) {
    const Vector3 p = v->inverseTransformPoint(w);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  const Vector2 pos = c->anchoredPosition();
  // Moving the content by d moves its rectangle by d (anchored positions are in the parent's
  // units, which are the viewport's when the content is its child).
  if (x1 - x0 <= vr.width) {
    lo.x = hi.x = pos.x + (vr.xMin() - x0);
  } else {
    lo.x = pos.x + (vr.xMax() - x1);
    hi.x = pos.x + (vr.xMin() - x0);
  }
  if (y1 - y0 <= vr.height) {
    lo.y = hi.y = pos.y + (vr.yMax() - y1);  // a short content stays at the top
  } else {
    // Example: the viewport spans y -200 to 0, the content -500 to 0, at position 0. Then lo = 0 +
    // (0 - 0) = 0 and hi = 0 + (-200 + 500) = 300, where the content's bottom meets the viewport's
    // bottom.
    lo.y = pos.y + (vr.yMax() - y1);
    hi.y = pos.y + (vr.yMin() - y0);
  }
}

void ScrollRect::scrollBy(Vector2 delta) {
  RectTransform* c = content.get();
  if (!c) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  Vector2 lo, hi;
  limits(lo, hi);
  const Vector2 before = c->anchoredPosition();
  Vector2 p = before + delta;
  p.x = std::clamp(p.x, lo.x, hi.x);
  p.y = std::clamp(p.y, lo.y, hi.y);
  // The event comes after the position is stored, so listeners read the new place, and a push
  // against an edge raises nothing.
  if (p != before) {
    c->setAnchoredPosition(p);
    onValueChanged.raise(p);
  }
  // An edge stops the motion along its axis.
  if (p.x != before.x + delta.x) velocity_.x = 0;
  if (p.y != before.y + delta.y) velocity_.y = 0;
}

float ScrollRect::verticalNormalizedPosition() {
  Vector2 lo, hi;
  limits(lo, hi);
  RectTransform* c = content.get();
  // With no room to scroll the range is empty; reporting the top also avoids dividing by zero.
  if (!c || hi.y <= lo.y) return 1.0f;
  // A larger y lifts the content and shows its lower part, hence the inversion: with limits 0 and
  // 300, y 75 gives 1 - 0.25 = 0.75.
  return 1.0f - (c->anchoredPosition().y - lo.y) / (hi.y - lo.y);
}

void ScrollRect::setVerticalNormalizedPosition(float t) {
  Vector2 lo, hi;
  limits(lo, hi);
  RectTransform* c = content.get();
  if (!c) return;
  const float y = core::mathf::lerp(hi.y, lo.y, t);
  // Going through scrollBy keeps the clamp and the event, but also means nothing moves while
  // vertical is off.
  scrollBy({0, y - c->anchoredPosition().y});
}

unsigned ScrollRect::pointerEvents() const {
  return static_cast<unsigned>(PointerEvent::BeginDrag) | static_cast<unsigned>(PointerEvent::Drag) |
         static_cast<unsigned>(PointerEvent::EndDrag);
}

void ScrollRect::onBeginDrag(PointerEventData&) {
  dragging_ = true;
  velocity_ = {};
}

void ScrollRect::onDrag(PointerEventData& data) {
  const Vector2 d = data.delta * canvasUnitsPerPixel();
  scrollBy(d);
  const float dt = engine::Time::unscaledDeltaTime();
  // Averages the old speed with this frame's, so one jerky frame does not decide the release
  // speed: from rest, 10 units in 0.02 s is 500 per second, stored as 250.
  if (dt > 0.0f) velocity_ = Vector2::lerpUnclamped(velocity_, d / dt, 0.5f);
}

void ScrollRect::onEndDrag(PointerEventData&) {
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

void ScrollRect::onDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::lateUpdate() {
  if (dragging_ || velocity_.sqrLength() < 1e-4f) return;
  const float dt = engine::Time::unscaledDeltaTime();
  scrollBy(velocity_ * dt);
  // The power of dt makes the slowing independent of frame rate: at 0.135, a speed of 1000 is 135
  // after one second however many frames that took. The decay never reaches zero by itself, so
  // speeds under 1 are cut off below.
  velocity_ *= std::pow(decelerationRate, dt);
  if (velocity_.length() < 1.0f) velocity_ = {};
}

}  // namespace tessalo::ui
