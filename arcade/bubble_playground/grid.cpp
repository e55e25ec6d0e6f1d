// The playground's grid, colours and scores.
#include "arcade/bubble_playground/grid.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tessalo::arcade::bubble_playground {

// Turns a stopping point into a place on the staggered grid and supplies the colours and random
// draws. snapToGrid() picks column, row and height, taking the height from the table built here;
// findFreeSpot() then looks around a snapped point through the caller's own test. The colour list
// is built once, on first use, and the random generator is one shared object, so the order of
// draws decides what a seeded run produces.
std::array<float, kRows> verticalValues() {
  std::array<float, kRows> rows{};
  for (int i = 0; i < kRows; ++i) rows[static_cast<std::size_t>(i)] = kMinimumVertical + kVerticalOffset * static_cast<float>(i);
  return rows;
}

float roundHalfToEven(float value) {
  const float down = std::floor(value);
  const float rest = value - down;
  if (rest < 0.5f) return down;
  if (rest > 0.5f) return down + 1.0f;
  // Reached on an exact half: 2.5 gives 2, 3.5 gives 4, and -2.5, whose floor is -3, gives -2.
  return std::fmod(down, 2.0f) == 0.0f ? down : down + 1.0f;
}

Snap snapToGrid(float localX, float localY) {
  Snap s;
  s.px = roundHalfToEven(localX);
  s.row = static_cast<int>(std::floor(localY));
  // Testing against 0 also catches negative odd rows, whose remainder is -1. The point (3.4, 5.2)
  // is on row 5, so column 3 becomes 3.5 and the height is 5.96.
  if (s.row % 2 != 0) {
    s.px = std::min(s.px + kHorizontalOffset, kMaximumHorizontal);
  } else if (s.px + kHorizontalOffset >= kMaximumHorizontal) {
    // Even rows end half a unit before the limit, at 7.0, to keep the stagger beside the last
    // column.
    s.px = kMaximumHorizontal - kHorizontalOffset;
  }
  s.gameOver = s.row <= kGameOverRow;
  if (s.row >= 1) s.py = verticalValues()[static_cast<std::size_t>(std::min(s.row, kRows) - 1)];
  return s;
}

SpotChoice findFreeSpot(float px, float py, const std::function<bool(core::Vector2)>& isFree) {
  const std::pair<Spot, core::Vector2> order[] = {
      {Spot::Current, {px, py}},
      {Spot::TopLeft, {px - kHorizontalOffset, py - kVerticalOffset}},
      {Spot::TopRight, {px + kHorizontalOffset, py - kVerticalOffset}},
      {Spot::BottomRight, {px + kHorizontalOffset, py + kVerticalOffset}},
      {Spot::BottomLeft, {px - kHorizontalOffset, py + kVerticalOffset}},
  };
  // The order is the priority: the first free spot wins and later ones are not tested.
  for (const auto& [spot, at] : order) {
    if (isFree(at)) return {spot, at};
  }
  return {Spot::None, {0.0f, 0.0f}};
}

std::string spotLogLine(Spot spot) {
  const char* what = "There's no position to fixed this object. (Quitting life!)";
  switch (spot) {
    case Spot::Current: what = "Current position is available."; break;
    case Spot::TopLeft: what = "Top left is available."; break;
    case Spot::TopRight: what = "Top right is available."; break;
    case Spot::BottomRight: what = "Bottom right is available."; break;
    case Spot::BottomLeft: what = "Bottom left is available."; break;
    case Spot::None: break;
  }
  return std::string("<color=red>[returnCorretPosition]</color>: ") + what;
}

core::Color hsvToRgb(float hueDegrees, float saturation, float value) {
  // The second fmod brings negative hues into range, so -30 becomes 330. Hue 39 gives h = 0.65,
  // and with full saturation and value the result is (1, 0.65, 0).
  const float h = std::fmod(std::fmod(hueDegrees, 360.0f) + 360.0f, 360.0f) / 60.0f;
  const float c = value * saturation;
  const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
  const float m = value - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h)) {
    case 0: r = c; g = x; break;
    case 1: r = x; g = c; break;
    case 2: g = c; b = x; break;
    case 3: g = x; b = c; break;
    case 4: r = x; b = c; break;
    default: r = c; b = x; break;
  }
  return {r + m, g + m, b + m, 1.0f};
}

const std::array<core::Color, kColorCount>& colorList() {
  static const std::array<core::Color, kColorCount> colors = {
      core::Color{1, 0, 0, 1}, core::Color{0, 0, 1, 1}, core::Color{0, 1, 0, 1}, core::Color{1, 1, 1, 1},
      core::Color{1, 0, 1, 1}, hsvToRgb(330, 0.59f, 1.0f), hsvToRgb(39, 1.0f, 1.0f), hsvToRgb(240, 1.0f, 0.5f)};
  return colors;
}

std::string colorText(core::Color c) {
  char text[64];
  std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", static_cast<double>(c.r), static_cast<double>(c.g),
                static_cast<double>(c.b), static_cast<double>(c.a));
  return text;
}

core::Random& playgroundRandom() {
  static core::Random random;
  return random;
}

int colorsInPlay(int level) { return std::clamp(level, 1, kColorCount); }

}  // namespace tessalo::arcade::bubble_playground
