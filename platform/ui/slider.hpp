// A slider: a value between a minimum and a maximum, shown by a fill and a handle, set by drag.
#pragma once

#include "platform/core/event.hpp"
#include "platform/ui/selectable.hpp"

namespace tessalo::ui {

class RectTransform;

class Slider : public Selectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Slider();
  ~Slider() override;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void setMinValue(float v);
  void setMaxValue(float v);
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;

  float value() const { return value_; }
  // Clamped (and rounded with wholeNumbers); raises onValueChanged when it changes.
  void setValue(float v);
  void setValueWithoutNotify(float v);
  float normalizedValue() const;
  void setNormalizedValue(float t);
  core::Event<float> onValueChanged;

  // The fill stretches from the start to the value; the handle sits at the value (both by their
  // anchors in their parents).
  engine::Handle<RectTransform> fillRect;
  engine::Handle<RectTransform> handleRect;

  unsigned pointerEvents() const override;
  void onPointerDown(PointerEventData& data) override;
  void onDrag(PointerEventData& data) override;

 protected:
  void awake() override;

 private:
  void setFromPointer(core::Vector2 screen);
  void showValue();
  float set(float v);  // returns the stored value
  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
};

}  // namespace tessalo::ui
