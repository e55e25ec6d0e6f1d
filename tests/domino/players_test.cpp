/*
 * Drives the seats of a match over hand-built boards, hands and turns, without the scene. The
 * seats come from the fixture table, or are built by hand and pointed at that table's boneyard,
 * history and turn text. Together the tests follow a turn from laying out a hand, through finding
 * the ends a piece matches and turning it to face one, to putting it on the board and passing the
 * turn. The turn text is shared state that decides whose clicks count, so it has to be set before
 * a test clicks.
 */
#include <gtest/gtest.h>

#include "domino/ai/greedy_ai_controller.hpp"
#include "domino/board/utility.hpp"
#include "domino/players/ai_controller.hpp"
#include "domino/players/place_domino.hpp"
#include "platform/core/log.hpp"
#include "table_fixture.hpp"

namespace tessalo::domino {
namespace {

using testing::H;
using testing::play;
using testing::Table;
using testing::V;
using Direction = DominoController::Direction;

TEST(HandLayout, RowsByNameCentredOnZeroFaceDownForComputers) {
  Table t;
  PlayerController& human = *t.game.humanPlayer1;
  const auto seven = Table::give(human, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {1, 1}});
  for (std::size_t i = 0; i < 7; ++i) {
    // Pieces stand one unit apart, and the first x is minus half the count, rounded down: 7 pieces
    // run from -3 to 3, 6 from -3 to 2, 8 from -4 to 3. A row of even length therefore sits half a
    // unit left of the centre.
    EXPECT_EQ(seven[i]->position, (core::Vector3{static_cast<float>(i) - 3.0f, -8.0f, 0.0f}));
    EXPECT_FLOAT_EQ(seven[i]->scale, 1.5f);
    EXPECT_TRUE(seven[i]->isObservableByAll);
    EXPECT_TRUE(seven[i]->onClick);
  }
  human.dominoControllers.erase(human.dominoControllers.begin() + 2);
  // After the first deal AddDomino adds no piece itself; it lays the whole hand out again, which
  // closes the gap left by the erased one.
  human.AddDomino();
  EXPECT_FLOAT_EQ(human.dominoControllers.front()->position.x, -3.0f);
  EXPECT_FLOAT_EQ(human.dominoControllers.back()->position.x, 2.0f);
  human.dominoControllers.push_back(V(2, 2));
  human.dominoControllers.push_back(V(2, 3));
  human.AddDomino();
  EXPECT_FLOAT_EQ(human.dominoControllers.front()->position.x, -4.0f);
  EXPECT_FLOAT_EQ(human.dominoControllers.back()->position.x, 3.0f);

  ComputerPlayer& computer = *t.game.greedyAI2;
  const auto row = Table::give(computer, {{0, 1}, {2, 3}});
  EXPECT_FLOAT_EQ(row[0]->position.y, 8.0f);
  EXPECT_FALSE(row[0]->isObservableByAll);
  EXPECT_FALSE(row[0]->onClick) << "a computer seat's pieces take no clicks";

