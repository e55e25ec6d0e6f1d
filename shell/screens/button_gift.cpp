// ButtonGift: the box's states, its reward icon and the events of its opening clip.
#include "shell/screens/button_gift.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/particle_system.hpp"
#include "shell/effects/text_alpha.hpp"
#include "shell/screens/canvas_checkin.hpp"
#include "shell/screens/screen_helpers.hpp"

namespace tessalo::shell {

namespace {
// Moves one gift box through its states by setting the animator's status, the button's
// interactable flag, the sprites and the particles together. The dialog resets a box with ToIdle,
// then sends the chosen one to ToMove and the others to ToHide. The opening clip's events come
// back through ShowButton, which reveals the reward and tells the dialog to show its result, and
// through PlayParticleSystem.
constexpr float kHiddenAlpha = 0.35f;
}

void ButtonGift::awake() {
  // The handle is replaced only when the child exists, so one assigned beforehand survives a
  // missing child.
  if (engine::GameObject* child = gameObject()->findChild("ImageReward")) imageReward = child;
  if (auto* animator = gameObject()->getComponent<ui::Animator>()) anim = animator;
}

void ButtonGift::setStatus(int status, bool interactable) {
  if (anim) anim->setInteger(kStatus, status);
  if (auto* button = gameObject()->getComponent<ui::Button>()) button->setInteractable(interactable);
}

void ButtonGift::stopParticles(bool clear) {
  for (const auto& system : particleSystemGifts) {
    if (auto* particles = screens::on<ui::ParticleSystem>(system)) {
      // With clear, the particles already in the air vanish at once; without it they live out
      // their time and only new ones stop.
      particles->stop(true, clear ? ui::ParticleSystem::StopBehavior::StopEmittingAndClear
                                  : ui::ParticleSystem::StopBehavior::StopEmitting);
    }
  }
}

void ButtonGift::ToIdle() {
  setStatus(0, true);
  if (anim) anim->play("Idle");
  if (auto* image = gameObject()->getComponent<ui::Image>()) {
    // The closed picture and full alpha undo what ShowButton and ToHide left from an earlier
    // showing.
    image->setSprite(closedSprite);
    image->setAlpha(1.0f);
  }
  screens::setActive(imageReward, false);
  for (const auto& system : particleSystemGifts) {
    if (auto* particles = screens::on<ui::ParticleSystem>(system)) particles->play();
  }
}

void ButtonGift::ToMove() {
  // The button locks as the opening starts, so a second tap cannot choose this box again.
  setStatus(1, false);
  if (auto* checkin = screens::on<CanvasCheckin>(canvasCheckin)) {
    if (auto* pick = screens::on<TextAlpha>(checkin->textPick)) pick->Disappear();
  }
  stopParticles(true);
}

void ButtonGift::ToShow() {
  setStatus(2, false);
  stopParticles(false);
}

void ButtonGift::ToHide() {
  setStatus(3, false);
  if (auto* image = gameObject()->getComponent<ui::Image>()) image->setAlpha(kHiddenAlpha);
  stopParticles(true);
}

void ButtonGift::SetReward(int rewardMode) {
  ui::Image* icon = screens::on<ui::Image>(imageReward);
  if (icon == nullptr) return;
  switch (rewardMode) {
    case 0:
      icon->setSprite(magnifiter);
      break;
    case 1:
      icon->setSprite(hint);
      break;
    case 2:
      icon->setSprite(reset);
      break;
    // Coin kinds 3 to 5 share one icon, and so does a value outside the known range.
    default:
      icon->setSprite(gold);
      break;
  }
}

void ButtonGift::ShowButton() {
  if (auto* image = gameObject()->getComponent<ui::Image>()) image->setSprite(openSprite);
  // The icon's sprite was already set by SetReward while the icon was hidden, so activating it is
  // enough here.
  screens::setActive(imageReward, true);
  if (auto* checkin = screens::on<CanvasCheckin>(canvasCheckin)) checkin->ShowResult();
}

void ButtonGift::PlayParticleSystem() {
  if (auto* checkin = screens::on<CanvasCheckin>(canvasCheckin)) {
    for (const auto* system : {&checkin->particleSystem55, &checkin->particleSystem66}) {
      if (auto* particles = screens::on<ui::ParticleSystem>(*system)) particles->play();
    }
  }
}

}  // namespace tessalo::shell
