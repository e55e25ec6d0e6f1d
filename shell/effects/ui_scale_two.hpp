// UIScaleTwo: a stronger pop (to 1.2) for elements that rest at scale 1 whatever the canvas scale.
#pragma once

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class RectTransform;
}

namespace tessalo::shell {

// Behaves as UIScale with an overshoot of 1.2 and a resting scale of 1 always.
class UIScaleTwo final : public engine::Component {
 public:
  bool flag = false;
  engine::Handle<ui::RectTransform> rect;
  core::Vector3 targetScale{0.0f, 0.0f, 0.0f};
  core::Vector3 velocity{0.0f, 0.0f, 0.0f};
  float smoothTime1 = 0.1f;
  float smoothTime2 = 0.03f;

  void Display();
  void Disappear();
  void DisplayWithoutAnimation();

 protected:
  void awake() override;
  void update() override;
};

}  // namespace tessalo::shell
