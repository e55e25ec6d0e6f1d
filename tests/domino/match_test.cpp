/*
 * Drives a two-seat domino match through its plays, blocked turns and menu buttons, then checks
 * the scores, displayed texts, seat flags and screen flags. Hands are rigged with Table::give, a
 * line is started through the history, and a play or a block sets the rest in motion. One such
 * call can score, end the hand, end the match and deal again before it returns, so many
 * expectations describe the state after the next deal. Texts and counters are compared separately
 * because a text can outlast the number it was written from.
 */
#include <gtest/gtest.h>

#include "domino/ai/greedy_ai_controller.hpp"
#include "domino/ai/reinforcement_ai_controller.hpp"
#include "platform/core/log.hpp"
#include "table_fixture.hpp"

namespace tessalo::domino {
namespace {

using testing::H;
using testing::play;
using testing::Table;
using testing::V;

// Two human seats: nothing moves unless the test plays, and on an empty board neither acts.
struct Match : ::testing::Test {
  // Declared before the references below, which bind to objects reached through it and so need it
  // built first.
  Table t;
  GameController& game = t.game;
  PlayerController& one = *t.game.humanPlayer1;
  PlayerController& two = *t.game.humanPlayer2;
  void SetUp() override { t.seat(one, two); }

  // `player` plays a piece from its hand on an end, the way the click road hands it over.
  bool playFromHand(PlayerController& player, const DominoRef& piece, const DominoRef& end) {
    // The piece leaves the hand before the game judges the play, so a refusal has to put it back.
    // Pass a handle kept outside dominoControllers, because erasing shifts the elements a
    // reference into that hand would name.
    std::erase(player.dominoControllers, piece);
    return game.PlayerPlayDomino(player, piece, end);
  }
};

TEST_F(Match, APlayScoresTheOpenEndSumWhenItIsAMultipleOfFive) {
  struct Case {
    std::pair<int, int> piece;
    bool opensDouble;
    const char* update;
    int score;
  };
  // The open ends give 5+5=10, 2+3=5 and 1+3=4. The last is no multiple of five, so the text
  // cleared before the play stays empty.
  const Case cases[] = {{{5, 5}, true, "+10", 10}, {{2, 3}, false, "+5", 5}, {{1, 3}, false, "", 0}};
  for (const Case& c : cases) {
    game.history.ResetHand();
    game.scoreOfPlayer1 = 0;
    game.texts.P1update.clear();
    Table::give(two, {{5, 6}, {3, 4}, {1, 6}});  // something always fits: the turn waits there
    // The spare 0-0 keeps the hand from running out, which would end it and redeal before the
    // checks.
    const auto hand = Table::give(one, {{c.piece.first, c.piece.second}, {0, 0}});
    if (!c.opensDouble) hand[0]->SetLeftRightValues(c.piece.first, c.piece.second);
    ASSERT_TRUE(playFromHand(one, hand[0], nullptr));
    EXPECT_EQ(game.texts.P1update, c.update);
    EXPECT_EQ(game.scoreOfPlayer1, c.score);
  }
  // The third case sets the number back to 0 but scores nothing, so the text still shows the 5
  // from the second case.
  EXPECT_EQ(game.texts.scoreText1, "Player1: 5") << "the last scoring play wrote the score";

  game.history.ResetHand();
  const DominoRef first = H(0, 5);
  play(game.history, first, nullptr);
  Table::give(two, {{0, 6}});
  // The 5 joins the 5 of the first piece and leaves a 0 at both ends. Zero counts as a multiple of
  // five, so a text is written, unlike for the sum of 4 above.
  const auto hand = Table::give(one, {{5, 0}, {1, 1}});
  hand[0]->SetLeftRightValues(5, 0);
  ASSERT_TRUE(playFromHand(one, hand[0], first));
  EXPECT_EQ(game.texts.P1update, "+0") << "ends summing to 0 score +0";
}

TEST_F(Match, TheUpdateTextFadesOverOneSecondOfRealTime) {
  const auto hand = Table::give(one, {{5, 5}, {0, 0}});
  Table::give(two, {{6, 6}});
  // The clock is set before the play because the scoring play stamps P1updateSetAt, from which the
  // fade is measured.
  t.now = 10.0;
  playFromHand(one, hand[0], nullptr);
  EXPECT_DOUBLE_EQ(game.UpdateAlpha(game.texts.P1updateSetAt), 1.0);
  t.now = 10.5;
  EXPECT_NEAR(game.UpdateAlpha(game.texts.P1updateSetAt), 0.5, 1e-9);
  // At 1.01 seconds a plain linear fade would give -0.01, so this also checks that alpha stops at
  // zero.
  t.now = 11.01;
  EXPECT_DOUBLE_EQ(game.UpdateAlpha(game.texts.P1updateSetAt), 0.0);
}

TEST_F(Match, DominoScoresTheOtherHandRoundedAndTheWinnerLeads) {
  struct Case {
    std::initializer_list<std::pair<int, int>> otherHand;
    int points;
  };
  // Pips round to the nearest five: 12 gives 10, 13 gives 15, and a lone 0-0 gives a win worth
  // nothing.
  const Case cases[] = {{{{6, 6}}, 10}, {{{6, 6}, {0, 1}}, 15}, {{{0, 0}}, 0}};
  for (const Case& c : cases) {
    game.ResetHand();
    game.scoreOfPlayer1 = game.scoreOfPlayer2 = 0;
    const DominoRef first = H(1, 2);
    play(game.history, first, nullptr);
    Table::give(two, c.otherHand);
    // This is the seat's sole piece, so playing it empties the hand and triggers the end-of-hand
    // score.
    const auto hand = Table::give(one, {{2, 5}});  // the ends then sum to 6: no score for the play
    hand[0]->SetLeftRightValues(2, 5);
    ASSERT_TRUE(playFromHand(one, hand[0], first));
    EXPECT_EQ(game.scoreOfPlayer1, c.points);
    EXPECT_EQ(game.texts.P1update, "+" + std::to_string(c.points));
    EXPECT_TRUE(game.history.empty()) << "a new hand";
    EXPECT_EQ(one.dominoControllers.size(), 7u);
    EXPECT_EQ(two.dominoControllers.size(), 7u);
    EXPECT_EQ(game.texts.turnText, "Player1's turn");
  }
}

TEST_F(Match, ABlockedHandScoresTheRoundedDifferenceToTheLowerHandWhichLeads) {
  core::LogCapture log;
  play(game.history, H(6, 6), nullptr);
  Table::give(one, {{5, 5}, {4, 6}});  // 20 pips
  Table::give(two, {{3, 4}, {6, 0}});  // 13 pips; the (6,0) fits
  // The test reports the block itself, so it does not matter that the 4-6 would fit the 6-6.
  game.PlayerIsBlocked(one);
  EXPECT_TRUE(game.isPlayer1Blocked);
  EXPECT_EQ(game.texts.turnText, "Player2's turn");
  EXPECT_FALSE(game.history.empty()) << "one blocked seat only passes the turn";

  // Giving a hand replaces the old one, so seat 2 now holds 7 pips. The difference 20-7=13 rounds
  // to 15.
  Table::give(two, {{3, 4}});  // 7 pips
  game.PlayerIsBlocked(two);
  EXPECT_EQ(game.scoreOfPlayer2, 15);
  EXPECT_EQ(game.texts.P2update, "+15");
  EXPECT_TRUE(log.contains("Block both"));
  EXPECT_TRUE(game.history.empty()) << "a new hand";
  EXPECT_TRUE(game.isPlayer1Blocked && game.isPlayer2Blocked) << "the flags outlive the hand";
  EXPECT_EQ(game.texts.turnText, "Player2's turn");
}

TEST_F(Match, ATieOnABlockGoesToSeat1WhichLeadsUnderItsOwnName) {
  play(game.history, H(6, 6), nullptr);
  // Both hands hold 9 pips, so the difference is 0. The 4-5 has no 6 to join the line, which
  // leaves seat 1 stuck when the turn reaches it.
  Table::give(one, {{4, 5}});
  Table::give(two, {{3, 6}});
  // Seat 2 is blocked first; seat 1 then draws nothing and is blocked too.
  game.PlayerIsBlocked(two);
  EXPECT_EQ(game.texts.P1update, "+0");
  EXPECT_EQ(game.texts.turnText, "Player1's turn") << "a human leading the next hand must be able to click";
  EXPECT_EQ(one.dominoControllers.size(), 7u);
}

TEST_F(Match, ASeatKeepsItsBlockedFlagUntilItPlays) {
  // Set directly, so the two plays below show which one clears it: seat 1's play leaves it alone,
  // seat 2's own play resets it.
  game.isPlayer2Blocked = true;
  const auto hand = Table::give(one, {{2, 3}, {0, 0}});
  Table::give(two, {{3, 5}});
  hand[0]->SetLeftRightValues(2, 3);
  playFromHand(one, hand[0], nullptr);
  EXPECT_TRUE(game.isPlayer2Blocked);
  const DominoRef theirs = two.dominoControllers[0];
  theirs->SetLeftRightValues(3, 5);
  playFromHand(two, theirs, game.history.horizontalDominoes.back());
  EXPECT_FALSE(game.isPlayer2Blocked);
}

TEST_F(Match, ReachingExactly150EndsTheMatchBeforeTheNextSeatPlays) {
  // The double five adds 10, landing on 150 exactly, so the limit itself must count as reached.
  game.scoreOfPlayer1 = 140;
  const auto hand = Table::give(one, {{5, 5}, {0, 0}});
  Table::give(two, {{5, 6}});
  ASSERT_TRUE(playFromHand(one, hand[0], nullptr));
  EXPECT_EQ(game.texts.winText, "") << "cleared again by the next match, started at once";
  // The round text was written for the match just finished, while the counter has already moved on
  // to 2.
  EXPECT_EQ(game.texts.Rounds, "Round:1");
  EXPECT_EQ(game.texts.P1Wins, "Player1 Wins:1,0");
  EXPECT_EQ(game.Round, 2);
  EXPECT_EQ(game.scoreOfPlayer1, 0);
  EXPECT_EQ(game.texts.scoreText1, "Player1: 150") << "the score texts keep the last match's totals";

  game.scoreOfPlayer1 = game.scoreOfPlayer2 = 75;
  game.ShowPlayerWin();
  EXPECT_EQ(game.texts.winText, "Player1 Wins!") << "a tie reads as seat 1's";
}

TEST_F(Match, TheSeriesCountsFiftyMatchesInHalvesOf24And26AndStopsAtTheEndOfMatch51) {
  for (int match = 1; match <= 51; ++match) {
    game.ResetHand();
    play(game.history, H(6, 6), nullptr);
    // The blocked hand goes to the seat with fewer pips: 5 points, enough from 149.
    const bool seat2Wins = match % 2 == 0;
    // The loser holds 7 pips and the winner 0. The difference of 7 rounds to 5, lifting 149 to
    // 154, past the 150 that ends a match.
    Table::give(seat2Wins ? one : two, {{3, 4}});
    Table::give(seat2Wins ? two : one, {{0, 0}});
    (seat2Wins ? game.scoreOfPlayer2 : game.scoreOfPlayer1) = 149;
    // With seat 2 already marked as blocked, the single call for seat 1 completes the block and
    // settles the hand.
    game.isPlayer2Blocked = true;
    game.isPlayer1Blocked = false;
    game.PlayerIsBlocked(one);
    // Odd matches go to seat 1 and even ones to seat 2, so 24 matches split into 12 wins for both.
    if (match == 24) {
      EXPECT_EQ(game.P2count, 12);
      EXPECT_EQ(game.P1count, 12);
      EXPECT_EQ(game.P1count2 + game.P2count2, 0);
    }
    if (match == 25) {
      EXPECT_EQ(game.P1count2, 1) << "match 25 is the first of the second half";
    }
    if (match <= 50) {
      EXPECT_FALSE(game.screen.playAgainButton) << match;
    }
  }
  EXPECT_EQ(game.P1count + game.P2count, 24);
  // Matches 25 to 50 make 26, again split evenly at 13 wins a seat. The win texts show the
  // first-half count, then the second-half count.
  EXPECT_EQ(game.P1count2 + game.P2count2, 26);
  EXPECT_EQ(game.Round, 51);
  EXPECT_TRUE(game.screen.playAgainButton);
  EXPECT_TRUE(game.screen.mainMenuButton);
  EXPECT_EQ(game.texts.winText, "Player1 Wins!") << "match 51 is shown, not counted";
  EXPECT_EQ(game.texts.Rounds, "Round:50");
  EXPECT_EQ(game.texts.P2Wins, "Player2 Wins:12,13");
  EXPECT_EQ(game.texts.P1Wins, "Player1 Wins:12,13");
  EXPECT_EQ(game.matchesFinished(), 51);

  game.PlayAgainButtonOnClick();
  EXPECT_FALSE(game.screen.playAgainButton);
  EXPECT_TRUE(game.texts.winText.empty());
  EXPECT_EQ(one.dominoControllers.size(), 7u);
  EXPECT_EQ(game.texts.turnText, "Player1's turn");
}

TEST_F(Match, ARefusedPlayGoesBackToTheHandAndTheTurnStays) {
  core::LogCapture log;
  const DominoRef first = H(1, 2);
  play(game.history, first, nullptr);
  // Written by hand because the opening piece went straight into the history; the later check then
  // shows that the refusal left the text alone.
  game.texts.turnText = "Player1's turn";
  const auto hand = Table::give(one, {{5, 6}, {0, 0}});
  // Neither 5 nor 6 matches the 1-2. The helper has already removed the piece, so finding it in
  // the hand afterwards proves it was returned.
  EXPECT_FALSE(playFromHand(one, hand[0], first));
  EXPECT_TRUE(one.holds(hand[0].get()));
  EXPECT_EQ(game.history.horizontalDominoes.size(), 1u);
  EXPECT_EQ(game.texts.turnText, "Player1's turn");
  EXPECT_TRUE(log.contains(core::LogLevel::Error, "No valid historyDomino"));
}

TEST(MatchModes, SeatTheRightPlayersLeadersAndScreens) {
  // No seats are assigned here, because the mode buttons under test do that themselves.
  Table t;
  GameController& game = t.game;
  EXPECT_TRUE(game.screen.modeButtons);
  game.PlayerVsGreedyButtonOnClick();
  EXPECT_EQ(game.player1, game.humanPlayer1.get());
  EXPECT_EQ(game.player2, game.greedyAI2.get());
  EXPECT_EQ(game.texts.turnText, "Player1's turn");
  EXPECT_FALSE(game.screen.modeButtons);
  EXPECT_TRUE(game.screen.scoreTexts && game.screen.turnText && game.screen.marks);
  EXPECT_EQ(game.player1->dominoControllers.size(), 7u);
  EXPECT_EQ(game.player2->dominoControllers.size(), 7u);
  EXPECT_EQ(game.greedyAI2->nextState, ComputerPlayer::NextState::Wait) << "the human leads";

  game.MainMenuButtonOnClick();
  EXPECT_TRUE(game.screen.modeButtons);
  EXPECT_FALSE(game.screen.scoreTexts || game.screen.turnText || game.screen.marks);
  // Returning to the menu empties the hands and the line, so the next mode does not start with
  // leftover pieces.
  EXPECT_TRUE(game.humanPlayer1->dominoControllers.empty());
  EXPECT_TRUE(game.history.empty());

  game.GreedyVsReinforcementOnClick();
  EXPECT_EQ(game.player1, game.greedyAI1.get());
  EXPECT_EQ(game.player2, game.reinforcementAI2.get());
  EXPECT_FALSE(game.humanPlayer1->active);
  EXPECT_EQ(game.texts.turnText, "Player2's turn");
  // The leading computer seat is already set to act, whereas the greedy seat above waits for the
  // human.
  EXPECT_EQ(game.reinforcementAI2->nextState, ComputerPlayer::NextState::Draw) << "seat 2 leads";
}

}  // namespace
}  // namespace tessalo::domino
