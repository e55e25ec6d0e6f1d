// Which background and colour row a level uses, and the block, hint, interface and selection colours.
#pragma once

#include "platform/core/math.hpp"

namespace tessalo::shell {

// The look changes every ten levels: a new background number (0 to 69) and with it a colour row
// (0 to 44). Every function takes the saved level (0-based) and the background override of the
// debug buttons (negative for none), so the main controller keeps both and these stay pure.
class LevelColors final {
 public:
  static constexpr int MAX_BG = 70;
  static constexpr int MAX_COLOR = 45;
  static constexpr int kNoTestBackground = -1;

  static int bgIdxByLevel(int level, int testBg = kNoTestBackground);
  static int colorRowByLevel(int level, int testBg = kNoTestBackground);

  static core::Color blockNormalColorByLevel(int level, int testBg = kNoTestBackground);
  static core::Color blockHintColorByLevel(int level, int testBg = kNoTestBackground);
  static core::Color uiColorByLevel(int level, int testBg = kNoTestBackground);
  // The same on every level.
  static core::Color blockSelectColorByLevel();

  // Bubble pictures: always picture 0 unless the background override is set.
  static int bubidxByLevel(int level, int testBg = kNoTestBackground);
  static int bubselidxByLevel(int level, int testBg = kNoTestBackground);

  // 0xRRGGBB, each channel / 255, alpha 1.
  static core::Color colorByInteger(int value);
  static core::Color colorByRGBDigit(int r, int g, int b);
};

}  // namespace tessalo::shell
