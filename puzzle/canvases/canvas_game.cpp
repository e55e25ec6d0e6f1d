// The game canvas's fades.
#include "puzzle/canvases/canvas_game.hpp"

#include "shell/effects/canvas_alpha.hpp"

namespace tessalo::puzzle {

// Passes fade requests on to a CanvasAlpha, taken from its own object unless one was assigned
// beforehand.
void CanvasGame::awake() {
  if (!canvasAlpha) canvasAlpha = getComponent<shell::CanvasAlpha>();
}

void CanvasGame::Display() {
  if (canvasAlpha) canvasAlpha->Display();
}

void CanvasGame::Disappear() {
  if (canvasAlpha) canvasAlpha->Disappear();
}

}  // namespace tessalo::puzzle
