// PressedCircle and ButtonPress: a press effect pair; the pressed picture is left unchanged.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class EventTrigger;
class Image;
}  // namespace tessalo::ui

namespace tessalo::shell {

class ButtonPress final : public engine::Component {
 public:
  engine::Handle<ui::Image> imagePress;
  bool enable = false;

  void ShowImagePress() {}
  void HideImagePress() {}
  void SetEnable(bool flag) { enable = flag; }

 protected:
  void awake() override { enable = true; }
};

// At creation it listens for pointer down and up on its object and turns the button's tint off.
class PressedCircle final : public engine::Component {
 public:
  engine::Handle<ui::EventTrigger> trigger;

  void Display();
  void Disappear();

 protected:
  void awake() override;
};

}  // namespace tessalo::shell
