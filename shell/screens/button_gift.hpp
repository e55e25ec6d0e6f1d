// ButtonGift: one of the three gift boxes of the daily gift.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::ui {
class Animator;
}

namespace tessalo::shell {

// The box's animator carries the int "GiftStatus" (0 idle, 1 opening, 2 shown, 3 hidden) and the
// state "Idle"; the opening clip's events call ShowButton and PlayParticleSystem.
class ButtonGift final : public engine::Component {
 public:
  static constexpr const char* kStatus = "GiftStatus";
  std::vector<engine::Handle<engine::GameObject>> particleSystemGifts;
  engine::Handle<engine::GameObject> canvasCheckin;
  std::string gold = "coin", reset = "icon_shuffle", hint = "icon_hint", magnifiter = "icon_magnifier";
  std::string closedSprite = "gift_chest", openSprite = "gift_chest_open";
  engine::Handle<engine::GameObject> imageReward;  // the child "ImageReward"
  engine::Handle<ui::Animator> anim;

  void ToIdle();
  void ToMove();
  void ToShow();
  void ToHide();
  // The reward icon for a draw kind: 1 hint, 2 shuffle, 0 magnifier, 3 to 5 coins.
  void SetReward(int rewardMode);
  void ShowButton();
  void PlayParticleSystem();

 protected:
  void awake() override;

 private:
  void setStatus(int status, bool interactable);
  void stopParticles(bool clear);
};

}  // namespace tessalo::shell
