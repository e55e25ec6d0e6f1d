/*
 * Checks the domino board: which side a piece goes to, how far each step reaches, what the open
 * ends add up to, and how a long line or arm folds at its bound. Each play passes through Add,
 * which picks the side, extends the line or the spinner's arm, and lays out the pieces again. The
 * horizontal and vertical position lists keep the unfolded layout, while each piece carries the
 * place where it ends up after folding. The arm opens only once both sides of the spinner on the
 * line are covered, so many tests play left and right first. The last tests cover refused plays,
 * the reset and scratch copies.
 */
#include <gtest/gtest.h>

#include <optional>

#include "board_fixtures.hpp"
#include "domino/board/utility.hpp"

namespace tessalo::domino {
namespace {

using testing::H;
using testing::play;
using testing::V;
using Put = HistoryController::PutPosition;

// In the first row (6|3) turns its 3 to the left 3 of (3|5), so it goes left. A piece whose
// numbers meet neither open side gives NA.
TEST(BoardSide, IsChosenByMatchingNumbersLineBeforeArm) {
  struct Case {
    const char* what;
    DominoRef end;
    DominoRef played;
    Put side;
  };
  const Case cases[] = {
      {"H on H, left", H(3, 5), H(6, 3), Put::Left},
      {"H on H, right", H(3, 5), H(5, 6), Put::Right},
      {"H on H, no match", H(3, 5), H(6, 6), Put::NA},
      {"H on a spinner, left", V(4, 4), H(6, 4), Put::Left},
      {"H on a spinner, right", V(4, 4), H(4, 6), Put::Right},
      {"double across H, left", H(3, 5), V(3, 3), Put::Left},
      {"double across H, right", H(3, 5), V(5, 5), Put::Right},
      {"both sides match: right wins", H(3, 3), H(3, 3), Put::Right},
  };
  for (const Case& c : cases) {
    HistoryController board;
    // A new board for each row, so the end piece stands alone with both its sides open.
    play(board, c.end, nullptr);
    EXPECT_EQ(board.ChooseSide(*c.played, c.end.get()), c.side) << c.what;
  }
}

TEST(BoardSide, OnTheArmUpAndDownFollowTheArmEnds) {
  // Spinner (4,4) with pieces both sides along the line, so its top and bottom are open.
  HistoryController board;
  const DominoRef spinner = V(4, 4);
  play(board, spinner, nullptr);
  play(board, H(2, 4), spinner);
  play(board, H(4, 1), spinner);
  // The lower 4 of (6,4) meets the spinner's top, and the upper 4 of (4,6) meets its bottom.
  // ChooseSide only answers; nothing is placed.
  EXPECT_EQ(board.ChooseSide(*V(6, 4), spinner.get()), Put::Up);
  EXPECT_EQ(board.ChooseSide(*V(4, 6), spinner.get()), Put::Down);
  const DominoRef top = V(6, 4);
  play(board, top, spinner);
  // The vertical list runs from top to bottom, so its front is the upper end of the arm.
  EXPECT_EQ(board.verticalDominoes.front(), top);
  // A double across the arm, then an upright piece against the crosswise double.
  const DominoRef crosswise = H(6, 6);
  EXPECT_EQ(board.ChooseSide(*crosswise, top.get()), Put::Up);
  play(board, crosswise, top);
  // The lower 6 of (2,6) meets the crosswise double, which now stands at the top; (2,3) has no 6
  // to offer.
  EXPECT_EQ(board.ChooseSide(*V(2, 6), crosswise.get()), Put::Up);
  EXPECT_EQ(board.ChooseSide(*V(2, 3), crosswise.get()), Put::NA);
}

TEST(Board, AFirstDoubleIsTheSpinnerInBothListsAndScoresBothHalves) {
  HistoryController board;
  const DominoRef d = V(5, 5);
  play(board, d, nullptr);
  EXPECT_EQ(board.spinner, d);
  EXPECT_TRUE(board.isSpinnerPlaced);
  ASSERT_EQ(board.horizontalDominoes.size(), 1u);
  ASSERT_EQ(board.verticalDominoes.size(), 1u);
  EXPECT_EQ(board.center, d);
  // The lone double is both ends of the line at once, yet its two halves are counted once: 5 + 5.
  EXPECT_EQ(Utility::GetSumOfHistoryDominoes(board), 10);
  // Standing in both lists, the spinner must still count as one piece.
  EXPECT_EQ(board.pieceCount(), 1);
}

TEST(Board, PlaysOnALoneSpinnerGoToTheLineUntilBothItsSidesAreCovered) {
  HistoryController board;
  const DominoRef spinner = V(4, 4);
  play(board, spinner, nullptr);
  const DominoRef left = H(6, 4);
  play(board, left, spinner);
  EXPECT_EQ(board.putPosition, Put::Left);
  EXPECT_EQ(board.verticalDominoes.size(), 1u) << "the arm is still closed";
  // Still a line end (its right side): a matching upright piece goes nowhere on the arm yet.
  EXPECT_EQ(board.ChooseSide(*V(6, 4), spinner.get()), Put::NA);
  play(board, H(4, 2), spinner);
  EXPECT_EQ(board.putPosition, Put::Right);
  play(board, V(3, 4), spinner);
  EXPECT_EQ(board.putPosition, Put::Up);
  EXPECT_EQ(board.verticalDominoes.size(), 2u);
}

TEST(Board, ADoubleOnTheLineWithNoSpinnerBecomesItAndALaterDoubleOnlyLiesAcross) {
  HistoryController board;
  const DominoRef first = H(3, 5);
  play(board, first, nullptr);
  EXPECT_FALSE(board.spinner);
  const DominoRef five = V(5, 5);
  // (3|5) is no double and left the spinner open, so this first double takes the role and also
  // enters the vertical list.
  play(board, five, first);
  EXPECT_EQ(board.spinner, five);
  EXPECT_EQ(board.verticalDominoes.size(), 1u);
  const DominoRef three = V(3, 3);
  // Placed at the left end, it joins the horizontal list only, because the spinner is already
  // taken.
  play(board, three, first);
  EXPECT_EQ(board.spinner, five);
  EXPECT_EQ(board.verticalDominoes.size(), 1u);
  EXPECT_EQ(board.horizontalDominoes.front(), three);
}

TEST(Board, StepsAlongTheLineAcrossAndUpTheArm) {
  // With scale 1.5: along the line 1.5 x (0.08 + 1.08) = 1.74; up the arm 0.08 + 1.5 x 1.08 = 1.70
  // (the gap is not scaled there); across 0.08 + 1.5 x 0.81 = 1.295.
  HistoryController board(1.5f, 0.0f, 0.0f);
  const DominoRef first = H(3, 5);
  play(board, first, nullptr);
  const DominoRef right = H(5, 6);
  play(board, right, first);
  // The first piece has offset 0, so this offset is one full step along the line.
  EXPECT_NEAR(right->offsetHorizontal, 1.74f, 1e-4f);
  const DominoRef spinner = V(6, 6);
  play(board, spinner, right);
  EXPECT_NEAR(spinner->offsetHorizontal - right->offsetHorizontal, 1.295f, 1e-4f);
  // Covers the spinner's second side; without it the arm would stay closed and the next piece
  // would be refused.
  play(board, H(6, 1), spinner);
  const DominoRef up = V(2, 6);
  play(board, up, spinner);
  EXPECT_NEAR(up->offsetVertical, 1.70f, 1e-4f) << "the spinner stands along the arm";
  const DominoRef upper = V(4, 2);
  play(board, upper, up);
  EXPECT_NEAR(upper->offsetVertical - up->offsetVertical, 1.70f, 1e-4f);
  const DominoRef across = H(4, 4);
  play(board, across, upper);
  EXPECT_NEAR(across->offsetVertical - upper->offsetVertical, 1.295f, 1e-4f);
  const DominoRef left = H(1, 3);
  play(board, left, first);
  // Steps to the left are the same length with a negative sign.
  EXPECT_NEAR(left->offsetHorizontal, -1.74f, 1e-4f);
}

TEST(Board, TheOpenEndSumCountsLineEndsAndArmEndsButNeverTheSpinnerAsAnArmEnd) {
  HistoryController board;
  const DominoRef spinner = V(4, 4);
  play(board, spinner, nullptr);
  play(board, H(2, 4), spinner);
  play(board, H(4, 1), spinner);
  // Left 2 plus right 1. The spinner is also the only piece on the arm, but it adds nothing there.
  EXPECT_EQ(Utility::GetSumOfHistoryDominoes(board), 3);
  play(board, V(6, 4), spinner);
  // The top piece adds its outer 6: 3 + 6 = 9. The bottom end still belongs to the spinner and
  // adds nothing.
  EXPECT_EQ(Utility::GetSumOfHistoryDominoes(board), 9);
  const DominoRef bottom = V(4, 5);
  play(board, bottom, spinner);
  EXPECT_EQ(Utility::GetSumOfHistoryDominoes(board), 14);
  play(board, H(5, 5), bottom);
  // The double covers the 5 and counts 10 in its place: 14 - 5 + 10 = 19.
  EXPECT_EQ(Utility::GetSumOfHistoryDominoes(board), 19)
      << "a crosswise double at the arm's end counts both halves";

  HistoryController line;
  const DominoRef only = H(2, 3);
  play(line, only, nullptr);
  // A single lying piece is both ends of the line, so both of its numbers are open: 2 + 3.
  EXPECT_EQ(Utility::GetSumOfHistoryDominoes(line), 5);
  play(line, V(3, 3), only);
  EXPECT_EQ(Utility::GetSumOfHistoryDominoes(line), 2 + 6)
      << "a double across the line's end counts both halves";
  EXPECT_EQ(Utility::GetSumOfHistoryDominoes(HistoryController{}), 0) << "an empty board sums to 0";
}

TEST(Board, OutsideNumbersByPosition) {
  const DominoRef h = H(2, 5);
  const DominoRef v = V(6, 1);
  struct Case {
    const DominoRef& d;
    PositionInHistory at;
    int number;
  };
  // Two unequal pieces show which half is read. A lying piece gives its left number for the upper
  // and lower positions, and an upright one gives its upper number for left and right; for
  // doubles, which lie crosswise there, both halves are the same.
  const Case cases[] = {{h, PositionInHistory::Left, 2},  {h, PositionInHistory::Right, 5},
                        {h, PositionInHistory::Upper, 2}, {h, PositionInHistory::Lower, 2},
                        {v, PositionInHistory::Left, 6},  {v, PositionInHistory::Right, 6},
                        {v, PositionInHistory::Upper, 6}, {v, PositionInHistory::Lower, 1}};
  for (const Case& c : cases) EXPECT_EQ(Utility::GetOutsideNumber(*c.d, c.at), c.number);
  EXPECT_EQ(Utility::GetOutsideNumber(*h, static_cast<PositionInHistory>(7)), -1);
  const DominoRef hand = V(2, 4);
  // The 2 of (2,4) joins the open 2, which leaves the 4 outside. On the right, the 5 of (4,5)
  // joins the open 5 and again leaves a 4.
  EXPECT_EQ(Utility::GetNextOutsideNumber(*hand, *h, PositionInHistory::Left), 4);
  EXPECT_EQ(Utility::GetNextOutsideNumber(*V(4, 5), *h, PositionInHistory::Right), 4);
  EXPECT_EQ(Utility::GetNextOutsideNumber(*hand, *h, static_cast<PositionInHistory>(9)), -1);
}

TEST(Board, CentresTheLineUntilTheSpinnerStandsThenFreezesTheShift) {
  HistoryController board(1.5f, 0.0f, 0.0f);
  const DominoRef first = H(1, 2);
  play(board, first, nullptr);
  const DominoRef r1 = H(2, 3);
  play(board, r1, first);
  // The pieces sit at offsets 0 and 1.74, so the line is shifted back by half of 1.74.
  EXPECT_NEAR(board.generalHorizontalOffset, -0.87f, 1e-4f);
  EXPECT_NEAR(first->position.x + r1->position.x, 0.0f, 1e-4f) << "two pieces straddle the centre";
  const DominoRef spinner = V(3, 3);
  play(board, spinner, r1);
  const float atSpinner = board.generalHorizontalOffset;
  // Placing the spinner does not freeze the shift yet; the next play centres the line once more
  // and then fixes it.
  EXPECT_FALSE(board.isSpinnerOffset);
  play(board, H(3, 4), spinner);
  EXPECT_TRUE(board.isSpinnerOffset);
  const float frozen = board.fixOffset;
  EXPECT_NE(frozen, atSpinner);
  // One more piece on the right and one on the left would move the centre if the shift were still
  // free.
  play(board, H(4, 5), board.horizontalDominoes.back());
  play(board, H(0, 1), first);
  EXPECT_FLOAT_EQ(board.generalHorizontalOffset, frozen);
  // A new hand has to start centring again, so the frozen shift is cleared as well.
  board.ResetHand();
  EXPECT_FALSE(board.isSpinnerOffset);
  EXPECT_FLOAT_EQ(board.fixOffset, 0.0f);
}

// Plays `count` pieces onto the right end of a line; numbers repeat, which the board does not mind.
void growRight(HistoryController& board, int count) {
  for (int i = 0; i < count; ++i) {
    const DominoRef end = board.horizontalDominoes.back();
    // Numbers alternate between 1 and 2: an end open at 2 gets (2|1), and one open at 1 gets
    // (1|2).
    play(board, H(end->rightValue, end->rightValue == 1 ? 2 : 1), end);
  }
}

TEST(BoardFold, ALineRunningPastTheRightBoundTurnsDownAfterTheFirstPieceBeyondIt) {
  HistoryController board(1.5f, 0.0f, 0.0f);
  play(board, H(1, 2), nullptr);
  // Seventeen pieces make sixteen steps of 1.74, or 27.84 in all. Centred, the line reaches about
  // 13.9 to each side, well past the bound.
  growRight(board, 16);
  // The first lying piece beyond x = 10 keeps its place; the ones after it are turned a quarter
  // clockwise about its outer edge.
  std::size_t marker = board.horizontalDominoes.size();
  for (std::size_t i = 0; i < board.horizontalDominoes.size(); ++i) {
    if (board.horizontalPositions[i].x > 10.0f) {
      marker = i;
      break;
    }
  }
  ASSERT_LT(marker + 1, board.horizontalDominoes.size()) << "the line reaches past the bound";
  // The stored position is the unfolded one. The fold piece keeps it, so the stored and actual
  // places agree here and differ from the next piece on.
  const core::Vector3 m = board.horizontalPositions[marker];
  EXPECT_EQ(board.horizontalDominoes[marker]->position, m);
  EXPECT_FLOAT_EQ(board.horizontalDominoes[marker]->angle, board.horizontalRotations[marker]);
  const core::Vector3 pivot{m.x + 1.5f * 0.27f, m.y, 0.0f};
  for (std::size_t i = marker + 1; i < board.horizontalDominoes.size(); ++i) {
    const core::Vector3 stored = board.horizontalPositions[i];
    const DominoController& piece = *board.horizontalDominoes[i];
    // A quarter turn clockwise takes an offset (dx, dy) from the pivot to (dy, -dx). The next
    // piece lies 1.74 - 0.405 = 1.335 to the right of the pivot, so it ends up 1.335 below it.
    EXPECT_NEAR(piece.position.x, pivot.x + (stored.y - pivot.y), 1e-4f);
    EXPECT_NEAR(piece.position.y, pivot.y - (stored.x - pivot.x), 1e-4f);
    EXPECT_LT(piece.position.y, -1.0f) << "the folded run heads down the table";
    EXPECT_FLOAT_EQ(piece.angle, board.horizontalRotations[i] - 90.0f);
  }
  // Only the pieces just inside the bound are compared, because the far left of this centred line
  // runs past its own bound and folds too.
  for (std::size_t i = marker - 3; i < marker; ++i)
    EXPECT_EQ(board.horizontalDominoes[i]->position, board.horizontalPositions[i]);
  EXPECT_FALSE(board.rightMost.has_value()) << "the markers hold only during one play";
}

// Plays `count` pieces onto the left end: each takes the end's left number on its right and a third
// number of 1..3 outside, so that only the left side matches.
void growLeft(HistoryController& board, int count) {
  for (int i = 0; i < count; ++i) {
    const DominoRef end = board.horizontalDominoes.front();
    // Needs an end with two different numbers from 1 to 3. From (1|2) the third number is 6 - 1 -
    // 2 = 3, giving (3|1), and after that (2|3).
    play(board, H(6 - end->leftValue - end->rightValue, end->leftValue), end);
  }
}

// Plays `count` upright pieces up (or down) the arm; the outer number differs from both numbers of the
// end, so that only the chosen side matches.
void growArm(HistoryController& board, int count, bool up) {
  for (int i = 0; i < count; ++i) {
    const DominoRef end = up ? board.verticalDominoes.front() : board.verticalDominoes.back();
    int outer = 1;
    while (outer == end->upperValue || outer == end->lowerValue) ++outer;
    // The matching half faces the arm: below when growing up, above when growing down. Upward from
    // a (1,1) spinner this gives (2,1), then (3,2), then (1,3).
    play(board, up ? V(outer, end->upperValue) : V(end->lowerValue, outer), end);
  }
}

TEST(BoardFold, EachArmTurnsAQuarterClockwiseAtItsBound) {
  struct Case {
    const char* arm;
    // A unit step in the direction in which the folded run should leave the fold piece.
    float dx, dy;
  };  // where the last piece goes from the fold piece
  const Case cases[] = {{"left line folds up", 0, 1},
                        {"right line folds down", 0, -1},
                        {"top arm folds right", 1, 0},
                        {"bottom arm folds left", -1, 0}};
  for (const Case& c : cases) {
    HistoryController board(1.5f, 0.0f, 0.0f);
    const std::string arm = c.arm;
    if (arm.starts_with("left") || arm.starts_with("right")) {
      play(board, H(1, 2), nullptr);
      if (arm.starts_with("left"))
        growLeft(board, 16);
      else
        growRight(board, 16);
    } else {
      const DominoRef spinner = V(1, 1);
      play(board, spinner, nullptr);
      // Both sides of the spinner are covered first so that the arm is open for growArm.
      play(board, H(2, 1), spinner);
      play(board, H(1, 2), spinner);
      // Steps of 1.70 put the three pieces 1.70, 3.40 and 5.10 from the spinner. The second is the
      // first past the bound of 3, which leaves the third to be turned.
      growArm(board, 3, arm.starts_with("top"));
    }
    const bool line = arm.starts_with("left") || arm.starts_with("right");
    const auto& pieces = line ? board.horizontalDominoes : board.verticalDominoes;
    const auto& stored = line ? board.horizontalPositions : board.verticalPositions;
    // Left and top ends stand at the front of their lists, right and bottom ends at the back.
    const bool atFront = arm.starts_with("left") || arm.starts_with("top");
    const DominoController& last = atFront ? *pieces.front() : *pieces.back();
    const core::Vector3 unfolded = atFront ? stored.front() : stored.back();
    // The fold piece: the first one along the arm, from the centre out, past its bound.
    std::optional<std::size_t> fold;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      // Walks towards the arm being tested, so for a front end the index runs backwards. Starting
      // from the other side would find the outermost piece and not the one where the fold begins.
      const std::size_t i = atFront ? pieces.size() - 1 - k : k;
      const core::Vector3 p = stored[i];
      const bool past = arm.starts_with("left")    ? p.x < -10.0f
                        : arm.starts_with("right") ? p.x > 10.0f
                        : arm.starts_with("top")   ? p.y > 3.0f
                                                   : p.y < -3.0f;
      if (past) {
        fold = i;
        break;
      }
    }
    ASSERT_TRUE(fold.has_value()) << c.arm;
    const core::Vector3 marker = stored[*fold];
    // Fails first if nothing was folded, before the direction checks below.
    ASSERT_NE(last.position, unfolded) << c.arm << ": the last piece is turned";
    EXPECT_EQ(pieces[*fold]->position, marker) << c.arm << ": the fold piece stays";
    const core::Vector3 away = last.position - marker;
    // The product with the unit step measures how far the last piece lies in the expected
    // direction; a fold to the wrong side makes it negative.
    EXPECT_GT(away.x * c.dx + away.y * c.dy, 0.5f) << c.arm;
    // What remains is the sideways distance. It is not zero, because the turn is made about the
    // fold piece's outer edge, which lies 0.405 from its centre on the right-hand line.
    EXPECT_LT(std::abs(away.x * c.dy) + std::abs(away.y * c.dx), 0.5f)
        << c.arm << ": at a right angle to the arm";
  }
}

TEST(BoardFold, ACrosswiseDoubleBeyondTheBoundIsPassedOverAsTheFoldPiece) {
  HistoryController board(1.5f, 0.0f, 0.0f);
  const DominoRef spinner = V(1, 1);  // the spinner: later doubles only lie across
  play(board, spinner, nullptr);
  play(board, H(2, 1), spinner);
  play(board, H(1, 2), spinner);
  // The centring froze with the spinner; four more pieces end just short of x = 10.
  growRight(board, 4);
  ASSERT_LT(board.horizontalPositions.back().x, 10.0f);
  const DominoRef end = board.horizontalDominoes.back();
  const int open = end->rightValue;
  const DominoRef crosswise = V(open, open);
  // A crosswise step of 1.295 is enough to carry the double past the bound that the previous piece
  // stopped short of.
  play(board, crosswise, end);
  const DominoRef foldPiece = H(open, 3);
  play(board, foldPiece, crosswise);
  const DominoRef turned = H(3, 4);
  play(board, turned, foldPiece);
  const std::size_t n = board.horizontalDominoes.size();
  // The last three entries are the double, the fold piece and the turned piece, in that order.
  ASSERT_EQ(board.horizontalDominoes[n - 3], crosswise);
  ASSERT_GT(board.horizontalPositions[n - 3].x, 10.0f) << "the double lies past the bound";
  // Although it is the first piece past the bound, an upright double does not start the fold; if
  // it did, the lying piece after it would already be turned.
  EXPECT_EQ(crosswise->position, board.horizontalPositions[n - 3]) << "passed over, it stays";
  EXPECT_EQ(foldPiece->position, board.horizontalPositions[n - 2])
      << "the first lying piece past the bound stays";
  // One step of 1.74 less the 0.405 to the pivot edge puts it about 1.34 below the line.
  EXPECT_LT(turned->position.y, -0.5f) << "the piece after it turns down";
}

TEST(Board, ARefusedPlayChangesNothingAndTheSamePieceCannotBePlayedTwice) {
  HistoryController board;
  const DominoRef first = H(3, 5);
  play(board, first, nullptr);
  play(board, H(5, 6), first);
  const float offset = board.generalHorizontalOffset;
  // The line is open at 3 and 6, so a double zero fits nowhere.
  const DominoRef stranger = H(0, 0);
  // Cleared beforehand so that a refused play which turned the piece face up would show.
  stranger->isObservableByAll = false;
  const auto error = board.Add(stranger, first.get());
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("No valid historyDomino"), std::string::npos);
  EXPECT_EQ(board.horizontalDominoes.size(), 2u);
  // Still just the one piece beside the first, so the side counters were not advanced.
  EXPECT_EQ(board.numberLeft + board.numberRight, 1);
  EXPECT_FLOAT_EQ(board.generalHorizontalOffset, offset);
  EXPECT_FALSE(stranger->isObservableByAll) << "a refused piece is not turned face up";
  // The accepted play before this one went to the right, so the refusal has to overwrite that
  // side.
  EXPECT_EQ(board.putPosition, Put::NA);

