// The level-tips screen: fade, tips text and its slide.
#include "puzzle/canvases/canvas_game_tips.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/canvases/text_game_tips.hpp"
#include "shell/effects/canvas_alpha.hpp"

namespace tessalo::puzzle {

// Shows the tips by running two effects together: CanvasAlpha fades the screen while TextGameTips
// moves the text object. Banner shifts go to the mover alone. Each part is optional, and a missing
// one is skipped without stopping the other.
void CanvasGameTips::awake() {
  if (!canvasAlpha) canvasAlpha = getComponent<shell::CanvasAlpha>();
  if (!tipsText && textGameTips) tipsText = textGameTips->getComponentInChildren<ui::Text>(true);
}

TextGameTips* CanvasGameTips::tipsMover() const {
  // Looked up on each call, so replacing textGameTips takes effect at once; tipsText, found in
  // awake, would still point to the old text.
  return textGameTips ? textGameTips->getComponent<TextGameTips>() : nullptr;
}

void CanvasGameTips::Display(const std::string& tips) {
  if (canvasAlpha) canvasAlpha->Display();
  if (TextGameTips* mover = tipsMover()) mover->Display();
  if (tipsText) tipsText->setText(tips);
}

void CanvasGameTips::Disappear() {
  if (canvasAlpha) canvasAlpha->Disappear();
  if (TextGameTips* mover = tipsMover()) mover->Disappear();
}

void CanvasGameTips::MoveBottomButton(float f) {
  if (TextGameTips* mover = tipsMover()) mover->MoveBottomButton(f);
}

void CanvasGameTips::ResetBottomButton(float f) {
  if (TextGameTips* mover = tipsMover()) mover->ResetBottomButton(f);
}

}  // namespace tessalo::puzzle
