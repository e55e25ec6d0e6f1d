// The orientation rule: how a hand piece is turned so that its matching number faces the end it
// joins. The human's click road and every computer player use it.
#pragma once

#include "domino/pieces/domino_controller.hpp"

namespace tessalo::domino {

class HistoryController;

// The ends a piece may be played on, in the order they are tried.
enum class EndKind { None, LineLeft, LineRight, ArmTop, ArmBottom };

// The number the end piece shows at that end of this board.
int OpenNumber(const HistoryController& history, const DominoController& end, EndKind kind);
// Whether `end` is that end of the board.
bool IsEnd(const HistoryController& history, const DominoController& end, EndKind kind);
// The first end, in the order line left, line right, arm top, arm bottom, that `end` is and whose
// open number the piece matches; None when there is none.
EndKind MatchingEnd(const HistoryController& history, const DominoController& piece,
                    const DominoController& end);

// Turns `piece` for the end `place` (null: the board is empty). A piece that fits nowhere is left
// as it was.
void PlaceDomino(DominoController& piece, const DominoController* place, const HistoryController& history);

}  // namespace tessalo::domino
