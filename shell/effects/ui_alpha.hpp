// UIAlpha: fades the image on its object toward a target alpha, and switches its button with it.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class Button;
class Image;
}  // namespace tessalo::ui

namespace tessalo::shell {

// Eases the image's alpha every frame (its colour stays). The target starts at 0: a screen that shows
// the element calls Display (or sets targetAlpha when it builds it). An object without an image or a
// button is left alone for the part it lacks.
class UIAlpha final : public engine::Component {
 public:
  engine::Handle<ui::Button> button;
  engine::Handle<ui::Image> image;
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;  // the colour last read from the image
  float targetAlpha = 0.0f;
  float velocity = 0.0f;
  float smoothTime = 0.1f;

  // Target 1; the button on the object (looked up again) becomes interactable.
  void Display();
  // Target 0; the button stops being interactable.
  void Disappear();
  void DisplayWithoutInteractable();
  void DisappearWithoutInteractable();
  void SetTargetAlpha(float f);

 protected:
  void awake() override;
  void update() override;
};

}  // namespace tessalo::shell
