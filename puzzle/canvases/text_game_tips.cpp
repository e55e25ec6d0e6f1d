// The tips text's pop-in and slide.
#include "puzzle/canvases/text_game_tips.hpp"

#include "platform/engine/time.hpp"
#include "platform/ui/rect_transform.hpp"
#include "shell/effects/damped_easing.hpp"
#include "shell/effects/ui_scale_two.hpp"

namespace tessalo::puzzle {

namespace {
// Pops the tips text in at `p` and later slides it away. Display resets the transform and fixes
// the target below `p`; Disappear only sets `flag`, which lets update move the text.
constexpr float kPop = 1.2f;
}

void TextGameTips::awake() {
  if (!rect) rect = ui::RectTransform::of(this);
}

void TextGameTips::Display() {
  flag = false;
  engine::Transform* t = transform();
  t->setPosition(p);
  t->setLocalScale(core::Vector3::zero());
  targetPosition = p + core::Vector3(0.0f, kSlide, 0.0f);
  // Speed left over from the last slide would otherwise carry into the next one.
  velocity = core::Vector3::zero();
  if (auto* pop = getComponent<shell::UIScaleTwo>()) {
    pop->flag = true;
    pop->targetScale = core::Vector3::one() * kPop;
  }
}

void TextGameTips::Disappear() {
  flag = true;
}

void TextGameTips::MoveBottomButton(float f) {
  // Only the start place shifts; the text itself follows at the next Display.
  p.y += f;
}

void TextGameTips::ResetBottomButton(float f) {
  p.y -= f;
}

void TextGameTips::update() {
  if (!flag) return;
  engine::Transform* t = transform();
  t->setPosition(
      shell::dampedStep(t->position(), targetPosition, velocity, smoothTime, engine::Time::deltaTime()));
}

}  // namespace tessalo::puzzle