  EXPECT_TRUE(board.Add(first, board.horizontalDominoes.back().get()).has_value()) << "already on the board";
  EXPECT_TRUE(board.Add(nullptr, first.get()).has_value());
  EXPECT_TRUE(board.Add(H(1, 3), nullptr).has_value()) << "no end given on a board that has pieces";
  EXPECT_EQ(board.horizontalDominoes.size(), 2u);
}

TEST(Board, ResetHandEmptiesEverythingAndDoesNothingOnAnEmptyBoard) {
  HistoryController board;
  // With nothing played yet, a reset must simply leave the board empty.
  board.ResetHand();
  EXPECT_TRUE(board.empty());
  const DominoRef spinner = V(2, 2);
  play(board, spinner, nullptr);
  play(board, H(1, 2), spinner);
  board.ResetHand();
  EXPECT_TRUE(board.empty());
  EXPECT_FALSE(board.spinner);
  EXPECT_FALSE(board.center);
  EXPECT_EQ(board.numberLeft, 0);
  EXPECT_TRUE(board.horizontalPositions.empty());
  // The board held the spinner in both lists and as spinner and centre. One remaining owner, the
  // variable here, means that each of those references was dropped.
  EXPECT_EQ(spinner.use_count(), 1) << "the board lets go of its pieces";
}

