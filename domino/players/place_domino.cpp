// The orientation rule.
#include "domino/players/place_domino.hpp"

#include "domino/board/history_controller.hpp"
#include "domino/board/utility.hpp"

namespace tessalo::domino {

namespace {

using Direction = DominoController::Direction;

// Finds which end of the board a piece can join and turns it so that the equal numbers touch.
// MatchingEnd combines the identity test of IsEnd with the number from OpenNumber, and PlaceDomino
// uses its answer to choose the setter. Only the hand piece is changed; the board is just read.
// None falls to the default here, so OpenNumber rules it out beforehand.
PositionInHistory positionOf(EndKind kind) {
  switch (kind) {
    case EndKind::LineLeft:
      return PositionInHistory::Left;
    case EndKind::LineRight:
      return PositionInHistory::Right;
    case EndKind::ArmTop:
      return PositionInHistory::Upper;
    default:
      return PositionInHistory::Lower;
  }
}

}  // namespace

bool IsEnd(const HistoryController& h, const DominoController& end, EndKind kind) {
  const auto& line = h.horizontalDominoes;
  const auto& arm = h.verticalDominoes;
  switch (kind) {
    case EndKind::LineLeft:
      // Compared by address, so another piece with the same numbers is not taken for the end.
      return !line.empty() && line.front().get() == &end;
    case EndKind::LineRight:
      return !line.empty() && line.back().get() == &end;
    case EndKind::ArmTop:
      return !arm.empty() && arm.front().get() == &end;
    case EndKind::ArmBottom:
      return !arm.empty() && arm.back().get() == &end;
    case EndKind::None:
      return false;
  }
  return false;
}

int OpenNumber(const HistoryController&, const DominoController& end, EndKind kind) {
  if (kind == EndKind::None) return -1;
  return Utility::GetOutsideNumber(end, positionOf(kind));
}

EndKind MatchingEnd(const HistoryController& h, const DominoController& piece, const DominoController& end) {
  // A lone piece is both line ends, and the order settles it: if it shows 3 on the left and 5 on
  // the right, a (3,5) joins on the left.
  for (EndKind kind : {EndKind::LineLeft, EndKind::LineRight, EndKind::ArmTop, EndKind::ArmBottom}) {
    if (IsEnd(h, end, kind) && piece.hasNumber(OpenNumber(h, end, kind))) return kind;
  }
  return EndKind::None;
}

void PlaceDomino(DominoController& piece, const DominoController* place, const HistoryController& h) {
  // The numbers are read from the pair of the present direction before a setter overwrites them.
  const int u = piece.direction == Direction::Vertical ? piece.upperValue : piece.leftValue;
  const int l = piece.direction == Direction::Vertical ? piece.lowerValue : piece.rightValue;
  if (place == nullptr) {
    // A double stays upright: it will be the spinner.
    if (u != l) piece.SetLeftRightValues(u, l);
    return;
  }
  const EndKind kind = MatchingEnd(h, piece, *place);
  if (kind == EndKind::None) return;
  const int e = OpenNumber(h, *place, kind);
  // With open number 5, a piece 5-2 gives 2; a double of 5 gives 5 again.
  const int other = u == e ? l : u;
  const bool doubleOfE = u == e && l == e;
  const bool placeH = place->direction == Direction::Horizontal;
  switch (kind) {
    case EndKind::LineLeft:
      // A double stands across a lying end; beside an upright end it is laid along the line.
      if (doubleOfE && placeH) {
        if (piece.direction != Direction::Vertical) piece.SetUpperLowerValues(e, e);
      } else {
        // The matching number faces right, towards the line: 5-2 on an open 5 becomes left 2,
        // right 5, and 2 is the new open number.
        piece.SetLeftRightValues(other, e);
      }
      break;
    case EndKind::LineRight:
      if (doubleOfE && placeH) {
        if (piece.direction != Direction::Vertical) piece.SetUpperLowerValues(e, e);
      } else {
        piece.SetLeftRightValues(e, other);
      }
      break;
    case EndKind::ArmTop:
      // On the arm a double lies crosswise whatever the direction of the end.
      if (doubleOfE)
        piece.SetLeftRightValues(e, e);
      else
        piece.SetUpperLowerValues(other, e);
      // The match faces down at the top of the arm, and up at the bottom.
      break;
    case EndKind::ArmBottom:
      if (doubleOfE)
        piece.SetLeftRightValues(e, e);
      else
        piece.SetUpperLowerValues(e, other);
      break;
    case EndKind::None:
      break;
  }
}

}  // namespace tessalo::domino
