// UIScale: the pop-in of a dialog or button, growing past its resting scale and settling back.
#pragma once

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class RectTransform;
}

namespace tessalo::shell {

// Eases the local scale of its object every frame, forever: `flag` only picks the branch. The resting
// scale s is ControlInput::CanvasScale when `scaleflag` is set, else 1. While `flag` is on and the
// target's x is more than 0.01 above the current x, it eases toward the target with smoothTime1;
// otherwise the target becomes s and it settles with smoothTime2. The 0.01 is absolute, so an element
// at canvas scale (s about 0.0052) goes straight to s without an overshoot.
class UIScale final : public engine::Component {
 public:
  bool flag = false;
  engine::Handle<ui::RectTransform> rect;  // found on the same object at creation
  core::Vector3 targetScale{0.0f, 0.0f, 0.0f};
  core::Vector3 velocity{0.0f, 0.0f, 0.0f};
  float smoothTime1 = 0.1f;   // approach, seconds
  float smoothTime2 = 0.03f;  // settle, seconds
  bool scaleflag = true;

  // Target 1.1 s with the flag on: a pop.
  void Display();
  // Flag off, target zero: shrinks to nothing.
  void Disappear();
  // Flag off; scale and target s at once.
  void DisplayWithoutAnimation();
  void SetTargetScale(core::Vector3 v);
  float RestingScale() const;

 protected:
  void awake() override;
  void update() override;
};

}  // namespace tessalo::shell
