// TextAlpha's fade.
#include "shell/effects/text_alpha.hpp"

#include "platform/engine/time.hpp"
#include "platform/ui/text.hpp"
#include "shell/effects/damped_easing.hpp"

namespace tessalo::shell {

// Reads the text's colour each frame and writes it back with the alpha moved toward targetAlpha by
// dampedStep. The three setters store a target without touching the text, so a change shows from
// the next update.
void TextAlpha::awake() {
  text = getComponent<ui::Text>();
}

void TextAlpha::Display() {
  targetAlpha = 1.0f;
}
void TextAlpha::Disappear() {
  targetAlpha = 0.0f;
}
void TextAlpha::SetTargetAlpha(float f) {
  targetAlpha = f;
}

void TextAlpha::update() {
  ui::Text* t = text.get();
  if (!t) return;
  const core::Color c = t->color();
  r = c.r;
  g = c.g;
  b = c.b;
  alpha = dampedStep(c.a, targetAlpha, velocity, smoothTime, engine::Time::deltaTime());
  t->setColor({r, g, b, alpha});
}

}  // namespace tessalo::shell
