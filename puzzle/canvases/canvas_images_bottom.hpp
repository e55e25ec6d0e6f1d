// CanvasImagesBottom: the bottom canvas whose image holds the bubble board, and which makes room for
// the banner by lifting the image.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::shell {
class CanvasAlpha;
}

namespace tessalo::puzzle {

class CanvasImagesBottom final : public engine::Component {
 public:
  // The bottom image: the in-game controller creates the board under it.
  engine::Handle<engine::GameObject> ImageBottom;
  engine::Handle<shell::CanvasAlpha> canvasAlpha;

  void Display();
  void Disappear();
  engine::GameObject* GetImageBottom() const;
  // The image rises by f (and back down by f for Reset), its size unchanged.
  void MoveBottomButton(float f);
  void ResetBottomButton(float f);

 protected:
  void awake() override;

 private:
  void lift(float f);
};

}  // namespace tessalo::puzzle
