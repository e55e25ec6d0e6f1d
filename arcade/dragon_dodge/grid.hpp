// The 3 x 3 grid of cells on the road, the swipe rule and the moves between cells.
#pragma once

#include "platform/core/math.hpp"

namespace tessalo::arcade::dragon_dodge {

inline constexpr float kPlayerHeight = 2.7f;
inline constexpr float kFireballHeight = 39.5f;
inline constexpr float kMarkerHeight = 0.1f;
inline constexpr float kMinSwipeDistance = 50.0f;  // pixels, strictly above
inline constexpr float kMaxSwipeTime = 0.5f;       // seconds, strictly below

// Cells 1 to 9: rows near (1-3), middle (4-6), far (7-9), left to right within a row.
core::Vector3 cellPoint(int cell, float y);
// The cell whose point at height y equals `p` component by component, 0 for none.
int cellAt(core::Vector3 p, float y);

enum class Swipe { None, Left, Right, Up, Down };

// A touch that began at `from` and ended at `to` after `seconds`: a swipe when it was not cancelled,
// lasted strictly under 0.5 s and went strictly more than 50 pixels; horizontal when its horizontal
// extent is the larger, else up or down by its vertical sign (screen y up).
Swipe classifySwipe(bool tracking, float seconds, core::Vector2 from, core::Vector2 to);

// The cell a move reaches from `cell`: up k + 3, down k - 3, right k + 1 and left k - 1 within the
// row; 0 when it would leave the grid.
int moveCell(int cell, Swipe move);

}  // namespace tessalo::arcade::dragon_dodge
