// TextAlpha: fades the text on its object toward a target alpha.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class Text;
}

namespace tessalo::shell {

// Eases the text's alpha every frame (its colour stays). The target starts at 0.
class TextAlpha final : public engine::Component {
 public:
  engine::Handle<ui::Text> text;
  float r = 1.0f, g = 1.0f, b = 1.0f;
  float alpha = 1.0f;  // the alpha last written
  float targetAlpha = 0.0f;
  float velocity = 0.0f;
  float smoothTime = 0.1f;

  void Display();
  void Disappear();
  void SetTargetAlpha(float f);

 protected:
  void awake() override;
  void update() override;
};

}  // namespace tessalo::shell
