// One found-word button.
#include "puzzle/slots/button_complete.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/slots/slot_links.hpp"
#include "shell/effects/damped_easing.hpp"

namespace tessalo::puzzle {

void ButtonComplete::awake() {
  buttonEnable = true;
  if (!anim) anim = getComponent<ui::Animator>();
  if (!group) group = getComponent<ui::CanvasGroup>();
  if (!text) {
    if (engine::GameObject* child = gameObject()->findChild("TextButtonComplete"))
      text = child->getComponent<ui::Text>();
  }
  if (image1) {
    if (auto* image = image1->getComponent<ui::Image>()) image->setColor(slot_links::blockNormalColor());
  }
}

void ButtonComplete::update() {
  if (!group) return;
  group->alpha =
      shell::dampedStep(group->alpha, targetAlpha, velocity, smoothTime, engine::Time::deltaTime());
}

void ButtonComplete::setInteractable(bool interactable) {
  if (auto* button = getComponent<ui::Button>()) button->setInteractable(interactable);
  if (group) group->interactable = interactable;
}

void ButtonComplete::Show() {
  if (group) group->blocksRaycasts = true;
  if (anim) anim->setBool("Before", true);
  invoke("ShowNow", 0.6f, &ButtonComplete::ShowNow);
}

void ButtonComplete::ShowNow() {
  targetAlpha = 1.0f;
  if (anim) anim->setBool("Show", true);
}

void ButtonComplete::ToNormal() {
  if (group) group->blocksRaycasts = true;
  // Applies the stored flag, so SetButtonEnable has to be called before this to have an effect.
  setInteractable(buttonEnable);
  if (anim) {
    anim->setBool("Before", false);
    anim->setBool("Show", false);
    // Clears a "Disabled" trigger still waiting, so that it can't compete with "Normal".
    anim->resetTrigger("Disabled");
    anim->setTrigger("Normal");
  }
}

void ButtonComplete::ShowImmediate() {
  ToNormal();
  targetAlpha = 1.0f;
  // With no leftover speed and alpha already at its target, the next update has nothing to move.
  velocity = 0.0f;
  if (group) group->alpha = 1.0f;
}

void ButtonComplete::Hide() {
  targetAlpha = 0.0f;
  setInteractable(false);
}

void ButtonComplete::SetText(const std::string& word) {
  if (text) text->setText(word);
}

}  // namespace tessalo::puzzle
