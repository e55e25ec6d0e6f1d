// UIAlphaNew's fades and their end events.
#include "shell/effects/ui_alpha_new.hpp"

#include <cmath>

#include "platform/engine/time.hpp"
#include "platform/ui/canvas_group.hpp"
#include "shell/effects/damped_easing.hpp"

namespace tessalo::shell {

namespace {
// Fades a canvas group while isStart is on. Show and Hide go through SetTargetAlpha, which
// switches the group's input flags at once and leaves the alpha to update.
constexpr float kArrived = 0.01f;
}

void UIAlphaNew::awake() {
  group = getComponent<ui::CanvasGroup>();
  if (group) targetAlpha = group->alpha;
}

void UIAlphaNew::Show() {
  SetTargetAlpha(1.0f, true, true);
}
void UIAlphaNew::Hide() {
  SetTargetAlpha(0.0f, false, false);
}

void UIAlphaNew::SetTargetAlpha(float a, bool raycast, bool interact) {
  targetAlpha = a;
  if (group) {
    group->blocksRaycasts = raycast;
    group->interactable = interact;
  }
  isStart = true;
}

void UIAlphaNew::SetAlpha(float a, bool raycast, bool interact) {
  targetAlpha = a;
  if (group) {
    group->alpha = a;
    group->blocksRaycasts = raycast;
    group->interactable = interact;
  }
}

void UIAlphaNew::update() {
  ui::CanvasGroup* g = group.get();
  if (!isStart || !g) return;
  g->alpha = dampedStep(g->alpha, targetAlpha, velocity, fadeTime, engine::Time::deltaTime());
  // With target 1, an alpha of 0.985 keeps easing, while 0.995 counts as arrived.
  if (std::fabs(g->alpha - targetAlpha) >= kArrived) return;
  // The snap makes the end alpha exact rather than merely close.
  g->alpha = targetAlpha;
  // Cleared before the events, so a handler that calls Show or Hide starts a new fade that stays
  // started.
  isStart = false;
  if (targetAlpha == 1.0f) {
    onShowComplete.raise();
  } else if (targetAlpha == 0.0f) {
    onHideComplete.raise();
  }
}

}  // namespace tessalo::shell
