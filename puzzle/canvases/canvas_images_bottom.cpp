// The bottom canvas: fades, the board's parent and the banner room.
#include "puzzle/canvases/canvas_images_bottom.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "shell/effects/canvas_alpha.hpp"

namespace tessalo::puzzle {

namespace {
// The image's design height is 330 units of which the board uses 200; 0.6060606 is 200 / 330.
constexpr float kBoardShare = 200.0f / 330.0f;
constexpr float kShareDivisor = 0.6060606f;
}  // namespace

void CanvasImagesBottom::awake() {
  if (!canvasAlpha) canvasAlpha = getComponent<shell::CanvasAlpha>();
}

void CanvasImagesBottom::Display() {
  if (canvasAlpha) canvasAlpha->Display();
}

void CanvasImagesBottom::Disappear() {
  if (canvasAlpha) canvasAlpha->Disappear();
}

engine::GameObject* CanvasImagesBottom::GetImageBottom() const {
  return ImageBottom.get();
}

void CanvasImagesBottom::resize(float f) {
  ui::RectTransform* rect = ui::RectTransform::of(ImageBottom.get());
  if (!rect) return;
  const core::Vector2 size = rect->sizeDelta();
  rect->setSizeDelta({size.x, (size.y * kBoardShare + f) / kShareDivisor});
}

void CanvasImagesBottom::MoveBottomButton(float f) {
  resize(f);
}

void CanvasImagesBottom::ResetBottomButton(float f) {
  resize(-f);
}

}  // namespace tessalo::puzzle