TEST(Board, APlayOnAScratchCopyLeavesTheLiveBoardUntouched) {
  HistoryController board(1.5f, 0.0f, 0.0f);
  const DominoRef spinner = V(4, 4);
  play(board, spinner, nullptr);
  play(board, H(2, 4), spinner);
  play(board, H(4, 1), spinner);
  const auto livePositions = board.horizontalPositions;
  // Copies the references and not the pieces, so the later comparison checks that the same objects
  // are still on the line in the same order.
  const auto livePieces = board.horizontalDominoes;
  const float liveOffset = board.generalHorizontalOffset;
  // Taken by value, because the live piece could be moved through its shared reference.
  const core::Vector3 livePlace = spinner->position;

  HistoryController scratch = board.ScratchCopy();
  // A scratch board has pieces of its own, so an end from the live board has to be translated to
  // its counterpart before playing on it.
  const DominoRef twin = scratch.TwinOf(board, spinner.get());
  ASSERT_TRUE(twin);
  EXPECT_NE(twin, spinner);
  EXPECT_EQ(scratch.spinner, twin);
  play(scratch, V(6, 4), twin);
  play(scratch, H(1, 5), scratch.horizontalDominoes.back());
  // The scratch line ends in 2 and 5 with 6 on top, 13 in all, while the live board below still
  // adds up to 2 + 1 = 3.
  EXPECT_EQ(Utility::GetSumOfHistoryDominoes(scratch), 2 + 5 + 6);

  EXPECT_EQ(board.horizontalDominoes, livePieces);
  EXPECT_EQ(board.verticalDominoes.size(), 1u);
  EXPECT_EQ(board.horizontalPositions, livePositions);
  EXPECT_FLOAT_EQ(board.generalHorizontalOffset, liveOffset);
  EXPECT_EQ(board.numberUp, 0);
  EXPECT_EQ(spinner->position, livePlace);
  EXPECT_EQ(Utility::GetSumOfHistoryDominoes(board), 3);
}

}  // namespace
}  // namespace tessalo::domino
