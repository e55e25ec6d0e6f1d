// Pieces and boards for the domino tests, written the way a player reads them.
#pragma once

#include "domino/board/history_controller.hpp"
#include "domino/pieces/domino_controller.hpp"

namespace tessalo::domino::testing {

// A piece lying along the line, left|right.
inline DominoRef H(int left, int right) {
  DominoRef d = DominoController::Create();
  d->SetLeftRightValues(left, right);
  return d;
}

// An upright piece, upper over lower (as hand pieces lie, and doubles across the line).
inline DominoRef V(int upper, int lower) {
  DominoRef d = DominoController::Create();
  d->SetUpperLowerValues(upper, lower);
  return d;
}

// Plays and expects the board to take it.
inline void play(HistoryController& board, const DominoRef& piece, const DominoRef& end) {
  const auto error = board.Add(piece, end.get());
  ASSERT_FALSE(error.has_value()) << *error;
}

}  // namespace tessalo::domino::testing
