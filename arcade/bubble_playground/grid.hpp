// The bubble playground's rules that need no scene: the staggered grid, the free-spot search, the
// colours in play and their names, the scores of bursts.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/core/random.hpp"

namespace tessalo::arcade::bubble_playground {

// The playfield, in its own units.
inline constexpr float kMinimumHorizontal = -7.0f;
inline constexpr float kMaximumHorizontal = 7.5f;
inline constexpr float kMinimumVertical = 2.44f;
inline constexpr float kMaximumVertical = 13.0f;
inline constexpr float kHorizontalOffset = 0.5f;
inline constexpr float kVerticalOffset = 0.88f;
inline constexpr float kCheckRadius = 0.1f;
inline constexpr int kRows = 14;
// A bubble that sticks on this row or below ends the game.
inline constexpr int kGameOverRow = 3;

// Row heights for rows 1 to 14: 2.44 + 0.88 x (row - 1), 2.44 up to 13.88.
std::array<float, kRows> verticalValues();

// Where a bubble that stopped at a local point goes: its column (halves rounded to the even whole
// number, then staggered on odd rows and kept inside the walls), its row (the local y rounded down),
// whether that row ends the game, and the row's height. A row above the grid takes the top row's
// height; a row of 0 or below has no height, and the bubble is not placed.
struct Snap final {
  float px = 0.0f;
  int row = 0;
  bool gameOver = false;
  std::optional<float> py;
};
Snap snapToGrid(float localX, float localY);

// The free-spot search around a snapped point, in its fixed order; the last is "none free", which
// puts the bubble at the origin.
enum class Spot { Current, TopLeft, TopRight, BottomRight, BottomLeft, None };
struct SpotChoice final {
  Spot spot = Spot::None;
  core::Vector2 at;
};
// `isFree` tells whether a sphere of kCheckRadius at a local point touches no collider.
SpotChoice findFreeSpot(float px, float py, const std::function<bool(core::Vector2)>& isFree);
// The debug line that names the search's outcome.
std::string spotLogLine(Spot spot);

// The eight colours, in order: red, blue, green, white, magenta, then three given in hue, saturation and
// value. At most kColorCount are in play.
inline constexpr int kColorCount = 8;
const std::array<core::Color, kColorCount>& colorList();
// Hue in degrees, saturation and value from 0 to 1.
core::Color hsvToRgb(float hueDegrees, float saturation, float value);
// A colour as text, the same for equal colours: "RGBA(1.000, 0.000, 0.000, 1.000)".
std::string colorText(core::Color color);
// How many colours `level` puts in play: 1 to kColorCount.
int colorsInPlay(int level);

// The points of one burst: each of the n touched bubbles and the stopping one scores 5 x n.
inline constexpr int burstPointsEach(int touched) { return 5 * touched; }
inline constexpr int burstTotal(int touched) { return burstPointsEach(touched) * (touched + 1); }

// The playground's draws (colours, spawn points); seeded by the setting "bubble_seed" when set.
core::Random& playgroundRandom();

// Halves to the even neighbour, whatever the rounding mode in force.
float roundHalfToEven(float value);

}  // namespace tessalo::arcade::bubble_playground
