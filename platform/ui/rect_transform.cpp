// UI rectangle arithmetic: anchors, pivot, size, offsets and the derived local position.
#include "platform/ui/rect_transform.hpp"

namespace tessalo::ui {

using core::Rect;
using core::Vector2;
using core::Vector3;

RectTransform::RectTransform() : Transform(Rectangle{}) {}
RectTransform::~RectTransform() = default;

RectTransform* RectTransform::of(const engine::GameObject* object) {
  return object ? rectangleOf(object->transform()) : nullptr;
}

RectTransform* RectTransform::of(const engine::Component* component) {
  return component ? of(component->gameObject()) : nullptr;
}

Rect RectTransform::parentRect() const {
  if (auto* p = rectangleOf(parent())) return p->rect();
  return {};
}

Vector2 RectTransform::size() const {
  const Rect pr = parentRect();
  return {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::rect() const {
  if (rectStale_) {
    const Vector2 s = size();
    rect_ = {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
    rectStale_ = false;
  }
  return rect_;
}

// The point in the parent's space that the anchored position is measured from: between the two
// anchor points, at the pivot's fraction.
Vector2 RectTransform::anchorReference() const {
  const Rect pr = parentRect();
  const Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                  anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

void RectTransform::applyLocal() {
  const Vector2 ref = anchorReference();
  storeLocalPosition({ref.x + anchoredPosition_.x, ref.y + anchoredPosition_.y, localPosition().z});
}

void RectTransform::changed() {
  rectStale_ = true;
  if (applying_) return;
  applying_ = true;
  applyLocal();
  ++revision_;
  // Children measure from this rectangle, so their local positions move with it.
  for (std::size_t i = 0; i < childCount(); ++i) {
    if (auto* c = rectangleOf(child(i))) c->changed();
  }
  applying_ = false;
}

void RectTransform::onParentChanged() {
  // The engine has set the local position (kept in world space when asked): read the anchored
  // position back from it against the new parent's rectangle.
  const Vector2 ref = anchorReference();
  anchoredPosition_ = {localPosition().x - ref.x, localPosition().y - ref.y};
  changed();
}

void RectTransform::onLocalChanged() {
  if (applying_) return;
  const Vector2 ref = anchorReference();
  anchoredPosition_ = {localPosition().x - ref.x, localPosition().y - ref.y};
  // A move, turn or scale leaves the rectangle and so every child's place in it as they were.
  ++revision_;
}

void RectTransform::setAnchorMin(Vector2 v) {
  anchorMin_ = v;
  changed();
}

void RectTransform::setAnchorMax(Vector2 v) {
  anchorMax_ = v;
  changed();
}

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  changed();
}

void RectTransform::setPivot(Vector2 v) {
  pivot_ = v;
  changed();
}

void RectTransform::setSizeDelta(Vector2 v) {
  sizeDelta_ = v;
  changed();
}

void RectTransform::setAnchoredPosition(Vector2 v) {
  anchoredPosition_ = v;
  changed();
}

void RectTransform::setAnchoredPosition3D(Vector3 v) {
  anchoredPosition_ = {v.x, v.y};
  storeLocalPosition({localPosition().x, localPosition().y, v.z});
  changed();
}

Vector2 RectTransform::offsetMin() const {
  return anchoredPosition_ - Vector2::scale(sizeDelta_, pivot_);
}

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::scale(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::setOffsetMin(Vector2 v) {
  const Vector2 shift = v - offsetMin();
  sizeDelta_ -= shift;
  anchoredPosition_ += Vector2::scale(shift, Vector2::one() - pivot_);
  changed();
}

void RectTransform::setOffsetMax(Vector2 v) {
  const Vector2 shift = v - offsetMax();
  sizeDelta_ += shift;
  anchoredPosition_ += Vector2::scale(shift, pivot_);
  changed();
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float s) {
  const Rect pr = parentRect();
  if (axis == Axis::Horizontal) {
    sizeDelta_.x = s - pr.width * (anchorMax_.x - anchorMin_.x);
  } else {
    sizeDelta_.y = s - pr.height * (anchorMax_.y - anchorMin_.y);
  }
  changed();
}

std::array<Vector3, 4> RectTransform::localCorners() const {
  const Rect r = rect();
  return {Vector3{r.xMin(), r.yMin(), 0.0f}, Vector3{r.xMin(), r.yMax(), 0.0f}, Vector3{r.xMax(), r.yMax(), 0.0f},
          Vector3{r.xMax(), r.yMin(), 0.0f}};
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
  auto c = localCorners();
  for (auto& p : c) p = transformPoint(p);
  return c;
}

Rect RectTransform::worldRect() const {
  const auto c = worldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace tessalo::ui
