// The bonus-word button: the bar's progress fill and count badge, its fade in and out, and its two
// animations.
#pragma once

#include <string>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class Animation;
class Button;
class CanvasGroup;
class Image;
class ParticleSystem;
class Text;
}  // namespace tessalo::ui

namespace tessalo::puzzle {

// Eases its canvas alpha and its fill toward their targets every frame (damped, 0.1 s); its badge
// reads the bar as words found over words needed, at once on every SetAmount and SetTarget, which
// the controller calls at each bonus word, the payout and every level start or resume. Instance is
// the button in the scene: the letters of a new bonus word fly to it. A scene that leaves the fill
// or the badge text unset gets its children "ImageProgress" and "Badge/TextCount" when there are.
class ButtonBonusWord final : public engine::Component {
 public:
  static inline ButtonBonusWord* Instance = nullptr;
  // The world position the letters of a bonus word fly to: the button's, or the origin without one.
  static core::Vector3 FlyTarget();

  void Display();
  void Disappear();
  // Fill i / j at once (an empty bar when j is 0); the badge reads i / j.
  void SetAmount(int i, int j);
  // Fill eases to i / j; the badge reads i / j at once.
  void SetTarget(int i, int j);
  // Restarts "PingPong" unless the payout animation runs.
  void PlayAnimation();
  // Restarts "Bonus"; "PingPong" waits 1.2 s.
  void PlayAnimationBonus();
  void ResetIsPlayBonus() { isPlayBonus = false; }
  void PlayParticle();
  // Gives every image under the button an overriding sorting order for 1 s.
  void SetCanvasOrder(int order);
  void ResetCanvasOrder();

  engine::Handle<ui::CanvasGroup> canvasGroup;
  engine::Handle<ui::Image> imageProgress;
  engine::Handle<ui::Text> textCount;
  engine::Handle<ui::Button> button;
  engine::Handle<ui::Animation> animation;
  engine::Handle<ui::ParticleSystem> particle;
  float targetAlpha = 1.0f;
  float alphaVelocity = 0.0f;
  float targetFill = 0.0f;
  float fillVelocity = 0.0f;
  float smoothTime = 0.1f;
  bool isPlayBonus = false;

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;
};

// The second progress view, inside the bonus-word panel, over the bonus button while the panel
// shows; its badge reads the bar as the button's does.
class ButtonBounsWord2 final : public engine::Component {
 public:
  void SetAmount(int i, int j);
  void SetTarget(int i, int j);

  engine::Handle<ui::Image> imageProgress;
  engine::Handle<ui::Text> textCount;
  engine::Handle<ui::Button> button;
  float targetFill = 0.0f;
  float fillVelocity = 0.0f;
  float smoothTime = 0.1f;

 protected:
  void awake() override;
  void update() override;
};

// i / j as a fill amount; 0 for j of 0.
float BonusFill(int i, int j);
// The bonus button's badge for i words found of j needed: "i/j".
std::string BonusCountText(int i, int j);

}  // namespace tessalo::puzzle
