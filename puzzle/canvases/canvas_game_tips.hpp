// CanvasGameTips: the level-tips screen shown while a level is prepared; its theme text slides away
// as the screen fades out.
#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::shell {
class CanvasAlpha;
}
namespace tessalo::ui {
class Text;
}

namespace tessalo::puzzle {

class TextGameTips;

class CanvasGameTips final : public engine::Component {
 public:
  // The tips object: carries TextGameTips and moves with the text that shows the tips.
  engine::Handle<engine::GameObject> textGameTips;
  // The text that shows the tips; the first text on or below textGameTips when not set.
  engine::Handle<ui::Text> tipsText;
  engine::Handle<shell::CanvasAlpha> canvasAlpha;

  void Display(const std::string& tips);
  void Disappear();
  // Banner room for the tips' start position; nothing in the game calls the pair.
  void MoveBottomButton(float f);
  void ResetBottomButton(float f);

 protected:
  void awake() override;

 private:
  TextGameTips* tipsMover() const;
};

}  // namespace tessalo::puzzle
