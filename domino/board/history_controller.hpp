// The board: the line of play and the vertical arm that crosses it at the spinner, where a played
// piece goes, and where every piece lies (centred, folded at the table's bounds). A board is a plain
// value: the computer players weigh a play on a scratch copy.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "domino/pieces/domino_controller.hpp"

namespace tessalo::domino {

class HistoryController final {
 public:
  enum class PutPosition { Left = 0, Right = 1, Up = 2, Down = 3, NA = 4 };

  HistoryController() = default;
  HistoryController(float scale, float startX, float startY);

  // A deep copy: new pieces in the same places, the spinner and the centre among them; for weighing
  // a play without touching this board.
  HistoryController ScratchCopy() const;
  // The copy's piece that stands where `live` stands on `original` (same list, same index).
  DominoRef TwinOf(const HistoryController& original, const DominoController* live) const;

  // The side `playedDomino`, as it lies, would take against the end piece `historyDomino`; NA when
  // it fits none (or the end is no end of the board).
  PutPosition ChooseSide(const DominoController& playedDomino, const DominoController* historyDomino) const;
  // Whether Add would take the play; nothing changes.
  bool Accepts(const DominoController* playedDomino, const DominoController* historyDomino) const;
  // Plays `playedDomino` against the end `historyDomino` (null: the board is empty and this is the
  // first piece) and lays the board out again. A play the board cannot take changes nothing and
  // comes back as the error text; the caller logs it.
  std::optional<std::string> Add(const DominoRef& playedDomino, const DominoController* historyDomino);
  // Empties the board; its pieces are dropped (the spinner, in both lists, once).
  void ResetHand();

  bool empty() const { return horizontalDominoes.empty() && verticalDominoes.empty(); }
  bool contains(const DominoController* piece) const;
  // Pieces on the board, the spinner once.
  int pieceCount() const;
  // Every piece once, line then arm.
  std::vector<DominoRef> pieces() const;

  float interval = 0.08f;
  float dominoScale = 1.5f;
  float startPositionX = 0.0f;
  float startPositionY = 0.0f;
  DominoRef spinner;
  std::vector<DominoRef> horizontalDominoes;  // left end first
  std::vector<DominoRef> verticalDominoes;    // top end first; holds the spinner
  bool isSpinnerPlaced = false;
  DominoRef center;
  PutPosition putPosition = PutPosition::NA;
  int numberLeft = 0;
  int numberRight = 0;
  int numberUp = 0;
  int numberDown = 0;
  float generalHorizontalOffset = 0.0f;
  float generalVerticalOffset = 0.0f;
  float upperBound = 3.0f;
  float lowerBound = -3.0f;
  float leftBound = -10.0f;
  float rightBound = 10.0f;
  // Fold markers, set only during one Add.
  std::optional<core::Vector3> leftMost, rightMost, upMost, downMost;
  std::vector<core::Vector3> horizontalPositions, verticalPositions;  // unfolded, index for index
  std::vector<float> horizontalRotations, verticalRotations;          // turns when placed, degrees
  bool isSpinnerOffset = false;
  float fixOffset = 0.0f;

 private:
  core::Vector3 OriginalPosition(DominoController& piece) const;
  void countPositionNumber(PutPosition side);
  void setGeneralOffset();
  void findBoundaryPosition();
  void SetRotateDomino(DominoController& piece, core::Vector3 pivot) const;
  void resetBoundaryPosition();
  void layOut();
};

}  // namespace tessalo::domino
