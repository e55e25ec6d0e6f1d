// One tile of the older banner: a clip animation and an alpha that eases toward its target.
#pragma once

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class Animation;
class CanvasGroup;
}  // namespace tessalo::ui

namespace tessalo::shell {

// Starts fading to alpha 0 from its creation until Display is called.
class ImageAnimation final : public engine::Component {
 public:
  // Plays the clip "Jump" followed by the length in decimal ("Jump8").
  void Play(int length);
  void Stop();
  void Display() { targetAlpha = 1.0f; }
  void Disappear() { targetAlpha = 0.0f; }
  // Anchored position and scale back to those taken at creation.
  void ResetStatus();

  engine::Handle<ui::Animation> imageAnimation;
  engine::Handle<ui::CanvasGroup> group;
  float targetAlpha = 0.0f;
  float velocity = 0.0f;
  float smoothTime = 0.1f;
  core::Vector3 startPosition{};
  core::Vector3 startScale{1.0f, 1.0f, 1.0f};

 protected:
  void awake() override;
  void update() override;
};

}  // namespace tessalo::shell
