// The Next button's pop.
#include "puzzle/slots/button_next.hpp"

#include <cmath>

#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/legacy_animation.hpp"
#include "platform/ui/particle_system.hpp"
#include "platform/ui/rect_transform.hpp"
#include "puzzle/slots/canvas_game_text.hpp"
#include "puzzle/slots/slot_links.hpp"
#include "services/config/game_config.hpp"
#include "shell/effects/damped_easing.hpp"

namespace tessalo::puzzle {

using core::Vector3;

namespace {

// Pops a button in slightly past full size, settles it, makes it pressable, and shrinks it away on
// request. Display and Disappear only set flags and a target scale; update does the movement frame
// by frame. When the pop ends, update calls ShowInterstitial, which enables the button, and then
// starts the image clip. The setting interad_delay decides whether an ad is asked for at the start
// of the pop or at its end.
Vector3 damp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime) {
  return shell::dampedStep(current, target, velocity, smoothTime, engine::Time::deltaTime());
}

}  // namespace

void ButtonNext::awake() {
  if (!rect) rect = ui::RectTransform::of(this);
  if (!buttonAnimation) buttonAnimation = getComponent<ui::Animation>();
  if (buttonAnimation) buttonAnimation->setSpeed("ButtonNextPingPong", 2.0f);
}

ui::Button* ButtonNext::button() const {
  return getComponent<ui::Button>();
}

bool ButtonNext::GetInteractable() const {
  const ui::Button* b = button();
  return b && b->interactable();
}

void ButtonNext::SetInteractable(bool interactable) {
  if (ui::Button* b = button()) b->setInteractable(interactable);
}

void ButtonNext::Display() {
  displayFlag = true;
  // While flag is true the button grows to 1.1; once it is false the button settles back to 1.
  flag = true;
  disappearFlag = false;
  targetScale = {1.1f, 1.1f, 1.1f};
  // Value 1 asks for the ad as the pop starts and value 2 after it ends, in ShowInterstitial;
  // other values ask for none here.
  if (services::GameConfig::interad_delay == 1) {
    slot_links::showInterstitial();
    core::Log::error("<Admob InterDelay> delay ad before next : 1");
  }
}

void ButtonNext::Disappear() {
  // update tests displayFlag first, so it must be cleared for the shrink to run. A pop cut short
  // this way never reaches ShowInterstitial.
  displayFlag = false;
  disappearFlag = true;
  targetScale = Vector3::zero();
  StopAnimationAll();
}

void ButtonNext::update() {
  if (!rect) return;
  if (displayFlag) {
    const float smooth = flag ? smoothTime1 : smoothTime2;
    rect->setLocalScale(damp(rect->localScale(), targetScale, velocity, smooth));
    // Checking x is enough because every target has equal x, y and z. At target 1.1 a scale of
    // 1.092 is 0.008 away, so it snaps to 1.1 and the settling phase begins.
    if (std::fabs(targetScale.x - rect->localScale().x) < 0.01f) {
      rect->setLocalScale(targetScale);
      if (flag) {
        targetScale = Vector3::one();
        flag = false;
      } else {
        displayFlag = false;
        ShowInterstitial();
        PlayAnimationImage();
      }
    }
  } else if (disappearFlag) {
    rect->setLocalScale(damp(rect->localScale(), targetScale, velocity, smoothTime1));
    if (std::fabs(targetScale.x - rect->localScale().x) < 0.01f) {
      rect->setLocalScale(targetScale);
      disappearFlag = false;
    }
  }
}

void ButtonNext::ShowInterstitial() {
  SetInteractable(true);
  if (services::GameConfig::interad_delay == 2) {
    slot_links::showInterstitial();
    core::Log::error("<Admob InterDelay> delay ad after next : 2");
  }
}

void ButtonNext::play(const char* clip) {
  if (!buttonAnimation) return;
  buttonAnimation->stop();
  buttonAnimation->play(clip);
}

void ButtonNext::PlayAnimation() {
  play("ButtonNextPingPong");
}
void ButtonNext::PlayAnimationImage() {
  play("ButtonNextImage");
}
void ButtonNext::PlayAnimationTips() {
  play("ButtonNextTips");
}

void ButtonNext::StopAnimationAll() {
  if (buttonAnimation) buttonAnimation->stop();
}

void ButtonNext::PlayParticleSystem() {
  for (const auto& object : particleSystems) {
    if (!object) continue;
    if (auto* particles = object->getComponent<ui::ParticleSystem>()) particles->play();
  }
}

// Passes the event to the current canvas, or does nothing when there is none.
void ButtonNext::UpLevelButtonNext() {
  if (CanvasGameText* canvas = CanvasGameText::Instance) canvas->UpLevelButtonNext();
}

}  // namespace tessalo::puzzle
