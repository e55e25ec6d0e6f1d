// UIScaleTwo's pop and settle.
#include "shell/effects/ui_scale_two.hpp"

#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/rect_transform.hpp"
#include "shell/effects/damped_easing.hpp"

namespace tessalo::shell {

namespace {
// Runs a pop to 1.2 and a settle to 1 on the object's local scale. Display and Disappear set the
// target and flag, and update does the easing and the change from peak to rest.
constexpr float kOvershoot = 1.2f;
constexpr float kThreshold = 0.01f;
}  // namespace

void UIScaleTwo::awake() {
  rect = ui::RectTransform::of(this);
}

void UIScaleTwo::Display() {
  flag = true;
  targetScale = core::Vector3::one() * kOvershoot;
}

void UIScaleTwo::Disappear() {
  // Off, so that update keeps the zero target instead of replacing it with 1.
  flag = false;
  targetScale = core::Vector3{};
}

void UIScaleTwo::DisplayWithoutAnimation() {
  flag = false;
  targetScale = core::Vector3::one();
  transform()->setLocalScale(targetScale);
}

void UIScaleTwo::update() {
  const core::Vector3 current = transform()->localScale();
  float smoothTime = smoothTime1;
  // At 1.195 the gap to 1.2 is 0.005, so the target drops to 1 and the shorter smoothTime2
  // applies.
  if (flag && targetScale.x - current.x <= kThreshold) {
    targetScale = core::Vector3::one();
    smoothTime = smoothTime2;
  }
  transform()->setLocalScale(
      dampedStep(current, targetScale, velocity, smoothTime, engine::Time::deltaTime()));
}

}  // namespace tessalo::shell
