// UIAlpha's fade and button switch.
#include "shell/effects/ui_alpha.hpp"

#include "platform/engine/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "shell/effects/damped_easing.hpp"

namespace tessalo::shell {

void UIAlpha::awake() {
  image = getComponent<ui::Image>();
  button = getComponent<ui::Button>();
}

// Plain images carry a UIAlpha too (the gift dialog's coin picture), so a missing button is no fault.
void UIAlpha::Display() {
  button = getComponent<ui::Button>();
  if (button) button->setInteractable(true);
  targetAlpha = 1.0f;
}

void UIAlpha::Disappear() {
  if (button) button->setInteractable(false);
  targetAlpha = 0.0f;
}

void UIAlpha::DisplayWithoutInteractable() {
  targetAlpha = 1.0f;
}
void UIAlpha::DisappearWithoutInteractable() {
  targetAlpha = 0.0f;
}
void UIAlpha::SetTargetAlpha(float f) {
  targetAlpha = f;
}

void UIAlpha::update() {
  ui::Image* img = image.get();
  if (!img) return;
  const core::Color c = img->color();
  r = c.r;
  g = c.g;
  b = c.b;
  a = dampedStep(c.a, targetAlpha, velocity, smoothTime, engine::Time::deltaTime());
  img->setColor({r, g, b, a});
}

}  // namespace tessalo::shell
