// UIScale's pop and settle.
#include "shell/effects/ui_scale.hpp"

#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/rect_transform.hpp"
#include "shell/effects/damped_easing.hpp"
#include "shell/input/control_input.hpp"

namespace tessalo::shell {

namespace {
// Pops an object's scale past its resting value and lets it settle. The display methods choose a
// target and a flag; update reads both each frame and swaps the target itself when the peak is
// near.
constexpr float kOvershoot = 1.1f;
constexpr float kThreshold = 0.01f;
}  // namespace

float UIScale::RestingScale() const {
  return scaleflag ? ControlInput::CanvasScale : 1.0f;
}

void UIScale::awake() {
  rect = ui::RectTransform::of(this);
}

void UIScale::Display() {
  flag = true;
  targetScale = core::Vector3::one() * (kOvershoot * RestingScale());
}

void UIScale::Disappear() {
  // With the flag left on, update would see 0 - current below the threshold and put the resting
  // scale back.
  flag = false;
  targetScale = core::Vector3{};
}

void UIScale::DisplayWithoutAnimation() {
  flag = false;
  targetScale = core::Vector3::one() * RestingScale();
  transform()->setLocalScale(targetScale);
}

void UIScale::SetTargetScale(core::Vector3 v) {
  targetScale = v;
}

void UIScale::update() {
  const core::Vector3 current = transform()->localScale();
  float smoothTime = smoothTime1;
  // At s = 1 the target is 1.1: a scale of 1.095 leaves 0.005, so the target becomes 1. The
  // difference is then negative, which keeps this branch taken.
  if (flag && targetScale.x - current.x <= kThreshold) {
    targetScale = core::Vector3::one() * RestingScale();
    smoothTime = smoothTime2;
  }
  transform()->setLocalScale(
      dampedStep(current, targetScale, velocity, smoothTime, engine::Time::deltaTime()));
}

}  // namespace tessalo::shell
