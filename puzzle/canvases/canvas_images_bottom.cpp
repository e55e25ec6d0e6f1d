// The bottom canvas: fades, the board's parent and the banner room.
#include "puzzle/canvases/canvas_images_bottom.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "shell/effects/canvas_alpha.hpp"

namespace tessalo::puzzle {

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

// The board stands on the bottom edge of the screen, where the banner goes: the whole image rises by
// the banner's room, the booster row above it rising by as much, so the banner covers no bubble and
// the board keeps its size. The bubbles and walls are the image's children and rise with it.
void CanvasImagesBottom::lift(float f) {
  ui::RectTransform* rect = ui::RectTransform::of(ImageBottom.get());
  if (!rect) return;
  rect->setAnchoredPosition(rect->anchoredPosition() + core::Vector2{0.0f, f});
}

void CanvasImagesBottom::MoveBottomButton(float f) {
  lift(f);
}

void CanvasImagesBottom::ResetBottomButton(float f) {
  lift(-f);
}

}  // namespace tessalo::puzzle
