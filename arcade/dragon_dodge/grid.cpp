// The cells' points and the move rules.
#include "arcade/dragon_dodge/grid.hpp"

#include <cmath>

namespace tessalo::arcade::dragon_dodge {

namespace {
constexpr float kColumns[3] = {-5.8f, -0.4f, 5.0f};
constexpr float kRows[3] = {-3.8f, 12.0f, 25.0f};
}  // namespace

// Cell 6 gives column 5 % 3 = 2 and row 5 / 3 = 1, so (5.0, y, 12.0). Outside 1 to 9 the result is
// the zero vector.
core::Vector3 cellPoint(int cell, float y) {
  if (cell < 1 || cell > 9) return {};
  return {kColumns[(cell - 1) % 3], y, kRows[(cell - 1) / 3]};
}

int cellAt(core::Vector3 p, float y) {
  for (int cell = 1; cell <= 9; ++cell) {
    // Exact comparison works only for a player resting on a cell's point; one still easing between
    // cells matches none.
    if (p == cellPoint(cell, y)) return cell;
  }
  return 0;
}

Swipe classifySwipe(bool tracking, float seconds, core::Vector2 from, core::Vector2 to) {
  const core::Vector2 d = to - from;
  // The negated comparisons also turn a NaN time or distance into no swipe.
  if (!tracking || !(seconds < kMaxSwipeTime) || !(d.length() > kMinSwipeDistance)) return Swipe::None;
  if (std::fabs(d.x) > std::fabs(d.y)) return d.x > 0 ? Swipe::Right : Swipe::Left;
  return d.y > 0 ? Swipe::Up : Swipe::Down;
}

int moveCell(int cell, Swipe move) {
  // Passes on cellAt's 0, so an unknown cell leads nowhere.
  if (cell < 1 || cell > 9) return 0;
  const int column = (cell - 1) % 3;
  switch (move) {
    case Swipe::Up:
      return cell <= 6 ? cell + 3 : 0;
    case Swipe::Down:
      return cell >= 4 ? cell - 3 : 0;
    case Swipe::Right:
      return column < 2 ? cell + 1 : 0;
    case Swipe::Left:
      return column > 0 ? cell - 1 : 0;
    case Swipe::None:
      break;
  }
  return 0;
}

}  // namespace tessalo::arcade::dragon_dodge
