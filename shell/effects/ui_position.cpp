// UIPosition's slides.
#include "shell/effects/ui_position.hpp"

#include <cmath>

#include "platform/engine/time.hpp"
#include "platform/ui/rect_transform.hpp"
#include "shell/effects/damped_easing.hpp"

namespace tessalo::shell {

namespace {
// Slides a rectangle toward targetPosition while flag is on. The move methods turn a distance into
// a target, SetTargetPosition starts the slide, and update stops it when x and y are both near.
constexpr float kArrived = 1.0f;  // canvas units
}

void UIPosition::awake() {
  rect = ui::RectTransform::of(this);
}

void UIPosition::MoveUp(float f) {
  if (!rect) return;
  // Measured from the present position, not the old target: at y 40 on the way to 100, MoveUp(100)
  // gives a target of 140.
  SetTargetPosition(rect->anchoredPosition3D() + core::Vector3{0.0f, f, 0.0f});
}

void UIPosition::MoveDown(float f) {
  if (!rect) return;
  SetTargetPosition(rect->anchoredPosition3D() - core::Vector3{0.0f, f, 0.0f});
}

void UIPosition::SetTargetPosition(core::Vector3 v) {
  targetPosition = v;
  flag = true;
}

void UIPosition::update() {
  ui::RectTransform* r = rect.get();
  if (!flag || !r) return;
  const core::Vector3 now =
      dampedStep(r->anchoredPosition3D(), targetPosition, velocity, smoothTime, engine::Time::deltaTime());
  r->setAnchoredPosition3D(now);
  x1 = now.x;
  x2 = targetPosition.x;
  y1 = now.y;
  y2 = targetPosition.y;
  if (std::fabs(x1 - x2) < kArrived && std::fabs(y1 - y2) < kArrived) flag = false;
}

}  // namespace tessalo::shell
