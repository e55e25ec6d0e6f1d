// Background numbers, colour rows and the colour tables of the level looks.
#include "shell/colors/level_colors.hpp"

#include <gtest/gtest.h>

namespace tessalo::shell {
namespace {

using core::Color;

Color rgb(int r, int g, int b) {
  return Color::rgba8(r, g, b);
}

// The background is level / 10 wrapped at 70, and the row is the background wrapped at 45. Level
// 4499 gives 449, then 29; level 699 gives 69, row 24. Division truncates towards zero, so level
// -1 is background 0, while -15 gives -1, which wraps to 69.
TEST(LevelColorsTest, BackgroundNumberAndColourRowFollowTheLevel) {
  struct Case {
    int level;
    // -1 leaves the choice to the level.
    int testBg;
    int background;
    int row;
  };
  const Case cases[] = {
      {0, -1, 0, 0},
      {9, -1, 0, 0},
      {10, -1, 1, 1},
      {449, -1, 44, 44},
      {450, -1, 45, 0},
      {699, -1, 69, 24},
      {700, -1, 0, 0},
      {4499, -1, 29, 29},
      {4500, -1, 30, 30},
      // The debug override wins over the level, and wraps like it.
      {123, 7, 7, 7},
      {0, 7, 7, 7},
      {0, 70, 0, 0},
      {0, 115, 45, 0},
      // A damaged save with a negative level still lands inside the tables.
      {-1, -1, 0, 0},
      {-15, -1, 69, 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " testBg " << c.testBg);
    EXPECT_EQ(LevelColors::bgIdxByLevel(c.level, c.testBg), c.background);
    EXPECT_EQ(LevelColors::colorRowByLevel(c.level, c.testBg), c.row);
  }
}

TEST(LevelColorsTest, TablesHoldTheirRows) {
  struct Case {
    int row;
    Color normal;
    Color hint;
    Color ui;
  };
  const Case cases[] = {
      {0, rgb(0, 191, 209), rgb(255, 179, 0), rgb(0, 188, 143)},
      {15, rgb(227, 48, 68), rgb(255, 220, 0), rgb(58, 35, 48)},
      {18, rgb(80, 124, 255), rgb(76, 0, 34), rgb(255, 103, 0)},
      {29, rgb(227, 48, 68), rgb(5, 113, 0), rgb(0, 202, 255)},
      {42, rgb(71, 76, 255), rgb(255, 226, 62), rgb(253, 102, 0)},
      {44, rgb(227, 48, 68), rgb(255, 153, 30), rgb(230, 14, 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    // Ten levels share a background, so row 29 is tested through level 290.
    const int level = c.row * 10;  // rows 0..44 are backgrounds 0..44
    EXPECT_EQ(LevelColors::blockNormalColorByLevel(level), c.normal);
    EXPECT_EQ(LevelColors::blockHintColorByLevel(level), c.hint);
    EXPECT_EQ(LevelColors::uiColorByLevel(level), c.ui);
  }
  // Background 45 starts the rows again.
  EXPECT_EQ(LevelColors::uiColorByLevel(450), LevelColors::uiColorByLevel(0));
}

TEST(LevelColorsTest, SelectionColourIsTheSameEverywhere) {
  // Takes no level, unlike the normal and hint colours above.
  EXPECT_EQ(LevelColors::blockSelectColorByLevel(), rgb(240, 64, 1));
}

// Level 370 would be background 37, yet both indices stay 0. Override 7 gives 3 for one and 1 for
// the other, so the two are derived differently.
TEST(LevelColorsTest, BubblePicturesChangeOnlyWithTheOverride) {
  EXPECT_EQ(LevelColors::bubidxByLevel(370), 0);
  EXPECT_EQ(LevelColors::bubselidxByLevel(370), 0);
  EXPECT_EQ(LevelColors::bubidxByLevel(370, 7), 3);
  EXPECT_EQ(LevelColors::bubselidxByLevel(370, 7), 1);
}

TEST(LevelColorsTest, ColourFromIntegerAndDigits) {
  // Red is the high byte: F0, 40 and 01 are 240, 64 and 1.
  EXPECT_EQ(LevelColors::colorByInteger(0xF04001), rgb(240, 64, 1));
  // The channels are passed as 0 to 255, not as fractions.
  EXPECT_EQ(LevelColors::colorByRGBDigit(0, 128, 255), rgb(0, 128, 255));
}

}  // namespace
}  // namespace tessalo::shell
