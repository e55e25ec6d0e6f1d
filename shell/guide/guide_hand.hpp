// GuideHand: the tutorial's pointing hand: a press loop over the lifted bubble, or a move loop.
#pragma once

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/transform.hpp"

namespace tessalo::ui {
class CanvasGroup;
class RectTransform;
}  // namespace tessalo::ui

namespace tessalo::shell {

// Positions are world positions. The loops run as routines on game time with tweens on the hand.
class GuideHand final : public engine::Component {
 public:
  // The picture points down and to the left with its fingertip at `kFingertip` (the pivot), so the
  // hand lies to the right of what it presses. Where that would run past the screen's right edge the
  // mirrored picture is shown instead, lying to the left with the offset's x turned round.
  static constexpr const char* kSprite = "guide_hand";
  static constexpr const char* kMirroredSprite = "guide_hand_mirrored";
  static constexpr core::Vector2 kFingertip{0.08f, 0.08f};

  engine::Handle<ui::RectTransform> rect;
  engine::Handle<ui::CanvasGroup> group;
  float moveSpeed = 1.0f;  // world units per second
  core::Vector2 startPosition;
  core::Vector2 endPosition;
  float moveTime = 0.0f;
  engine::Handle<engine::Transform> followTransform;
  core::Vector2 followOffset;

  GuideHand* SetStartAndEnd(core::Vector2 start, core::Vector2 end);
  GuideHand* SetSpeed(float speed);
  GuideHand* SetPosition(core::Vector2 position);
  // After every frame's updates the hand sits at the target's position plus (x, y).
  GuideHand* SetFollow(engine::Transform* target, float x, float y);
  bool mirrored() const { return mirrored_; }
  // Endless, 3.5 s a round: fade in, press four times, fade out, rest.
  void PlayPress();
  // Endless: fade in at the start, glide to the end, fade out, jump back.
  void Play();

 protected:
  void awake() override;
  void lateUpdate() override;

 private:
  engine::Routine PressLoop();
  engine::Routine MoveLoop();
  void stopAnimation();

  void place(const core::Vector3& target, bool mirrored);

  engine::RoutineHandle animation_;
  bool mirrored_ = false;
};

}  // namespace tessalo::shell
