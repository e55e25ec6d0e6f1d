// Readings of a board: the sum of its open ends (the basis of every score) and the number each end
// shows.
#pragma once

#include <vector>

#include "domino/pieces/domino_controller.hpp"

namespace tessalo::domino {

class HistoryController;

enum class PositionInHistory { Left = 0, Right = 1, Upper = 2, Lower = 3 };

namespace Utility {

// 0 for an empty line.
int GetSumOfHistoryDominoes(const std::vector<DominoRef>& horizontalDominoes,
                            const std::vector<DominoRef>& verticalDominoes, const DominoController* spinner);
int GetSumOfHistoryDominoes(const HistoryController& history);
// The number the end piece shows at a position; -1 for a position outside the four.
int GetOutsideNumber(const DominoController& domino, PositionInHistory position);
// The number a hand piece (read as it lies in the hand, upright) would show once played on that end.
int GetNextOutsideNumber(const DominoController& chosenDomino, const DominoController& chosenPlace,
                         PositionInHistory position);
DominoRef GetLeftDomino(const HistoryController& history);
DominoRef GetRightDomino(const HistoryController& history);
DominoRef GetUpperDomino(const HistoryController& history);
DominoRef GetLowerDomino(const HistoryController& history);

}  // namespace Utility

}  // namespace tessalo::domino
