// CanvasAlpha: fades the canvas group on its object in or out and stops there.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class CanvasGroup;
}

namespace tessalo::shell {

// Eases the group's alpha only while `flag` is on; within 0.01 of the target it snaps and stops.
// Creation calls Disappear, so every screen that carries one starts fading out; a Display in the same
// frame wins. Hit tests follow the call at once; the group's interactivity is never touched.
class CanvasAlpha final : public engine::Component {
 public:
  engine::Handle<ui::CanvasGroup> group;
  float targetAlpha = 0.0f;
  float velocity = 0.0f;
  float smoothTime = 0.1f;
  bool flag = false;

  void Display();
  void Disappear();

 protected:
  void awake() override;
  void update() override;
};

}  // namespace tessalo::shell
