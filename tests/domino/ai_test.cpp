/*
 * Drives the computer players through turns on a shared table and checks which piece they choose
 * and what they record. A turn starts with PlayDomino and then advances one state per game step:
 * drawing first, playing next. The greedy player is judged by score, the blocking player by its
 * snapshot of the line's ends and of the opponent's piece count, and the win-ratio player by its
 * table of wins and losses. The last part checks the hashes and comparisons of the models which
 * that table is keyed by.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "domino/ai/blocking_greedy_ai_controller.hpp"
#include "domino/ai/greedy_ai_controller.hpp"
#include "domino/ai/reinforcement_ai_controller.hpp"
#include "domino/ai/win_ratio_models.hpp"
#include "domino/board/utility.hpp"
#include "table_fixture.hpp"

namespace tessalo::domino {
namespace {

using testing::H;
using testing::play;
using testing::Table;
using testing::V;
using State = ComputerPlayer::NextState;

// A computer in seat 1 against a human in seat 2 who waits for clicks; nothing left to draw.
struct ComputerTable : ::testing::Test {
  Table t;
  // Refers into t, so t has to be declared, and therefore constructed, first.
  PlayerController& human = *t.game.humanPlayer2;
  // Points the player at this table's own game, tiles, history and turn text before seating it
  // opposite the human.
  void seatAgainstHuman(ComputerPlayer& computer) {
    computer.gameController = &t.game;
    computer.tileController = &t.game.tile;
    computer.history = &t.game.history;
    computer.turnText = &t.game.texts.turnText;
    computer.playerName = "player1";
    t.seat(computer, human);
  }
  // Runs the computer's turn from its start to its play.
  void takeTurn(ComputerPlayer& computer) {
    // PlayDomino only sets the state; the first step handles the draw and the second makes the
    // play.
    computer.PlayDomino();
    t.game.Step({});
    t.game.Step({});
  }
};

TEST_F(ComputerTable, GreedyLeadsWithATenAndStillPlaysWhenNothingScores) {
  ComputerPlayer& greedy = *t.game.greedyAI1;
  seatAgainstHuman(greedy);
  Table::give(human, {{0, 0}, {1, 2}, {3, 4}, {5, 6}, {0, 6}, {1, 5}, {2, 6}});
  // (5,5) and (4,6) both open with 10 while (2,3) opens with 5, so the check below is on the sum
  // and not on one particular piece.
  Table::give(greedy, {{2, 3}, {5, 5}, {4, 6}});
  takeTurn(greedy);
  ASSERT_EQ(t.game.history.horizontalDominoes.size(), 1u);
  const DominoController& opening = *t.game.history.horizontalDominoes[0];
  EXPECT_EQ(opening.smallerValue() + opening.largerValue(), 10);
  EXPECT_EQ(t.game.scoreOfPlayer1, 10);

  t.game.history.ResetHand();
  const DominoRef first = H(1, 2);
  play(t.game.history, first, nullptr);
  // (1,1) across the left end leaves 2 + 2 = 4, and (2,0) on the right leaves 1 + 0 = 1. Neither
  // sum is a multiple of five, so no candidate scores.
  Table::give(greedy, {{1, 1}, {2, 0}});
  const std::size_t candidates = greedy.Candidates().size();
  ASSERT_GT(candidates, 0u);
  for (const ChosenWayToPlay& c : greedy.Candidates()) EXPECT_EQ(greedy.GetScoreOfChosenWay(c) % 5, 0);
  takeTurn(greedy);
  EXPECT_EQ(t.game.history.horizontalDominoes.size(), 2u) << "a zero-scoring play is still made";
}

TEST_F(ComputerTable, ATurnDrawsOnOneStepAndPlaysOnTheNext) {
  ComputerPlayer& greedy = *t.game.greedyAI1;
  seatAgainstHuman(greedy);
  Table::give(human, {{4, 6}, {1, 1}});
  play(t.game.history, H(4, 5), nullptr);
  // Only (5,0) fits, on the open 5; (6,6) matches neither end.
  Table::give(greedy, {{5, 0}, {6, 6}});
  greedy.PlayDomino();
  EXPECT_EQ(greedy.nextState, State::Draw);
  t.game.Step({});
  EXPECT_EQ(greedy.nextState, State::Play);
  // The board is unchanged after the draw step, although a fitting piece was in hand from the
  // start.
  EXPECT_EQ(t.game.history.horizontalDominoes.size(), 1u);
  t.game.Step({});
  EXPECT_EQ(greedy.nextState, State::Wait);
  EXPECT_EQ(t.game.history.horizontalDominoes.size(), 2u);
  EXPECT_EQ(t.game.texts.turnText, "Player2's turn");

  // The line now reads (4|5)(5|0) with 4 and 0 open, so neither (3,3) nor the (6,6) from before
  // can be played.
  Table::give(greedy, {{3, 3}});
  greedy.PlayDomino();
  t.game.Step({});
  EXPECT_EQ(greedy.nextState, State::Wait) << "nothing fits and nothing to draw: blocked";
  EXPECT_TRUE(t.game.isPlayer1Blocked);
}

TEST_F(ComputerTable, WeighingPlaysLeavesTheBoardAndTheHandAsTheyWereAndRepeatsScoreAlike) {
  ComputerPlayer& greedy = *t.game.greedyAI1;
  seatAgainstHuman(greedy);
  const DominoRef spinner = V(5, 5);
  play(t.game.history, spinner, nullptr);
  // (1,2) has no 5, so the sixteen candidates all come from (5,0).
  const auto hand = Table::give(greedy, {{5, 0}, {1, 2}});
  // Kept by value, because weighing a play must not move the live piece either.
  const core::Vector3 spinnerAt = spinner->position;
  const auto candidates = greedy.Candidates();
  ASSERT_EQ(candidates.size(), 16u) << "a lone spinner offers itself sixteen times";
  for (const ChosenWayToPlay& c : candidates)
    EXPECT_EQ(greedy.GetScoreOfChosenWay(c), 10) << "(0|5) leaves 0 + 10";
  EXPECT_EQ(t.game.history.horizontalDominoes.size(), 1u);
  EXPECT_EQ(t.game.history.verticalDominoes.size(), 1u);
  EXPECT_EQ(spinner->position, spinnerAt);
  // A piece played along the line would lie flat, so a hand piece that is still upright shows that
  // the weighing did not touch it.
  EXPECT_EQ(hand[0]->direction, DominoController::Direction::Vertical) << "the hand piece is not turned";
  EXPECT_EQ(greedy.dominoControllers.size(), 2u);
}

TEST(BlockingPlayer, PrefersAPlayThatLeavesOpenANumberTheOpponentPassedOver) {
  Table t;
  BlockingGreedyAIController blocker;
  PlayerController& opponent = *t.game.humanPlayer2;
  blocker.gameController = &t.game;
  blocker.tileController = &t.game.tile;
  blocker.history = &t.game.history;
  blocker.playerName = "player1";
  blocker.opponent = &opponent;
  t.seat(blocker, opponent);
  // Three pieces, the count that the blocker notes when its own hand is dealt.
  Table::give(opponent, {{0, 0}, {0, 1}, {0, 2}});
  // Line (2|1)(1|3); the blocker notes it, then the opponent plays on the left end.
  const DominoRef first = H(1, 3);
  play(t.game.history, first, nullptr);
  const DominoRef left = H(2, 1);
  play(t.game.history, left, first);
  // The deal has to come after the first two plays and before the opponent's, so that the snapshot
  // holds (2|1) and (1|3) as the ends.
  const auto hand = Table::give(blocker, {{4, 3}, {4, 6}, {1, 3}});  // its deal takes the snapshot
  // This piece goes straight onto the board without leaving the opponent's hand, so the hand still
  // counts three, as it would after drawing one piece and playing one.
  const DominoRef opponentsPlay = H(4, 2);
  play(t.game.history, opponentsPlay, left);
  EXPECT_EQ(blocker.GetOpponentMissingNumber(), (std::set<int>{3})) << "it played left, not on the 3";

  EXPECT_TRUE(blocker.CanPlayDominoBlockOpponent({hand[0], opponentsPlay}))
      << "(4,3) on the 4 leaves the 3 open";
  EXPECT_FALSE(blocker.CanPlayDominoBlockOpponent({hand[1], opponentsPlay})) << "(4,6) leaves a 6";
  EXPECT_FALSE(blocker.CanPlayDominoBlockOpponent({hand[2], first})) << "(1,3) on the 3 leaves a 1";
  EXPECT_FALSE(blocker.CanPlayDominoBlockOpponent({hand[0], nullptr})) << "no end, no block";

  // Both score nothing (ends 3 + 3 and 6 + 3): the blocking play wins the tie in either order.
  const auto chosen = blocker.Choose({{hand[0], opponentsPlay}, {hand[1], opponentsPlay}});
  EXPECT_EQ(chosen.chosenDomino, hand[0]);
  // With the candidates swapped, the same choice shows that the tie is settled by blocking and not
  // by position in the list.
  const auto chosenOtherOrder = blocker.Choose({{hand[1], opponentsPlay}, {hand[0], opponentsPlay}});
  EXPECT_EQ(chosenOtherOrder.chosenDomino, hand[0]);

  // An opponent that played without drawing has fewer pieces than noted: nothing counts as blocking.
  ASSERT_EQ(blocker.lastNumberOfOpponentDominoes, 3);
  opponent.dominoControllers.pop_back();
  EXPECT_FALSE(blocker.CanPlayDominoBlockOpponent({hand[0], opponentsPlay}));
}

// Builds a cross with four different open numbers, then makes one remembered end at a time differ
// from the board. The numbers at the three unchanged ends are the ones the opponent passed over.
TEST(BlockingPlayer, TheMissingNumbersDependOnWhichEndChanged) {
  Table t;
  BlockingGreedyAIController blocker;
  blocker.history = &t.game.history;
  HistoryController& board = t.game.history;
  const DominoRef spinner = V(4, 4);
  play(board, spinner, nullptr);
  const DominoRef left = H(2, 4);
  const DominoRef right = H(4, 1);
  // Left and right come before top and bottom, because the spinner's arm opens only when both its
  // sides on the line are covered.
  play(board, left, spinner);
  play(board, right, spinner);
  const DominoRef top = V(6, 4);
  play(board, top, spinner);
  const DominoRef bottom = V(4, 3);
  play(board, bottom, spinner);
  // Ends: left 2, right 1, top 6, bottom 3.
  const auto snapshot = [&] {
    // Remembers the four current end pieces. Setting one of them to null afterwards stands for an
    // end that the opponent has changed.
    blocker.lastLeft = board.horizontalDominoes.front();
    blocker.lastRight = board.horizontalDominoes.back();
    blocker.lastUpper = board.verticalDominoes.front();
    blocker.lastLower = board.verticalDominoes.back();
  };
  snapshot();
  EXPECT_TRUE(blocker.GetOpponentMissingNumber().empty()) << "nothing changed";
  blocker.lastLeft = nullptr;
  EXPECT_EQ(blocker.GetOpponentMissingNumber(), (std::set<int>{1, 6, 3}));
  // Taken afresh before each case; otherwise the end nulled in the previous case would still count
  // as changed.
  snapshot();
  blocker.lastRight = nullptr;
  EXPECT_EQ(blocker.GetOpponentMissingNumber(), (std::set<int>{2, 6, 3}));
  snapshot();
  blocker.lastUpper = nullptr;
  EXPECT_EQ(blocker.GetOpponentMissingNumber(), (std::set<int>{2, 1, 3}));
  snapshot();
  blocker.lastLower = nullptr;
  EXPECT_EQ(blocker.GetOpponentMissingNumber(), (std::set<int>{2, 1, 6}));
  // The remembered ends still hold pieces here, so an empty line has to be handled on its own
  // account.
  board.ResetHand();
  EXPECT_TRUE(blocker.GetOpponentMissingNumber().empty()) << "an empty line";
}

TEST(BlockingPlayer, WithoutAnOpponentNoPlayBlocks) {
  Table t;
  BlockingGreedyAIController blocker;
  blocker.history = &t.game.history;
  const DominoRef first = H(1, 3);
  play(t.game.history, first, nullptr);
  // No opponent has been set, so the update must cope with having nobody to count.
  blocker.UpdateOpponentData();
  EXPECT_FALSE(blocker.CanPlayDominoBlockOpponent({V(3, 5), first}));
}

// A line of `pieces` lying pieces alternating 1|2, 2|1 ... (numbers repeat: the board does not mind).
void longLine(HistoryController& board, int pieces) {
  play(board, H(1, 2), nullptr);
  for (int i = 1; i < pieces; ++i) {
    const DominoRef end = board.horizontalDominoes.back();
    // After (1|2) comes (2|1), which would also fit on the left of a lone first piece; the right
    // side wins when both match. An even number of pieces therefore ends in 1 and an odd number in
    // 2.
    play(board, H(end->rightValue, end->rightValue == 1 ? 2 : 1), end);
  }
}

TEST_F(ComputerTable, TheWinRatioPlayerPlaysGreedilyBelowNineteenPiecesAndByItsTableFromThere) {
  auto& ratio = static_cast<ReinforcementAIController&>(*t.game.reinforcementAI1);
  seatAgainstHuman(ratio);
  Table::give(human, {{1, 1}, {2, 2}, {1, 2}});
  longLine(t.game.history, 18);
  const int leftOpen = t.game.history.horizontalDominoes.front()->leftValue;
  const int rightOpen = t.game.history.horizontalDominoes.back()->rightValue;
  ASSERT_EQ(leftOpen, 1);
  ASSERT_EQ(rightOpen, 1);
  // On the right: (1,4) leaves 1 + 4 = 5, (1,0) leaves 1 + 0 = 1.
  auto hand = Table::give(ratio, {{1, 4}, {1, 0}});
  takeTurn(ratio);
  EXPECT_FALSE(ratio.holds(hand[0].get())) << "greedy below 19: the scoring (1,4) is played";
  // A greedy turn leaves no entry in the win-ratio table.
  EXPECT_TRUE(ratio.winLoseDict.empty());

  t.game.history.ResetHand();
  // Nineteen pieces leave 1 open on the left and 2 on the right, so (2,4) fits only on the right
  // and (1,0) only on the left.
  longLine(t.game.history, 19);
  // Every ratio is 1 / (1 + 1): the tie goes to the last candidate, (1,0) on the left end.
  hand = Table::give(ratio, {{2, 4}, {1, 0}});
  ratio.AddDomino();
  EXPECT_TRUE(ratio.winLoseStatusList.empty());
  takeTurn(ratio);
  // Both candidates are weighed, but only the one that is played gets an entry, with its counts
  // starting at one win and one loss.
  EXPECT_EQ(ratio.winLoseDict.size(), 1u) << "the chosen play is entered";
  EXPECT_EQ(ratio.winLoseDict.begin()->second.wins, 1);
  EXPECT_EQ(ratio.winLoseDict.begin()->second.loses, 1);
  ASSERT_EQ(ratio.winLoseStatusList.size(), 1u);
  EXPECT_EQ(t.game.history.pieceCount(), 20);
  EXPECT_FALSE(ratio.holds(hand[1].get()));

  t.game.scoreOfPlayer1 = 30;
  t.game.scoreOfPlayer2 = 45;
  // Called again with one recorded play in the list, and that list has to come back empty.
  ratio.AddDomino();
  EXPECT_TRUE(ratio.winLoseStatusList.empty());
  EXPECT_EQ(ratio.myScore, 45) << "seat 2's score, whatever seat it sits in";
  EXPECT_EQ(ratio.opponentScore, 30);
}

TEST(WinRatioModels, HashAndCompareAsTheTableNeeds) {
  // The smaller number is hashed first whatever the order given: (5,2) becomes 2 x 33 + 5 = 71,
  // the same as (2,5). Equal pieces need equal hashes.
  EXPECT_EQ(DominoModel(5, 2).hash(), 2u * 33u + 5u);
  EXPECT_EQ(DominoModel(5, 2), DominoModel(2, 5));
  const ChosenWayToPlayModel way{DominoModel(1, 2), DominoModel(3, 3)};
  // (1,2) hashes to 35 and (3,3) to 102, so the pair gives 35 x 33 + 102 = 1257.
  EXPECT_EQ(way.hash(), DominoModel(1, 2).hash() * 33u + DominoModel(3, 3).hash());

  const auto board = DominoModelSet::Make({DominoModel(1, 2)});
  const auto hand = DominoModelSet::Make({DominoModel(3, 4)});
  const GameStatusModel a{board, hand, DominoModel(1, 2), DominoModel(1, 2), std::nullopt, std::nullopt};
  GameStatusModel b = a;
  EXPECT_EQ(a, b);
  // A new set with the same single piece in it still compares unequal to the first one.
  b.playerSet = DominoModelSet::Make({DominoModel(3, 4)});
  EXPECT_FALSE(a == b) << "sets with the same pieces taken at another turn are other sets";
  b = a;
  // (0,0) hashes to 0, which makes it the piece most easily mistaken for an absent end.
  b.upperDomino = DominoModel(0, 0);
  EXPECT_FALSE(a == b) << "an absent end equals only an absent end";

  // Six rounds of x33 overflow 32 bits: the hash wraps instead of failing.
  GameStatusModel big{
      board, hand, DominoModel(6, 6), DominoModel(6, 6), DominoModel(6, 6), DominoModel(6, 6)};
  // Unsigned 32-bit arithmetic wraps by the rules of the language, so this repeats the hash
  // exactly: board serial, hand serial, then the four ends at 204 each.
  std::uint32_t expected = board->serial;
  expected = expected * 33u + hand->serial;
  for (int i = 0; i < 4; ++i) expected = expected * 33u + DominoModel(6, 6).hash();
  EXPECT_EQ(big.hash(), expected);
  EXPECT_FALSE(Utility::DominoControllerToDominoModel(nullptr).has_value());
  EXPECT_EQ(*Utility::DominoControllerToDominoModel(H(6, 2).get()), DominoModel(2, 6));
}

}  // namespace
}  // namespace tessalo::domino
