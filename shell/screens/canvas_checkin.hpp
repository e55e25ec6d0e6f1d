// CanvasCheckin: the daily gift dialog: three boxes, a drawn coin gift, collect or double by video.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "common/single_instance.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::shell {

class ButtonGift;

class CanvasCheckin final : public engine::Component, public common::SingleInstance<CanvasCheckin> {
 public:
  // The kind and coins a uniform draw in [0, 1] gives.
  static std::pair<int, int> DrawFor(float r);

  engine::Handle<engine::GameObject> controlMain, controlSound, canvasAnimation2, imageShop, particleSystem55,
      particleSystem66, text, textReward, textReward2, textPick, imageGold, ButtonCollect, ButtonReward,
      TextReward, ImageVideo, ButtonGiftGreen, ButtonGiftRed, ButtonGiftYellow, dailyBanner, control;
  // The single flying coin's template (an ImageGold on its root).
  std::string preGold = "Prefabs/Pre_ImageGold";
  int bonusGoldNow = 150;
  int rewardMode = 3;
  bool isFinishReward = false;
  // The draw's random source, uniform in [0, 1].
  std::function<float()> randomValue;

  // What the main controller's opening runs: a new draw and the boxes reset.
  void Open();
  void RandomReward();
  void ShowGift();
  void ChooseGift(ButtonGift* chosen);
  // The chosen box has opened: the collect button and the result caption come up.
  void ShowResult();
  void OnClickButtonCollect();
  void OnClickButtonReward();
  void FinishReward();
  void StopParticleSystemGift();
  void EnableButtonReward();
  void PlayAnimationBonusWords(int goldCount);
  void InstantiateGold(int goldCount);
  // Whether the current draw has been paid.
  bool IsGranted() const { return granted_; }

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void grant(int times);
  ButtonGift* box(const engine::Handle<engine::GameObject>& object) const;

  bool granted_ = false;
  bool opened_ = false;  // the current showing has had its draw
};

}  // namespace tessalo::shell
