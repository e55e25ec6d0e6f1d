// Where the level-complete panel stands: its caption, bar, chest and buttons go as one group under
// the found words, which move down while the panel shows and take one to seven rows.
#pragma once

#include <vector>

namespace tessalo::puzzle {

class ButtonComplete;
class CanvasGameText;

// Canvas units against the top centre of the game-text canvas, y negative downwards, as the slots.
struct LevelCompletePlace final {
  // The group's name under the game-text canvas; a scene without it keeps the panel where it is.
  static constexpr const char* kGroup = "PanelLevelComplete";
  // Between the lowest found word and the caption's top edge.
  static constexpr float kGap = 40.0f;

  // The lowest edge of `buttons` (scale included) once they stand `drop` lower than their place or,
  // while they slide, their slide's end; `fallback` without buttons.
  static float LowestEdge(const std::vector<ButtonComplete*>& buttons, float drop, float fallback);
  // Moves the canvas's group so that the caption's top edge stands kGap under the found words as
  // they will stand while the panel shows (and under the praise, still fading out).
  static void Place(CanvasGameText& canvas);
};

}  // namespace tessalo::puzzle
