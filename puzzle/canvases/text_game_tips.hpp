// TextGameTips: the level's tips text, popped in at its start place and slid 960 units down when the
// tips screen leaves.
#pragma once

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class RectTransform;
}

namespace tessalo::puzzle {

// Positions are world positions (world units, 1/192 of a canvas unit on the reference canvas). The
// slide runs every frame while `flag` is set, on the scaled frame time.
class TextGameTips final : public engine::Component {
 public:
  static constexpr float kSlide = -960.0f;

  bool flag = false;
  engine::Handle<ui::RectTransform> rect;
  core::Vector3 targetPosition{0.0f, kSlide, 0.0f};
  core::Vector3 velocity;
  float smoothTime = 0.3f;
  core::Vector3 p;  // the start place of every Display

  // At `p` with scale 0, popping to 1.2 through the UIScaleTwo on the object.
  void Display();
  // Starts the slide down.
  void Disappear();
  void MoveBottomButton(float f);
  void ResetBottomButton(float f);

 protected:
  void awake() override;
  void update() override;
};

}  // namespace tessalo::puzzle
