// The bonus-word button and the panel's second progress view: eased alpha and fill, the count badge,
// animations.
#include "puzzle/bonus/button_bonus_word.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/legacy_animation.hpp"
#include "platform/ui/particle_system.hpp"
#include "platform/ui/text.hpp"
#include "shell/effects/damped_easing.hpp"

namespace tessalo::puzzle {

// Shows bonus-word progress in two views, the button and its copy in the panel, which share the
// fill and badge helpers here. Setters write a target, and each view's update eases the shown
// value toward it, keeping the easing speed in a velocity field between frames. The ratio is not
// clamped: 3 of 10 gives 0.3, and 12 of 10 gives 1.2.
float BonusFill(int i, int j) {
  return j != 0 ? static_cast<float>(i) / static_cast<float>(j) : 0.0f;
}

std::string BonusCountText(int i, int j) {
  return std::to_string(i) + "/" + std::to_string(j);
}

namespace {

// Stopping first makes a clip that is still playing start over.
void restart(ui::Animation* animation, const char* clip) {
  if (animation == nullptr) return;
  animation->stop(clip);
  animation->play(clip);
}

}  // namespace

core::Vector3 ButtonBonusWord::FlyTarget() {
  return Instance ? Instance->transform()->position() : core::Vector3::zero();
}

void ButtonBonusWord::awake() {
  Instance = this;
  if (!canvasGroup) canvasGroup = getComponent<ui::CanvasGroup>();
  if (!button) button = getComponent<ui::Button>();
  if (!animation) animation = getComponent<ui::Animation>();
  if (!imageProgress) {
    if (engine::Transform* fill = transform()->find("ImageProgress"))
      imageProgress = fill->gameObject()->getComponent<ui::Image>();
  }
  if (!textCount) {
    if (engine::Transform* count = transform()->find("Badge/TextCount"))
      textCount = count->gameObject()->getComponent<ui::Text>();
  }
  // Targets start from what the scene shows, so the first updates do not ease toward the field
  // defaults; a button placed at alpha 0 stays hidden until Display.
  if (canvasGroup) targetAlpha = canvasGroup->alpha;
  if (imageProgress) targetFill = imageProgress->fillAmount();
}

void ButtonBonusWord::onDestroy() {
  // A button destroyed after another one took over must not clear the newer registration.
  if (Instance == this) Instance = nullptr;
}

void ButtonBonusWord::update() {
  const float dt = engine::Time::deltaTime();
  if (canvasGroup)
    canvasGroup->alpha = shell::dampedStep(canvasGroup->alpha, targetAlpha, alphaVelocity, smoothTime, dt);
  if (imageProgress)
    imageProgress->setFillAmount(
        shell::dampedStep(imageProgress->fillAmount(), targetFill, fillVelocity, smoothTime, dt));
}

void ButtonBonusWord::Display() {
  targetAlpha = 1.0f;
  // Taps work at once, while the alpha is still easing in.
  if (button) button->setInteractable(true);
}

void ButtonBonusWord::Disappear() {
  targetAlpha = 0.0f;
  // Taps stop at once, before the fade has finished.
  if (button) button->setInteractable(false);
}

// Set at once means the target too, or the easing would pull the fill back.
void ButtonBonusWord::SetAmount(int i, int j) {
  targetFill = BonusFill(i, j);
  // Speed left from an earlier easing would carry the fill past the value just set.
  fillVelocity = 0.0f;
  if (imageProgress) imageProgress->setFillAmount(targetFill);
  if (textCount) textCount->setText(BonusCountText(i, j));
}

void ButtonBonusWord::SetTarget(int i, int j) {
  // The velocity is kept, so a fill already moving bends toward the new target without a jolt.
  targetFill = BonusFill(i, j);
  if (textCount) textCount->setText(BonusCountText(i, j));
}

void ButtonBonusWord::PlayAnimation() {
  if (!isPlayBonus) restart(animation.get(), "PingPong");
}

void ButtonBonusWord::PlayAnimationBonus() {
  restart(animation.get(), "Bonus");
  isPlayBonus = true;
  // The flag is cleared by this timer and not by the clip's end, so the delay has to suit the
  // length of "Bonus".
  invoke("ResetIsPlayBonus", 1.2f, &ButtonBonusWord::ResetIsPlayBonus);
}

void ButtonBonusWord::PlayParticle() {
  if (particle) particle->play();
}

void ButtonBonusWord::SetCanvasOrder(int order) {
  for (ui::Image* image : gameObject()->getComponentsInChildren<ui::Image>(true)) {
    ui::Canvas* canvas = image->getComponent<ui::Canvas>();
    // An image needs a canvas of its own to be sorted apart from its parent; one added here is
    // found again on the next call.
    if (canvas == nullptr) canvas = image->gameObject()->addComponent<ui::Canvas>();
    canvas->setOwnOrder(order);
  }
  invoke("ResetCanvasOrder", 1.0f, &ButtonBonusWord::ResetCanvasOrder);
}

void ButtonBonusWord::ResetCanvasOrder() {
  for (ui::Image* image : gameObject()->getComponentsInChildren<ui::Image>(true)) {
    // Only the override is switched off; the canvases stay on their images.
    if (ui::Canvas* canvas = image->getComponent<ui::Canvas>()) canvas->setOverrideSorting(false);
  }
}

// Looks up neither the fill nor the badge by name, unlike the button: BonusTemplates::BuildPanel
// assigns them.
void ButtonBounsWord2::awake() {
  if (!button) button = getComponent<ui::Button>();
  if (imageProgress) targetFill = imageProgress->fillAmount();
}

void ButtonBounsWord2::update() {
  if (imageProgress)
    imageProgress->setFillAmount(shell::dampedStep(imageProgress->fillAmount(), targetFill, fillVelocity,
                                                   smoothTime, engine::Time::deltaTime()));
}

void ButtonBounsWord2::SetAmount(int i, int j) {
  targetFill = BonusFill(i, j);
  // Target, velocity and shown fill change together, or update would move the fill again.
  fillVelocity = 0.0f;
  if (imageProgress) imageProgress->setFillAmount(targetFill);
  if (textCount) textCount->setText(BonusCountText(i, j));
}

void ButtonBounsWord2::SetTarget(int i, int j) {
  targetFill = BonusFill(i, j);
  if (textCount) textCount->setText(BonusCountText(i, j));
}

}  // namespace tessalo::puzzle
