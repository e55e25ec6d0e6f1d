// The colour rows of the level looks and the rules that pick a row and a background.
#include "shell/colors/level_colors.hpp"

#include <array>

namespace tessalo::shell {
namespace {

// Turns a saved level, or a background override, into a background number, a colour row and
// finally a colour. The row lookups start from bgIdxByLevel, which wraps into 0..69, and continue
// through colorRowByLevel, which folds that into 0..44, so the index into kRows stays inside the
// table. Rows hold 8-bit channels and become core::Color only on the way out, through toColor.
// Nothing here keeps state, so the functions can be called in any order.
struct Rgb8 final {
  int r;
  int g;
  int b;
};

// kRows fills these members by position, so reordering them would reassign the table's colours
// without a compile error.
struct ColorRow final {
  Rgb8 normal;
  Rgb8 hint;
  Rgb8 ui;
};

// normal (blocks), hint (a hinted block), interface (top bar, back button, game screen parts).
constexpr std::array<ColorRow, LevelColors::MAX_COLOR> kRows{{
    {{0, 191, 209}, {255, 179, 0}, {0, 188, 143}},     // 0
    {{0, 147, 255}, {94, 208, 42}, {0, 61, 174}},      // 1
    {{166, 78, 255}, {0, 240, 129}, {155, 24, 255}},   // 2
    {{255, 16, 172}, {255, 188, 0}, {255, 16, 172}},   // 3
    {{0, 157, 255}, {255, 189, 0}, {162, 0, 255}},     // 4
    {{0, 191, 209}, {246, 53, 65}, {255, 8, 66}},      // 5
    {{221, 47, 209}, {0, 197, 255}, {127, 56, 209}},   // 6
    {{255, 0, 151}, {0, 210, 252}, {252, 0, 100}},     // 7
    {{166, 60, 253}, {255, 169, 0}, {150, 41, 253}},   // 8
    {{0, 176, 255}, {255, 168, 0}, {255, 39, 188}},    // 9
    {{255, 42, 109}, {255, 168, 0}, {234, 0, 109}},    // 10
    {{188, 42, 255}, {255, 165, 0}, {134, 42, 226}},   // 11
    {{52, 173, 255}, {255, 42, 165}, {212, 53, 168}},  // 12
    {{255, 33, 202}, {255, 168, 0}, {255, 17, 76}},    // 13
    {{255, 75, 174}, {255, 181, 0}, {255, 75, 174}},   // 14
    {{227, 48, 68}, {255, 220, 0}, {58, 35, 48}},      // 15
    {{0, 204, 89}, {255, 121, 255}, {0, 204, 89}},     // 16
    {{255, 80, 164}, {255, 174, 0}, {185, 55, 255}},   // 17
    {{80, 124, 255}, {76, 0, 34}, {255, 103, 0}},      // 18
    {{0, 173, 218}, {255, 209, 0}, {34, 117, 218}},    // 19
    {{0, 173, 218}, {255, 209, 0}, {34, 117, 218}},    // 20
    {{227, 48, 68}, {255, 209, 0}, {227, 48, 68}},     // 21
    {{0, 173, 218}, {255, 209, 0}, {34, 117, 218}},    // 22
    {{0, 173, 218}, {255, 209, 0}, {0, 173, 218}},     // 23
    {{227, 48, 68}, {0, 255, 137}, {205, 27, 123}},    // 24
    {{0, 164, 207}, {255, 61, 0}, {0, 164, 207}},      // 25
    {{252, 106, 0}, {66, 187, 0}, {66, 187, 0}},       // 26
    {{252, 0, 137}, {253, 113, 0}, {0, 151, 255}},     // 27
    {{233, 66, 217}, {66, 187, 0}, {233, 66, 217}},    // 28
    {{227, 48, 68}, {5, 113, 0}, {0, 202, 255}},       // 29
    {{202, 0, 205}, {0, 212, 38}, {202, 0, 205}},      // 30
    {{0, 191, 209}, {0, 255, 137}, {205, 27, 123}},    // 31
    {{227, 48, 68}, {0, 255, 0}, {255, 98, 0}},        // 32
    {{197, 87, 255}, {255, 209, 0}, {168, 51, 255}},   // 33
    {{252, 106, 0}, {255, 194, 0}, {255, 57, 80}},     // 34
    {{227, 48, 68}, {0, 255, 137}, {205, 27, 123}},    // 35
    {{255, 89, 0}, {253, 164, 0}, {255, 89, 0}},       // 36
    {{255, 54, 80}, {255, 209, 0}, {234, 40, 66}},     // 37
    {{252, 106, 0}, {0, 219, 255}, {239, 41, 255}},    // 38
    {{227, 48, 68}, {0, 251, 121}, {0, 175, 158}},     // 39
    {{255, 89, 0}, {5, 113, 0}, {234, 0, 255}},        // 40
    {{0, 204, 89}, {0, 240, 255}, {118, 0, 146}},      // 41
    {{71, 76, 255}, {255, 226, 62}, {253, 102, 0}},    // 42
    {{255, 0, 132}, {20, 254, 172}, {255, 0, 132}},    // 43
    {{227, 48, 68}, {255, 153, 30}, {230, 14, 30}},    // 44
}};

constexpr Rgb8 kSelect{240, 64, 1};

// Levels and overrides are never negative in play, but a damaged save could hold one; a plain %
// would then give a negative background and an index before the table.
constexpr int positiveMod(int value, int modulus) {
  // In C++ the remainder takes the sign of the dividend: -3 % 70 is -3, and adding 70 gives 67,
  // while -70 gives 0 and needs no correction. The modulus must be positive.
  const int m = value % modulus;
  return m < 0 ? m + modulus : m;
}

core::Color toColor(Rgb8 c) {
  return LevelColors::colorByRGBDigit(c.r, c.g, c.b);
}

}  // namespace

int LevelColors::bgIdxByLevel(int level, int testBg) {
  // An override of 0 is a real choice, background 0; only a negative one falls back to the level.
  // Levels 0 to 9 give 0, and level 705 gives 70, which wraps to 0. Division truncates toward
  // zero, so level -5 also gives 0, while level -10 gives -1 and ends at 69.
  const int n = testBg >= 0 ? testBg : level / 10;
  return positiveMod(n, MAX_BG);
}

int LevelColors::colorRowByLevel(int level, int testBg) {
  // There are more backgrounds than rows, so backgrounds 45 to 69 reuse rows 0 to 24: level 500
  // has background 50 and row 5. The input is already non-negative, so a plain % is enough.
  return bgIdxByLevel(level, testBg) % MAX_COLOR;
}

core::Color LevelColors::blockNormalColorByLevel(int level, int testBg) {
  // The cast needs a row that is not negative, since a negative one would become a huge index.
  // Level 237 gives background 23, row 23 and the colour {0, 173, 218}.
  return toColor(kRows[static_cast<std::size_t>(colorRowByLevel(level, testBg))].normal);
}

core::Color LevelColors::blockHintColorByLevel(int level, int testBg) {
  return toColor(kRows[static_cast<std::size_t>(colorRowByLevel(level, testBg))].hint);
}

core::Color LevelColors::uiColorByLevel(int level, int testBg) {
  return toColor(kRows[static_cast<std::size_t>(colorRowByLevel(level, testBg))].ui);
}

core::Color LevelColors::blockSelectColorByLevel() {
  return toColor(kSelect);
}

int LevelColors::bubidxByLevel(int level, int testBg) {
  // The sign is tested here because bgIdxByLevel would otherwise fall back to the level and vary
  // the picture. Override 6 gives picture 2.
  return testBg < 0 ? 0 : bgIdxByLevel(level, testBg) % 4;
}

int LevelColors::bubselidxByLevel(int level, int testBg) {
  return testBg < 0 ? 0 : bgIdxByLevel(level, testBg) % 2;
}

core::Color LevelColors::colorByInteger(int value) {
  // Bits above the lowest 24 are masked away. 0xF04001 splits into 240, 64 and 1, the same colour
  // as kSelect.
  return colorByRGBDigit((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

core::Color LevelColors::colorByRGBDigit(int r, int g, int b) {
  // The casts come before the division, because integer division would turn every channel from 0
  // to 254 into 0. Channels are not clamped.
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          1.0f};
}

}  // namespace tessalo::shell