  PlayerController stranger;
  stranger.playerName = "player3";
  const auto unlaid = Table::give(stranger, {{4, 5}});
  EXPECT_EQ(unlaid[0]->position, core::Vector3{}) << "an unknown seat name lays nothing out";
}

TEST(ValidPlaces, ListEveryMatchingEndWithRepeats) {
  Table t;
  PlayerController& p = *t.game.humanPlayer1;
  EXPECT_TRUE(p.ListOfValidPlaces(*V(4, 6)).empty()) << "an empty board offers nothing";

  play(t.game.history, V(4, 4), nullptr);
  // With one piece on the board, all sixteen entries name that same piece. The list's size can
  // tell whether a piece fits, but not how many different ends it has.
  EXPECT_EQ(p.ListOfValidPlaces(*V(4, 6)).size(), 16u) << "a lone spinner is every end, four times over";
  EXPECT_TRUE(p.ListOfValidPlaces(*V(1, 2)).empty());

  t.game.history.ResetHand();
  const DominoRef lone = H(3, 5);
  play(t.game.history, lone, nullptr);
  EXPECT_EQ(p.ListOfValidPlaces(*V(5, 6)).size(), 2u) << "a lone piece is listed once as each end";
  // Both numbers match here, and each adds two entries: 2 + 2 = 4.
  EXPECT_EQ(p.ListOfValidPlaces(*V(3, 5)).size(), 4u);

  const DominoRef right = H(5, 5);
  play(t.game.history, right, lone);  // a synthetic lying double keeps the arm closed
  // With a second piece on the line, the first is only its left end, so the 3 finds it once. The
  // right end shows 5 and matches neither 3 nor 0.
  const auto places = p.ListOfValidPlaces(*V(3, 0));
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(places[0], lone);
}

TEST(Orientation, TurnsThePieceSoItsMatchingNumberFacesTheEnd) {
  struct Case {
    const char* what;
    std::pair<int, int> piece;
    int endIndex;  // into the board below: 0 its line's left end, 1 its right end, 2 the arm's top, -1 no end
    Direction direction;
    int first, second;  // left/right or upper/lower after the turn
  };
  // Board: (2|4) [4,4 spinner] (4|1), with (6 over 4) above the spinner.
  const Case cases[] = {
      {"line left", {2, 5}, 0, Direction::Horizontal, 5, 2},
      {"line right", {1, 3}, 1, Direction::Horizontal, 1, 3},
      {"double of the line's right end stays across", {1, 1}, 1, Direction::Vertical, 1, 1},
      {"arm top", {3, 6}, 2, Direction::Vertical, 3, 6},
      {"double on the arm lies across", {6, 6}, 2, Direction::Horizontal, 6, 6},
      {"no match: unchanged", {0, 3}, 0, Direction::Vertical, 0, 3},
  };
  for (const Case& c : cases) {
    // A new board for each case, so nothing placed or turned carries over. The open numbers are 2
    // on the left, 1 on the right and 6 on top. For the left end (2,5) must become 5|2, so that
    // its 2 touches the 2 of 2|4; on the arm (3,6) keeps its 6 below, against the 6 of the top
    // piece.
    HistoryController board;
    const DominoRef spinner = V(4, 4);
    play(board, spinner, nullptr);
    const DominoRef left = H(2, 4);
    const DominoRef right = H(4, 1);
    play(board, left, spinner);
    play(board, right, spinner);
    const DominoRef top = V(6, 4);
    play(board, top, spinner);
    // Listed in the order that endIndex counts them.
    const DominoRef ends[] = {left, right, top};
    const DominoRef piece = V(c.piece.first, c.piece.second);
    PlaceDomino(*piece, ends[c.endIndex].get(), board);
    EXPECT_EQ(piece->direction, c.direction) << c.what;
    if (c.direction == Direction::Horizontal) {
      EXPECT_EQ(piece->leftValue, c.first) << c.what;
      EXPECT_EQ(piece->rightValue, c.second) << c.what;
    } else {
      EXPECT_EQ(piece->upperValue, c.first) << c.what;
      EXPECT_EQ(piece->lowerValue, c.second) << c.what;
    }
    // The board check is skipped for the case without a match. That case is known only by its
    // label, so the label must keep these words.
    if (std::string(c.what).find("no match") == std::string::npos) {
      EXPECT_NE(board.ChooseSide(*piece, ends[c.endIndex].get()), HistoryController::PutPosition::NA)
          << c.what << ": the board takes what the rule turned";
    }
  }
  HistoryController empty;
  const DominoRef opening = V(2, 5);
  // With no end to face, the piece is laid along the line with its upper number to the left, while
  // a double stays upright.
  PlaceDomino(*opening, nullptr, empty);
  EXPECT_EQ(opening->direction, Direction::Horizontal);
  EXPECT_EQ(opening->leftValue, 2);
  EXPECT_EQ(opening->rightValue, 5);
  const DominoRef openingDouble = V(4, 4);
  PlaceDomino(*openingDouble, nullptr, empty);
  EXPECT_EQ(openingDouble->direction, Direction::Vertical);
}

// Counts the calls that reach the override, then passes each on to the base so that the hand is
// still laid out.
struct CountingPlayer final : PlayerController {
  int adds = 0;
  void AddDomino() override {
    ++adds;
    PlayerController::AddDomino();
  }
};

TEST(Drawing, DrawsUntilAPieceFitsCallingTheSeatsOwnAddAfterEachAndNothingFromAnEmptyBoneyard) {
  Table t;
  CountingPlayer p;
  // This player is not one of the table's seats, so what it needs is set here. The pointers lead
  // into the table, which must outlive the player.
  p.gameController = &t.game;
  p.tileController = &t.game.tile;
  p.history = &t.game.history;
  p.playerName = "player1";
  p.isFirstDeal = false;
  play(t.game.history, H(6, 6), nullptr);
  // Boneyard order (0,0) (0,1) ... : the first piece with a 6 is (0,6), the seventh entry.
  p.DrawDomino();
  // (0,0) to (0,5) do not fit and stay in the hand; (0,6) matches the 6 and ends the drawing. One
  // AddDomino for each piece drawn makes seven.
  ASSERT_EQ(p.dominoControllers.size(), 7u);
  EXPECT_EQ(p.dominoControllers.back()->lowerValue, 6);
  EXPECT_EQ(p.adds, 7);
  p.DrawDomino();
  EXPECT_EQ(p.dominoControllers.size(), 7u) << "a fitting hand draws nothing";

  // A piece can be drawn only while the boneyard owns it, so changing the owner empties the
  // boneyard without a draw. Even an empty hand then gets nothing.
  for (const DominoRef& d : t.game.tile.dominoes) d->ownership = GameRole::Player1;
  p.dominoControllers.clear();
  p.DrawDomino();
  EXPECT_TRUE(p.dominoControllers.empty());
}

TEST(HumanTurn, WaitsWhenAPieceFitsElseDrawsAndReportsABlockOnlyAfterDrawingOut) {
  Table t;
  PlayerController& human = *t.game.humanPlayer1;
  PlayerController& other = *t.game.humanPlayer2;
  // Seating leaves nothing to draw, so a hand that does not fit is blocked at once.
  t.seat(human, other);
  Table::give(other, {{6, 3}});
  t.game.texts.turnText = "Player1's turn";
  Table::give(human, {{0, 1}});
  human.PlayDomino();
  EXPECT_FALSE(t.game.isPlayer1Blocked) << "an empty board never blocks";
  play(t.game.history, H(6, 6), nullptr);
  Table::give(human, {{6, 1}});
  human.PlayDomino();
  EXPECT_FALSE(t.game.isPlayer1Blocked);
  // A piece that fits is not played for a human: it stays in the hand until a click.
  EXPECT_EQ(human.dominoControllers.size(), 1u);
  Table::give(human, {{0, 1}});
  // (0,1) has no 6 and there is nothing to draw, so the seat is marked as blocked and the turn
  // passes on.
  human.PlayDomino();
  EXPECT_TRUE(t.game.isPlayer1Blocked);
  EXPECT_EQ(t.game.texts.turnText, "Player2's turn");
}

// Seats two humans with the first to move and nothing left to draw. The references bind to seats
// inside the table, so the table has to be declared before them.
struct ClickRoad : ::testing::Test {
  Table t;
  PlayerController& human = *t.game.humanPlayer1;
  PlayerController& other = *t.game.humanPlayer2;
  core::LogCapture log;
  void SetUp() override {
    t.seat(human, other);
    t.game.texts.turnText = "Player1's turn";
    Table::give(other, {{1, 6}, {2, 4}});
  }
};

TEST_F(ClickRoad, SelectDeselectAndSwitchStepThePieceTowardTheBoard) {
  play(t.game.history, H(3, 5), nullptr);
  // Neither piece matches the 3 or the 5, so a click can change the selection but cannot lead to a
  // play.
  const auto hand = Table::give(human, {{0, 1}, {0, 2}});
  t.click(*hand[0]);
  EXPECT_EQ(human.chosenDomino, hand[0]);
  EXPECT_FLOAT_EQ(hand[0]->position.y, -7.5f);
  // Choosing another piece also puts the first one back; otherwise two pieces would stand raised
  // with only one chosen.
  t.click(*hand[1]);
  EXPECT_EQ(human.chosenDomino, hand[1]);
  EXPECT_FLOAT_EQ(hand[0]->position.y, -8.0f);
  EXPECT_FLOAT_EQ(hand[1]->position.y, -7.5f);
  // The click helper aims at the piece's present position, so it hits the piece where it stands
  // raised.
  t.click(*hand[1]);
  EXPECT_FALSE(human.chosenDomino);
  EXPECT_FLOAT_EQ(hand[1]->position.y, -8.0f);

  const auto top = Table::give(other, {{1, 6}});
  t.game.texts.turnText = "Player2's turn";
  other.DominoOnClick(*top[0]);
  EXPECT_FLOAT_EQ(top[0]->position.y, 7.5f) << "the top row steps down toward the board";
}

TEST_F(ClickRoad, ClicksDuringTheOtherSeatsTurnDoNothing) {
  play(t.game.history, H(3, 5), nullptr);
  // (0,3) would fit the left end of 3|5, so nothing but the turn text holds this click back.
  const auto hand = Table::give(human, {{0, 3}});
  t.game.texts.turnText = "Player2's turn";
  t.click(*hand[0]);
  EXPECT_FALSE(human.chosenDomino);
  EXPECT_FLOAT_EQ(hand[0]->position.y, -8.0f);
}

TEST_F(ClickRoad, OneClickOnAnEmptyBoardPlaysThePiece) {
  struct Case {
    std::pair<int, int> piece;
    Direction direction;
  };
  for (const Case& c : {Case{{2, 5}, Direction::Horizontal}, Case{{4, 4}, Direction::Vertical}}) {
    // The play in the round before left a piece on the board and passed the turn, so board, turn
    // and hands are all set again. The spare (0,0) keeps the human's hand from running empty with
    // the play.
    t.game.history.ResetHand();
    t.game.texts.turnText = "Player1's turn";
    Table::give(other, {{1, 6}, {2, 4}});
    const auto hand = Table::give(human, {{0, 0}, {c.piece.first, c.piece.second}});
    t.click(*hand[1]);
    ASSERT_EQ(t.game.history.horizontalDominoes.size(), 1u);
    // The piece object itself moves from the hand to the board; it is not copied.
    EXPECT_EQ(t.game.history.horizontalDominoes[0], hand[1]);
    EXPECT_EQ(hand[1]->direction, c.direction);
    EXPECT_EQ(human.dominoControllers.size(), 1u);
    EXPECT_EQ(t.game.texts.turnText, "Player2's turn");
  }
  // The board still holds the last round's double. An upper number of 4 confirms that it stands,
  // since a lying piece has -1 there.
  EXPECT_EQ(t.game.history.horizontalDominoes[0]->upperValue, 4);
}

TEST_F(ClickRoad, AMatchingEndPlaysTheSelectedPieceAndLogsTheWayItWent) {
  const DominoRef spinner = V(4, 4);
  play(t.game.history, spinner, nullptr);
  const auto hand = Table::give(human, {{0, 0}, {4, 6}});
  t.click(*hand[1]);
  // The piece goes to the spinner's left as 6|4, with its 4 touching the spinner. The line is kept
  // from left to right, so it becomes the front entry.
  t.click(*spinner);
  ASSERT_EQ(t.game.history.horizontalDominoes.size(), 2u);
  const DominoRef played = t.game.history.horizontalDominoes.front();
  EXPECT_EQ(played, hand[1]);
  EXPECT_EQ(played->leftValue, 6);
  EXPECT_EQ(played->rightValue, 4);
  // The text must match letter for letter, spelling included. A standing end and a plain piece
  // give h_vertical and p_normal here; the lying end and the double in the next test give
  // h_horizontal and p_special.
  EXPECT_TRUE(log.contains("excute h_left,h_vertical,p_normal"));
  EXPECT_EQ(human.dominoControllers.size(), 1u);
  EXPECT_FALSE(human.chosenDomino);
}

TEST_F(ClickRoad, ADoubleOnALyingLineEndStaysAcross) {
  const DominoRef first = H(1, 2);
  play(t.game.history, first, nullptr);
  const DominoRef end = H(2, 3);
  play(t.game.history, end, first);
  const auto hand = Table::give(human, {{3, 3}, {0, 0}});
  t.click(*hand[0]);
  t.click(*end);
  // The 3 matches the right-hand number of 2|3, so the double joins at the back of the line.
  EXPECT_EQ(t.game.history.horizontalDominoes.back(), hand[0]);
  EXPECT_EQ(hand[0]->direction, Direction::Vertical);
  EXPECT_TRUE(log.contains("excute h_right,h_horizontal,p_special"));
}

TEST_F(ClickRoad, ANonMatchingEndOrAPieceInTheMiddleChangesNothing) {
  const DominoRef first = H(1, 2);
  play(t.game.history, first, nullptr);
  const DominoRef middle = H(2, 3);
  play(t.game.history, middle, first);
  play(t.game.history, H(3, 4), middle);
  // (1,5) fits only the 1 at the left end: the right end shows 4, and the piece in the middle is
  // no end at all.
  const auto hand = Table::give(human, {{1, 5}, {0, 0}});
  t.click(*hand[0]);
  t.click(*t.game.history.horizontalDominoes.back());
  t.click(*middle);
  EXPECT_EQ(t.game.history.horizontalDominoes.size(), 3u);
  EXPECT_EQ(human.chosenDomino, hand[0]) << "the selection stays";
  // The selection outlived both refusals, so this single click plays the piece, as 5|1 at the
  // front.
  t.click(*first);
  EXPECT_EQ(t.game.history.horizontalDominoes.front(), hand[0]);
}

TEST(ComputerSeats, IgnoreClicksOnTheirPiecesButTheFirstFitPlayerTakesThem) {
  Table t;
  PlayerController& human = *t.game.humanPlayer1;
  ComputerPlayer& computer = *t.game.greedyAI2;
  t.seat(human, computer);
  play(t.game.history, H(3, 5), nullptr);
  t.game.texts.turnText = "Player2's turn";
  const auto hand = Table::give(computer, {{5, 6}, {0, 0}});
  // It is this seat's turn and (5,6) fits the 5, so the refusal comes from the kind of seat alone.
  computer.DominoOnClick(*hand[0]);
  EXPECT_FALSE(computer.chosenDomino);
  t.click(*hand[0]);
  EXPECT_FLOAT_EQ(hand[0]->position.y, 8.0f) << "a click does not raise a computer's piece";

  // This player is not seated, but its name agrees with the turn text, so its clicks count as
  // being in turn.
  AIController firstFit;
  firstFit.gameController = &t.game;
  firstFit.tileController = &t.game.tile;
  firstFit.history = &t.game.history;
  firstFit.turnText = &t.game.texts.turnText;
  firstFit.playerName = "player2";
  const auto own = Table::give(firstFit, {{5, 6}});
  EXPECT_FALSE(own[0]->isObservableByAll);
  EXPECT_TRUE(own[0]->onClick);
  firstFit.DominoOnClick(*own[0]);
  EXPECT_EQ(firstFit.chosenDomino, own[0]);
}

TEST(FirstFit, TakesTheFirstHandPieceAndTheFirstEndItFits) {
  Table t;
  AIController p;
  p.gameController = &t.game;
  p.tileController = &t.game.tile;
  p.history = &t.game.history;
  p.turnText = &t.game.texts.turnText;
  p.playerName = "player1";
  t.game.texts.turnText = "Player1's turn";
  Table::give(p, {{0, 1}, {2, 3}});
  // AIPlay only decides: the chosen piece is still in the hand afterwards, and with no end to
  // join, the place stays null.
  p.AIPlay();
  EXPECT_EQ(p.AIchosenDomino, p.dominoControllers.front()) << "on an empty board, the first piece";
  EXPECT_FALSE(p.AIchosenplace);
  const DominoRef first = H(3, 5);
  play(t.game.history, first, nullptr);
  // (0,1) matches neither 3 nor 5, so the search moves on to (5,6) and stops there, although (2,3)
  // would fit as well.
  const auto hand = Table::give(p, {{0, 1}, {5, 6}, {2, 3}});
  p.AIPlayDomino();
  EXPECT_EQ(p.AIchosenDomino, hand[1]);
  EXPECT_EQ(p.AIchosenplace, first);
  EXPECT_EQ(hand[1]->leftValue, 5) << "turned for the line's right end";
}

TEST(Seats, ASeatWithAnUnknownNameKeepsThePieceItCannotPlay) {
  Table t;
  core::LogCapture log;
  PlayerController& stranger = *t.game.humanPlayer2;
  stranger.playerName = "player3";
  t.seat(*t.game.humanPlayer1, stranger);
  const auto hand = Table::give(stranger, {{2, 5}});
  // The choice and the ready flag are set by hand, which reaches the play step without a click or
  // a turn.
  stranger.chosenDomino = hand[0];
  stranger.readytoplay = true;
  stranger.PlayerPlayDomino();
  EXPECT_EQ(stranger.dominoControllers.size(), 1u);
  EXPECT_TRUE(t.game.history.empty());
  // The name matches neither side, so the play is refused with an error that gives the name, and
  // the piece is not lost between hand and board.
  EXPECT_TRUE(log.contains(core::LogLevel::Error, "player3"));
}

}  // namespace
}  // namespace tessalo::domino
