// The board: side choice, offsets, centring and folding.
#include "domino/board/history_controller.hpp"

#include <algorithm>
#include <sstream>

#include "platform/core/log.hpp"

namespace tessalo::domino {

namespace {

using Direction = DominoController::Direction;

// Keeps the board as two lists of pieces, the line from left to right and the arm from top to
// bottom, and works out where each piece lies. Add picks a side with ChooseSide, updates the
// centring shift, stores the piece with its unfolded position and rotation, and has layOut place
// everything again and fold what passes the bounds. Positions and rotations run parallel to their
// piece list, so an index must mean the same piece in all three. The spinner is the one piece in
// both lists. ScratchCopy and TwinOf let a play be tried without touching the live board.
bool isOneOf(const std::vector<DominoRef>& list, const DominoController* piece) {
  return !list.empty() && (list.front().get() == piece || list.back().get() == piece);
}

std::ptrdiff_t indexOf(const std::vector<DominoRef>& list, const DominoController* piece) {
  const auto it =
      std::find_if(list.begin(), list.end(), [piece](const DominoRef& d) { return d.get() == piece; });
  return it == list.end() ? -1 : it - list.begin();
}

}  // namespace

HistoryController::HistoryController(float scale, float startX, float startY)
    : dominoScale(scale), startPositionX(startX), startPositionY(startY) {}

// The member copy at first shares its pieces with the live board, so each one is replaced by a
// clone. Pieces are matched by index against this object, which still holds the live ones.
HistoryController HistoryController::ScratchCopy() const {
  HistoryController copy(*this);
  auto twin = [&](const DominoRef& live) -> DominoRef {
    if (!live) return nullptr;
    for (std::size_t i = 0; i < horizontalDominoes.size(); ++i)
      if (horizontalDominoes[i] == live) return copy.horizontalDominoes[i];
    for (std::size_t i = 0; i < verticalDominoes.size(); ++i)
      if (verticalDominoes[i] == live) return copy.verticalDominoes[i];
    return live->Clone();
  };
  for (DominoRef& piece : copy.horizontalDominoes) piece = piece->Clone();
  for (std::size_t i = 0; i < copy.verticalDominoes.size(); ++i) {
    // The spinner must stay one object in the copy too. A second clone would not equal the copy's
    // spinner, and pieces() would list it twice.
    const std::ptrdiff_t onLine = indexOf(horizontalDominoes, verticalDominoes[i].get());
    copy.verticalDominoes[i] = onLine >= 0 ? copy.horizontalDominoes[static_cast<std::size_t>(onLine)]
                                           : verticalDominoes[i]->Clone();
  }
  copy.spinner = twin(spinner);
  copy.center = twin(center);
  return copy;
}

// Matches by index, so it holds only while both boards have the same pieces in the same order.
// Once a piece is added at the front of the copy, the indexes no longer line up.
DominoRef HistoryController::TwinOf(const HistoryController& original, const DominoController* live) const {
  const std::ptrdiff_t h = indexOf(original.horizontalDominoes, live);
  if (h >= 0 && static_cast<std::size_t>(h) < horizontalDominoes.size())
    return horizontalDominoes[static_cast<std::size_t>(h)];
  const std::ptrdiff_t v = indexOf(original.verticalDominoes, live);
  if (v >= 0 && static_cast<std::size_t>(v) < verticalDominoes.size())
    return verticalDominoes[static_cast<std::size_t>(v)];
  return nullptr;
}

bool HistoryController::contains(const DominoController* piece) const {
  return indexOf(horizontalDominoes, piece) >= 0 || indexOf(verticalDominoes, piece) >= 0;
}

// The spinner is counted in both lists, so one is taken off: 5 on the line and 3 on the arm make 7
// pieces.
int HistoryController::pieceCount() const {
  const int n = static_cast<int>(horizontalDominoes.size() + verticalDominoes.size());
  return spinner ? n - 1 : n;
}

std::vector<DominoRef> HistoryController::pieces() const {
  std::vector<DominoRef> all = horizontalDominoes;
  for (const DominoRef& piece : verticalDominoes)
    if (piece != spinner) all.push_back(piece);
  return all;
}

// Reads the numbers as the played piece now lies, so it must be turned first. Only the first and
// last piece of a list count as ends, and the line is tried first, so a spinner at an end of the
// line is treated as a line end and not as an arm end. NA means that nothing matches.
HistoryController::PutPosition HistoryController::ChooseSide(const DominoController& played,
                                                             const DominoController* end) const {
  PutPosition side = PutPosition::NA;
  if (end == nullptr) return side;
  const bool playedH = played.direction == Direction::Horizontal;
  const bool endH = end->direction == Direction::Horizontal;
  if (isOneOf(horizontalDominoes, end)) {
    // Each test overwrites the one before, so when both sides match the right one wins.
    if (playedH && endH) {
      // Played 3|5 against an end 5|3 passes both tests, 5 to 5 on the left and 3 to 3 on the
      // right, and so goes right.
      if (played.rightValue == end->leftValue) side = PutPosition::Left;
      if (played.leftValue == end->rightValue) side = PutPosition::Right;
    } else if (playedH && !endH) {
      if (played.rightValue == end->upperValue) side = PutPosition::Left;
      if (end->upperValue == played.leftValue) side = PutPosition::Right;
    } else if (!playedH && endH) {
      if (played.upperValue == end->leftValue) side = PutPosition::Left;
      if (played.upperValue == end->rightValue) side = PutPosition::Right;
    }
  } else if (isOneOf(verticalDominoes, end)) {
    if (!playedH && !endH) {
      if (played.lowerValue == end->upperValue) side = PutPosition::Up;
      if (played.upperValue == end->lowerValue) side = PutPosition::Down;
    } else if (playedH && !endH) {
      // A piece lying across the arm is tested by its left number alone.
      if (played.leftValue == end->upperValue) side = PutPosition::Up;
      if (played.leftValue == end->lowerValue) side = PutPosition::Down;
    } else if (!playedH && endH) {
      if (played.lowerValue == end->leftValue) side = PutPosition::Up;
      if (end->leftValue == played.upperValue) side = PutPosition::Down;
    }
  }
  return side;
}

bool HistoryController::Accepts(const DominoController* played, const DominoController* end) const {
  if (played == nullptr || contains(played)) return false;
  if (end == nullptr) return horizontalDominoes.empty();
  return ChooseSide(*played, end) != PutPosition::NA;
}

// Gives the place before any folding. It also writes that place and the scale into the piece,
// although the board itself is unchanged.
core::Vector3 HistoryController::OriginalPosition(DominoController& piece) const {
  const core::Vector3 p{startPositionX + piece.offsetHorizontal + generalHorizontalOffset,
                        startPositionY + piece.offsetVertical + generalVerticalOffset, 0.0f};
  piece.position = p;
  piece.scale = dominoScale;
  return p;
}

void HistoryController::countPositionNumber(PutPosition side) {
  switch (side) {
    case PutPosition::Left:
      ++numberLeft;
      break;
    case PutPosition::Right:
      ++numberRight;
      break;
    case PutPosition::Up:
      ++numberUp;
      break;
    case PutPosition::Down:
      ++numberDown;
      break;
    case PutPosition::NA:
      break;
  }
}

// Shifts the line by half a step for each play that one side has more than the other, which keeps
// it centred. With 3 plays on the left and 1 on the right the shift is step * 2 * 0.5, one step to
// the right. The counts must already include the new piece.
void HistoryController::setGeneralOffset() {
  const float step = (interval + Constants::dominoHeight) * dominoScale;
  generalHorizontalOffset = step * static_cast<float>(numberLeft - numberRight) * 0.5f;
  if (isSpinnerOffset) {
    generalHorizontalOffset = fixOffset;
    return;
  }
  if (!isSpinnerPlaced) return;
  // Once the spinner stands the line stops re-centring: the shift is worked out once more, with
  // the spinner's distance from the first piece, and kept for the hand.
  const auto a = static_cast<float>(indexOf(horizontalDominoes, center.get()));
  const auto b = static_cast<float>(indexOf(horizontalDominoes, spinner.get()));
  // Take a lying first piece, the spinner to its right and one more play to the right: the shift
  // is -1 step, the spinner is 1 place after the first piece, and x becomes -1.5 steps.
  const float x = generalHorizontalOffset + (b - a) * (-0.5f) * step;
  generalHorizontalOffset = fixOffset = x;
  isSpinnerOffset = true;
}

// Finds the corner pieces where folding starts. Each scan begins at the opposite end, so it stops
// at the innermost piece past the bound; pieces standing across their list are passed over and
// cannot be corners. A side that stays within its bound leaves its corner unset.
void HistoryController::findBoundaryPosition() {
  for (std::size_t i = 0; i < horizontalDominoes.size(); ++i) {
    if (horizontalPositions[i].x > rightBound && horizontalDominoes[i]->direction != Direction::Vertical) {
      rightMost = horizontalPositions[i];
      break;
    }
  }
  for (std::size_t i = horizontalDominoes.size(); i-- > 0;) {
    if (horizontalPositions[i].x < leftBound && horizontalDominoes[i]->direction != Direction::Vertical) {
      leftMost = horizontalPositions[i];
      break;
    }
  }
  for (std::size_t i = 0; i < verticalDominoes.size(); ++i) {
    if (verticalPositions[i].y < lowerBound && verticalDominoes[i]->direction == Direction::Vertical) {
      downMost = verticalPositions[i];
      break;
    }
  }
  for (std::size_t i = verticalDominoes.size(); i-- > 0;) {
    if (verticalPositions[i].y > upperBound && verticalDominoes[i]->direction == Direction::Vertical) {
      upMost = verticalPositions[i];
      break;
    }
  }
}

void HistoryController::SetRotateDomino(DominoController& piece, core::Vector3 pivot) const {
  // A quarter turn clockwise about the pivot.
  const float dx = piece.position.x - pivot.x;
  const float dy = piece.position.y - pivot.y;
  // With the pivot at (0, 0), a piece at (2, 0) goes to (0, -2), so the right end folds downwards.
  // In the same way the left end folds up, the top to the right and the bottom to the left.
  piece.position = {pivot.x + dy, pivot.y - dx, 0.0f};
  piece.angle -= 90.0f;
  if (core::Log::minLevel() == core::LogLevel::Debug) {
    std::ostringstream a, b, c;
    a << "rotate pos: " << pivot.x << " " << pivot.y;
    b << piece.leftValue << " " << piece.rightValue;
    c << "after rotate: " << piece.position.x << " " << piece.position.y;
    core::Log::debug(a.str());
    core::Log::debug(b.str());
    core::Log::debug(c.str());
  }
}

void HistoryController::resetBoundaryPosition() {
  // findBoundaryPosition writes only the corners it finds, so an old one kept here would still
  // fold the next layout.
  leftMost = rightMost = upMost = downMost = std::nullopt;
}

// Works out all places afresh, because a new shift moves every piece. The position lists keep the
// unfolded places, and the fold tests read those, as a turn overwrites piece.position.
void HistoryController::layOut() {
  for (std::size_t i = 0; i < horizontalDominoes.size(); ++i)
    horizontalPositions[i] = OriginalPosition(*horizontalDominoes[i]);
  for (std::size_t i = 0; i < verticalDominoes.size(); ++i)
    verticalPositions[i] = OriginalPosition(*verticalDominoes[i]);
  findBoundaryPosition();
  const float half = dominoScale * 0.27f;
  for (std::size_t i = 0; i < horizontalDominoes.size(); ++i) {
    DominoController& piece = *horizontalDominoes[i];
    const core::Vector3 stored = horizontalPositions[i];
    piece.position = stored;
    // The angle goes back to the stored one first, since SetRotateDomino subtracts 90 from it and
    // repeated layouts would otherwise keep turning the piece.
    piece.angle = horizontalRotations[i];
    // The test is strict, so the corner piece itself stays in line and only the pieces beyond it
    // turn.
    if (leftMost && stored.x < leftMost->x) SetRotateDomino(piece, {leftMost->x - half, leftMost->y, 0.0f});
    if (rightMost && stored.x > rightMost->x)
      SetRotateDomino(piece, {rightMost->x + half, rightMost->y, 0.0f});
  }
  for (std::size_t i = 0; i < verticalDominoes.size(); ++i) {
    DominoController& piece = *verticalDominoes[i];
    const core::Vector3 stored = verticalPositions[i];
    piece.position = stored;
    piece.angle = verticalRotations[i];
    if (upMost && stored.y > upMost->y) SetRotateDomino(piece, {upMost->x, upMost->y + half, 0.0f});
    if (downMost && stored.y < downMost->y) SetRotateDomino(piece, {downMost->x, downMost->y - half, 0.0f});
  }
  resetBoundaryPosition();
}

std::optional<std::string> HistoryController::Add(const DominoRef& playedDomino,
                                                  const DominoController* historyDomino) {
  // Stays NA for a refused play and for the first piece, which has no side.
  putPosition = PutPosition::NA;
  if (!playedDomino) return std::string("playedDomino: no piece to play");
  // The same piece twice would stand in two places at once; nothing on the board moves for it.
  if (contains(playedDomino.get()))
    return std::string("historyDomino: No valid historyDomino (the piece is already on the board)");
  DominoController& played = *playedDomino;

  if (historyDomino == nullptr) {
    if (!empty()) return std::string("historyDomino: No valid historyDomino (the board is not empty)");
    played.isObservableByAll = true;
    // The first piece is the origin of the offsets and the mark from which setGeneralOffset
    // measures the spinner.
    center = playedDomino;
    played.offsetHorizontal = played.offsetVertical = 0.0f;
    const core::Vector3 p = OriginalPosition(played);
    // A standing first piece is the spinner at once and starts both lists. A lying one leaves the
    // arm empty until a standing piece joins the line.
    if (played.direction == Direction::Vertical) {
      spinner = playedDomino;
      isSpinnerPlaced = true;
      horizontalDominoes.push_back(playedDomino);
      verticalDominoes.push_back(playedDomino);
      horizontalPositions.push_back(p);
      verticalPositions.push_back(p);
      horizontalRotations.push_back(played.angle);
      verticalRotations.push_back(played.angle);
    } else {
      horizontalDominoes.push_back(playedDomino);
      horizontalPositions.push_back(p);
      horizontalRotations.push_back(played.angle);
    }
    return std::nullopt;
  }

  // The side is found before anything changes, so a play the board refuses leaves no trace.
  const PutPosition side = ChooseSide(played, historyDomino);
  if (side == PutPosition::NA) return std::string("historyDomino: No valid historyDomino");
  putPosition = side;
  played.isObservableByAll = true;
  // The count comes before the shift, and the shift before OriginalPosition, as each uses the
  // result of the one before.
  countPositionNumber(side);
  setGeneralOffset();

  const DominoController& end = *historyDomino;
  const bool sameDirection = played.direction == end.direction;
  const float s = dominoScale * (interval + Constants::dominoHeight);
  // The gap scales with the pieces along the line but not along the arm: at scale 0.5, interval
  // 0.2 and height 2, s is 1.1 and a is 1.2. Pieces at right angles are spaced by half a height
  // plus half a width.
  const float a = interval + dominoScale * Constants::dominoHeight;
  const float c = interval + dominoScale * 0.5f * (Constants::dominoHeight + Constants::dominoWidth);
  const float alongLine = sameDirection ? s : c;
  const float alongArm = sameDirection ? a : c;

  if (side == PutPosition::Left || side == PutPosition::Right) {
    const bool left = side == PutPosition::Left;
    played.offsetHorizontal = end.offsetHorizontal + (left ? -alongLine : alongLine);
    played.offsetVertical = end.offsetVertical;
    const std::size_t index = left ? 0 : horizontalDominoes.size();
    horizontalDominoes.insert(horizontalDominoes.begin() + static_cast<std::ptrdiff_t>(index), playedDomino);
    // Only the first standing piece becomes the spinner. The flag is set after setGeneralOffset
    // has run for this play, so the shift is fixed at the next one.
    if (played.direction == Direction::Vertical && !spinner) {
      spinner = playedDomino;
      verticalDominoes.push_back(playedDomino);
      verticalPositions.push_back(OriginalPosition(played));
      verticalRotations.push_back(played.angle);
      isSpinnerPlaced = true;
    }
    horizontalPositions.insert(horizontalPositions.begin() + static_cast<std::ptrdiff_t>(index),
                               OriginalPosition(played));
    horizontalRotations.insert(horizontalRotations.begin() + static_cast<std::ptrdiff_t>(index),
                               played.angle);
  } else {
    const bool up = side == PutPosition::Up;
    played.offsetVertical = end.offsetVertical + (up ? alongArm : -alongArm);
    played.offsetHorizontal = end.offsetHorizontal;
    // A new top piece goes to the front, which keeps the arm in the order that
    // findBoundaryPosition scans.
    const std::size_t index = up ? 0 : verticalDominoes.size();
    verticalDominoes.insert(verticalDominoes.begin() + static_cast<std::ptrdiff_t>(index), playedDomino);
    verticalPositions.insert(verticalPositions.begin() + static_cast<std::ptrdiff_t>(index),
                             OriginalPosition(played));
    verticalRotations.insert(verticalRotations.begin() + static_cast<std::ptrdiff_t>(index), played.angle);
  }
  layOut();
  return std::nullopt;
}

// Drops the board's references but does not reset the pieces, which keep their offsets, angles and
// positions. Clearing isSpinnerOffset lets the next hand centre its line again.
void HistoryController::ResetHand() {
  spinner.reset();
  center.reset();
  horizontalDominoes.clear();
  verticalDominoes.clear();
  horizontalPositions.clear();
  verticalPositions.clear();
  horizontalRotations.clear();
  verticalRotations.clear();
  isSpinnerPlaced = false;
  putPosition = PutPosition::NA;
  generalHorizontalOffset = generalVerticalOffset = 0.0f;
  numberLeft = numberRight = numberUp = numberDown = 0;
  resetBoundaryPosition();
  fixOffset = 0.0f;
  isSpinnerOffset = false;
}

}  // namespace tessalo::domino
