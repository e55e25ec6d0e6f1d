// UIPosition: slides a rectangle's anchored position up or down.
#pragma once

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class RectTransform;
}

namespace tessalo::shell {

// Eases the anchored position (x, y, z) as one vector while `flag` is on, and stops once both x and y
// are within 1 canvas unit of the target (z is not compared, and there is no snap).
class UIPosition final : public engine::Component {
 public:
  engine::Handle<ui::RectTransform> rect;
  core::Vector3 targetPosition{0.0f, 0.0f, 0.0f};
  core::Vector3 velocity{0.0f, 0.0f, 0.0f};
  float smoothTime = 0.1f;
  bool flag = false;
  float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;  // last compared coordinates

  // Target = the current anchored position moved by f canvas units.
  void MoveUp(float f);
  void MoveDown(float f);
  void SetTargetPosition(core::Vector3 v);

 protected:
  void awake() override;
  void update() override;
};

}  // namespace tessalo::shell
