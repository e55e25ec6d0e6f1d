// The templates of the board, the bubble and the flying letter, registered under their paths.
#pragma once

namespace tessalo::puzzle {

class BoardTemplates final {
 public:
  // Registers BubbleArea::kTemplatePath, Bubble::kTemplatePath and TextMove::kTemplatePath; the
  // paths already registered are left as they are, so scenes and tests may replace them.
  static void Register();

  // Height of a board placed straight on a canvas, in canvas units.
  static constexpr float kBoardHeight = 1000.0f;
  // Canvas units from the board's edges in to its walls.
  static constexpr float kWallInset = 2.0f;
  // Sizes of the bubble template, in canvas units.
  static constexpr float kBubbleSize = 200.0f;  // the collider rectangle before InitSize
  static constexpr int kFontSize = 64;
  static constexpr float kLetterHeight = 100.0f;  // the flying letter's own rectangle
};

}  // namespace tessalo::puzzle
