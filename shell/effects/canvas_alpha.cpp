// CanvasAlpha's fade in and out.
#include "shell/effects/canvas_alpha.hpp"

#include <cmath>

#include "platform/engine/time.hpp"
#include "platform/ui/canvas_group.hpp"
#include "shell/effects/damped_easing.hpp"

namespace tessalo::shell {

namespace {
// Fades a canvas group by easing its alpha toward a target that Display and Disappear set. Those
// calls switch hit tests and raise `flag`; update does the fading and lowers the flag on arrival.
constexpr float kArrived = 0.01f;
}

void CanvasAlpha::awake() {
  // Fetched before Disappear, which would otherwise skip switching off the hit tests.
  group = getComponent<ui::CanvasGroup>();
  Disappear();
}

void CanvasAlpha::Display() {
  targetAlpha = 1.0f;
  if (group) group->blocksRaycasts = true;
  flag = true;
}

void CanvasAlpha::Disappear() {
  targetAlpha = 0.0f;
  if (group) group->blocksRaycasts = false;
  flag = true;
}

void CanvasAlpha::update() {
  ui::CanvasGroup* g = group.get();
  if (!flag || !g) return;
  g->alpha = dampedStep(g->alpha, targetAlpha, velocity, smoothTime, engine::Time::deltaTime());
  if (std::fabs(g->alpha - targetAlpha) < kArrived) {
    g->alpha = targetAlpha;
    flag = false;
  }
}

}  // namespace tessalo::shell
