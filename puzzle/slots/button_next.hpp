// The level-complete panel's Next button: pops in with an overshoot, becomes pressable when the pop
// ends, and shrinks away when the panel closes.
#pragma once

#include <vector>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::ui {
class Animation;
class Button;
class RectTransform;
}  // namespace tessalo::ui

namespace tessalo::puzzle {

class ButtonNext final : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> particleSystems;
  engine::Handle<ui::Animation> buttonAnimation;  // "ButtonNextPingPong", "ButtonNextImage", "ButtonNextTips"
  engine::Handle<ui::RectTransform> rect;
  core::Vector3 targetScale;
  core::Vector3 velocity;
  float smoothTime1 = 0.1f;
  float smoothTime2 = 0.03f;
  bool displayFlag = false;
  bool disappearFlag = false;
  bool flag = false;

  void Display();
  void Disappear();
  // The pop has ended: the button takes presses.
  void ShowInterstitial();
  void PlayAnimation();
  void PlayAnimationImage();
  void PlayAnimationTips();
  void StopAnimationAll();
  void PlayParticleSystem();
  // Animation event of the button's clip.
  void UpLevelButtonNext();
  bool GetInteractable() const;
  void SetInteractable(bool interactable);

 protected:
  void awake() override;
  void update() override;

 private:
  void play(const char* clip);
  ui::Button* button() const;
};

}  // namespace tessalo::puzzle
