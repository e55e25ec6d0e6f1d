// ImageAmazing: the praise shown over the board at a win, in the level's selection colour.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class CanvasGroup;
}

namespace tessalo::puzzle {

// The group's alpha eases toward the target every frame (scaled time, smoothTime seconds).
class ImageAmazing final : public engine::Component {
 public:
  engine::Handle<ui::CanvasGroup> group;
  float targetAlpha = 0.0f;
  float velocity = 0.0f;
  float smoothTime = 0.5f;

  // Takes ControlMain::blockSelectColorByLevel() on the object's picture or text, then fades in.
  void Display();
  void Disappear();

 protected:
  void awake() override;
  void update() override;
};

}  // namespace tessalo::puzzle
