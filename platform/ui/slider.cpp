// Slider value, display and pointer control.
#include "platform/ui/slider.hpp"

#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo::ui {

using core::Vector2;

// Keeps a value within two limits and shows it by moving the anchors of the fill and the handle.
// Every change ends in set(), which clamps, rounds, stores and redraws; setValue adds the event on
// top. Pointer input becomes a 0 to 1 fraction of the slider's own rectangle and then takes the
// same path through setNormalizedValue.
Slider::Slider() = default;
Slider::~Slider() = default;

void Slider::awake() {
  Selectable::awake();
  showValue();
}

void Slider::setMinValue(float v) {
  min_ = v;
  // Storing the value again fits it to the new limit and may raise the event: value 0 with a new
  // minimum of 5 and maximum 10 becomes 5.
  setValue(value_);
}

void Slider::setMaxValue(float v) {
  max_ = v;
  setValue(value_);
}

float Slider::set(float v) {
  // The limits may be given in reverse, and std::clamp needs them in order.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  value_ = v;
  showValue();
  return v;
}

void Slider::setValue(float v) {
  const float before = value_;
  // Compares what was stored, not what was asked for: at value 1 with maximum 1, asking for 5
  // raises nothing.
  if (set(v) != before) onValueChanged.raise(value_);
}

void Slider::setValueWithoutNotify(float v) { set(v); }

float Slider::normalizedValue() const {
  // Equal limits would divide by zero. Reversed limits work, as the signs cancel: from 10 to 0,
  // value 8 gives -2 / -10 = 0.2.
  return max_ == min_ ? 0.0f : core::mathf::clamp01((value_ - min_) / (max_ - min_));
}

void Slider::setNormalizedValue(float t) { setValue(core::mathf::lerp(min_, max_, t)); }

void Slider::showValue() {
  const float t = normalizedValue();
  const bool reverse = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  if (RectTransform* fill = fillRect.get()) {
    // Starts from the present anchors so that those across the slider's direction are kept. For
    // RightToLeft at t 0.3 the fill runs from 0.7 to 1 and the handle sits at 0.7.
    Vector2 mn = fill->anchorMin(), mx = fill->anchorMax();
    if (vertical) {
      mn.y = reverse ? 1.0f - t : 0.0f;
      mx.y = reverse ? 1.0f : t;
    } else {
      mn.x = reverse ? 1.0f - t : 0.0f;
      mx.x = reverse ? 1.0f : t;
    }
    fill->setAnchors(mn, mx);
  }
  if (RectTransform* handle = handleRect.get()) {
    Vector2 mn = handle->anchorMin(), mx = handle->anchorMax();
    const float at = reverse ? 1.0f - t : t;
    if (vertical) {
      mn.y = mx.y = at;
    } else {
      mn.x = mx.x = at;
    }
    handle->setAnchors(mn, mx);
  }
}

unsigned Slider::pointerEvents() const {
  return Selectable::pointerEvents() | static_cast<unsigned>(PointerEvent::Drag) |
         static_cast<unsigned>(PointerEvent::BeginDrag);
}

void Slider::setFromPointer(Vector2 screen) {
  RectTransform* rt = RectTransform::of(gameObject());
  Canvas* canvas = gameObject()->getComponentInParent<Canvas>();
  if (!rt || !canvas) return;
  const core::Vector3 local = rt->inverseTransformPoint(canvas->screenToWorld(screen));
  const core::Rect r = rt->rect();
  const bool vertical = direction == Direction::BottomToTop || direction == Direction::TopToBottom;
  // r.x is the left edge measured from the pivot: with r.x -100 and width 200, a local x of -50
  // gives 50 / 200 = 0.25, which RightToLeft turns into 0.75. A rectangle without size gives 0
  // before that flip.
  float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1.0f - t;
  // A drag may run beyond the rectangle; the clamp holds it at the nearer end.
  setNormalizedValue(core::mathf::clamp01(t));
}

void Slider::onPointerDown(PointerEventData& data) {
  // The base call comes first so that the pressed state is set before listeners hear of the new
  // value.
  Selectable::onPointerDown(data);
  if (isInteractable()) setFromPointer(data.position);
}

void Slider::onDrag(PointerEventData& data) {
  if (isInteractable()) setFromPointer(data.position);
}

}  // namespace tessalo::ui
