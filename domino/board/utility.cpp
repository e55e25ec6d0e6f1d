// Readings of a board.
#include "domino/board/utility.hpp"

#include "domino/board/history_controller.hpp"

namespace tessalo::domino::Utility {

namespace {

using Direction = DominoController::Direction;

// Reads numbers off a board that is already laid out and changes nothing. Each reading depends on
// how a piece lies: a vertical one is read by its upper and lower values, a horizontal one by left
// and right. Ends are the front and back of the two lists, so the readings hold only while those
// lists keep their order. The open-end sum is what the match scores from.
bool vertical(const DominoController& d) {
  return d.direction == Direction::Vertical;
}

}  // namespace

int GetSumOfHistoryDominoes(const std::vector<DominoRef>& line, const std::vector<DominoRef>& arm,
                            const DominoController* spinner) {
  if (line.empty()) return 0;
  // One piece is both ends at once. Going on would count a lone upright 5-5 twice and give 20
  // instead of 10.
  if (line.size() == 1) {
    const DominoController& only = *line.front();
    return vertical(only) ? only.upperValue + only.lowerValue : only.leftValue + only.rightValue;
  }
  const DominoController& first = *line.front();
  const DominoController& last = *line.back();
  // A double across an end of the line shows both halves.
  int sum = vertical(first) ? first.upperValue + first.lowerValue : first.leftValue;
  sum += vertical(last) ? last.upperValue + last.lowerValue : last.rightValue;
  // The arm holds the spinner itself, so a size of 1 means nothing has been played on it. The
  // spinner as an arm end adds nothing: line ends 3 and 4 with one piece above showing 2 give 9.
  if (arm.size() >= 2) {
    const DominoController& top = *arm.front();
    const DominoController& bottom = *arm.back();
    if (&top != spinner) sum += vertical(top) ? top.upperValue : top.leftValue + top.rightValue;
    if (&bottom != spinner)
      sum += vertical(bottom) ? bottom.lowerValue : bottom.leftValue + bottom.rightValue;
  }
  return sum;
}

int GetSumOfHistoryDominoes(const HistoryController& history) {
  return GetSumOfHistoryDominoes(history.horizontalDominoes, history.verticalDominoes, history.spinner.get());
}

int GetOutsideNumber(const DominoController& domino, PositionInHistory position) {
  switch (position) {
    case PositionInHistory::Left:
      return vertical(domino) ? domino.upperValue : domino.leftValue;
    case PositionInHistory::Right:
      return vertical(domino) ? domino.upperValue : domino.rightValue;
    case PositionInHistory::Upper:
      return vertical(domino) ? domino.upperValue : domino.leftValue;
    case PositionInHistory::Lower:
      return vertical(domino) ? domino.lowerValue : domino.leftValue;
  }
  return -1;
}

int GetNextOutsideNumber(const DominoController& chosenDomino, const DominoController& chosenPlace,
                         PositionInHistory position) {
  switch (position) {
    case PositionInHistory::Left:
    case PositionInHistory::Right:
    case PositionInHistory::Upper:
    case PositionInHistory::Lower: {
      // Only the upper half is tested, so the caller must know that the piece fits. On an end
      // showing 4, both 4-6 and 6-4 give 6.
      const int e = GetOutsideNumber(chosenPlace, position);
      return e == chosenDomino.upperValue ? chosenDomino.lowerValue : chosenDomino.upperValue;
    }
  }
  return -1;
}

DominoRef GetLeftDomino(const HistoryController& h) {
  return h.horizontalDominoes.empty() ? nullptr : h.horizontalDominoes.front();
}
DominoRef GetRightDomino(const HistoryController& h) {
  return h.horizontalDominoes.empty() ? nullptr : h.horizontalDominoes.back();
}
DominoRef GetUpperDomino(const HistoryController& h) {
  return h.verticalDominoes.empty() ? nullptr : h.verticalDominoes.front();
}
DominoRef GetLowerDomino(const HistoryController& h) {
  return h.verticalDominoes.empty() ? nullptr : h.verticalDominoes.back();
}

}  // namespace tessalo::domino::Utility
