/*
 * Checks the plain domino model: dealing, laying pieces on the line, drawing, turn order and
 * scoring, with no screen or controllers involved. The fixture empties the dealt hands and hands
 * out chosen pieces, so the outcome does not depend on the shuffle. A piece is one shared object
 * that stays in the full set while its owner, hand and placement change, and the tests compare
 * pieces by pointer. An accepted play passes the turn, so the plays in a test must alternate
 * between players or call NextTurn.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "domino/model/game.hpp"

namespace tessalo::domino::model {
namespace {

// Counts by owner over the full set, which keeps its 28 pieces after dealing. Drawing or playing
// changes a piece's owner, not its membership here.
int count(const Game& g, GameRole role) {
  return static_cast<int>(std::count_if(g.Tile.Dominoes.begin(), g.Tile.Dominoes.end(),
                                        [role](const DominoPtr& d) { return d->Ownership == role; }));
}

// A game with empty hands and a chosen hand for the player to move.
struct Table : ::testing::Test {
  // Must stay above the game, whose construction uses it. The fixed seed makes runs repeatable.
  std::mt19937 generator{5};
  Game game{generator};
  // A new game has already dealt seven pieces to both players; Reset takes them back so that hands
  // start empty.
  void SetUp() override { game.Reset(); }
  // Pieces are stored with the lower value first, so the arguments are sorted: asking for 5 and 2
  // finds the 2-5. Values outside 0 to 6 give null, which give() below would dereference.
  DominoPtr piece(int a, int b) {
    for (const DominoPtr& d : game.Tile.Dominoes)
      if (d->Value1() == std::min(a, b) && d->Value2() == std::max(a, b)) return d;
    return nullptr;
  }
  // Sets the owner and the hand list together, since the model keeps both. It skips the turn
  // check, so either player can be supplied at any moment, but the role must be a player and the
  // piece must not be in a hand already.
  DominoPtr give(GameRole role, int a, int b) {
    DominoPtr d = piece(a, b);
    d->Ownership = role;
    game.GetPlayerState(role)->Dominoes.push_back(d);
    return d;
  }
};

TEST(PlainModel, ANewGameDealsSevenToEachWithPlayer1ToMove) {
  std::mt19937 generator(11);
  const Game game(generator);
  EXPECT_EQ(game.Tile.Dominoes.size(), 28u);
  EXPECT_EQ(game.player1.Dominoes.size(), 7u);
  EXPECT_EQ(game.player2.Dominoes.size(), 7u);
  EXPECT_EQ(count(game, GameRole::Player1), 7);
  EXPECT_EQ(count(game, GameRole::Player2), 7);
  // The rest of the set: 28-7-7=14.
  EXPECT_EQ(count(game, GameRole::BoneYard), 14);
  EXPECT_EQ(game.CurrentGameRole, GameRole::Player1);
  EXPECT_EQ(game.player1.Score + game.player2.Score, 0);
  EXPECT_FALSE(game.IsGameEnded);
  for (const DominoPtr& d : game.Tile.Dominoes) EXPECT_FALSE(d->IsObservableByAll);
}

TEST_F(Table, OpeningsAreLaidAndScored) {
  struct Case {
    int a, b;
    DominoDirection direction;
    int score;
    bool spinner;
  };
  // The ends sum to 5, 6 and 10, so the 3-3 scores nothing. An opening double stands upright,
  // becomes the spinner and enters the vertical line.
  const Case cases[] = {{2, 3, DominoDirection::Horizontal, 5, false},
                        {3, 3, DominoDirection::Vertical, 0, true},
                        {5, 5, DominoDirection::Vertical, 10, true}};
  for (const Case& c : cases) {
    game.Reset();
    // Reset keeps the score and the player to move, so both are put back by hand before the next
    // case.
    game.player1.Score = 0;
    game.CurrentGameRole = GameRole::Player1;
    const DominoPtr d = give(GameRole::Player1, c.a, c.b);
    // A spare piece, so that the play does not empty the hand and add an end-of-hand score.
    give(GameRole::Player1, 0, 0);
    ASSERT_TRUE(game.PlayDomino(GameRole::Player1, d, nullptr));
    EXPECT_EQ(d->Placement.Direction, c.direction);
    EXPECT_EQ(game.player1.Score, c.score);
    EXPECT_EQ(game.history.Spinner == d, c.spinner);
    EXPECT_EQ(game.history.VerticalDominoes.size(), c.spinner ? 1u : 0u);
    EXPECT_EQ(game.CurrentGameRole, GameRole::Player2);
  }
}

TEST_F(Table, RefusedPlaysReturnFalseAndChangeNothing) {
  const DominoPtr mine = give(GameRole::Player1, 2, 3);
  const DominoPtr theirs = give(GameRole::Player2, 3, 4);
  const DominoPtr other = give(GameRole::Player1, 6, 6);
  EXPECT_FALSE(game.PlayDomino(GameRole::Player2, theirs, nullptr)) << "not its turn";
  EXPECT_FALSE(game.PlayDomino(GameRole::Player1, theirs, nullptr)) << "not its piece";
  // Player 1 is to move and owns the 2-3, so the refusal comes from naming an end while the line
  // is empty.
  EXPECT_FALSE(game.PlayDomino(GameRole::Player1, mine, other)) << "a board piece on an empty line";
  ASSERT_TRUE(game.PlayDomino(GameRole::Player1, mine, nullptr));
  const DominoPtr five = give(GameRole::Player2, 5, 6);
  EXPECT_FALSE(game.PlayDomino(GameRole::Player2, five, mine)) << "no number of the end";
  EXPECT_FALSE(game.PlayDomino(GameRole::Player2, theirs, nullptr)) << "a missing end on a line";
  // The 6-6 is still in player 1's hand, so it cannot serve as an end of the line.
  EXPECT_FALSE(game.PlayDomino(GameRole::Player2, theirs, other)) << "not an end";
  EXPECT_EQ(game.history.HorizontalDominoes.size(), 1u);
  EXPECT_EQ(game.player2.Dominoes.size(), 2u);
  EXPECT_EQ(game.CurrentGameRole, GameRole::Player2);
  game.IsGameEnded = true;
  // The turn is right and the 3-4 fits the 3 of the 2-3, which leaves the ended game as the reason
  // for refusal.
  EXPECT_FALSE(game.PlayDomino(GameRole::Player2, theirs, mine)) << "the game is over";
}

TEST_F(Table, PiecesJoinTheEndTheyMatchTurnedToIt) {
  const DominoPtr first = give(GameRole::Player1, 3, 5);
  give(GameRole::Player1, 0, 0);
  ASSERT_TRUE(game.PlayDomino(GameRole::Player1, first, nullptr));
  const DominoPtr left = give(GameRole::Player2, 1, 3);
  give(GameRole::Player2, 0, 1);
  ASSERT_TRUE(game.PlayDomino(GameRole::Player2, left, first));
  EXPECT_EQ(game.history.HorizontalDominoes.front(), left);
  // The 1-3 lies with its 3 towards the 3 of the first piece, leaving the 1 open on the left.
  EXPECT_EQ(left->Placement.LeftValue, 1);
  EXPECT_EQ(left->Placement.RightValue, 3);
  const DominoPtr spinner = give(GameRole::Player1, 5, 5);
  ASSERT_TRUE(game.PlayDomino(GameRole::Player1, spinner, first));
  EXPECT_EQ(game.history.Spinner, spinner);
  EXPECT_EQ(spinner->Placement.Direction, DominoDirection::Vertical);
  // A double at the end counts both halves: 1 on the left plus 5+5 on the right makes 11.
  EXPECT_EQ(game.OpenEndSum(), 1 + 10);
  const DominoPtr afterSpinner = give(GameRole::Player2, 5, 2);
  ASSERT_TRUE(game.PlayDomino(GameRole::Player2, afterSpinner, spinner))
      << "a double at the line's end offers its number";
  // The stored order is 2-5, so the piece is turned to bring its 5 against the spinner. The open
  // right end is now 2.
  EXPECT_EQ(afterSpinner->Placement.LeftValue, 5);
  EXPECT_EQ(afterSpinner->Placement.RightValue, 2);
  // The spinner is now in the middle: its arm takes pieces, a crosswise double included.
  const DominoPtr up = give(GameRole::Player1, 4, 5);
  // The same end argument now means the upper arm, because pieces lie on both sides of the
  // spinner.
  ASSERT_TRUE(game.PlayDomino(GameRole::Player1, up, spinner));
  EXPECT_EQ(game.history.VerticalDominoes.front(), up);
  EXPECT_EQ(up->Placement.UpValue, 4);
  EXPECT_EQ(up->Placement.DownValue, 5);
  const DominoPtr crosswise = give(GameRole::Player2, 4, 4);
  ASSERT_TRUE(game.PlayDomino(GameRole::Player2, crosswise, up));
  // Doubles lie across their line, so on the vertical arm this one is horizontal.
  EXPECT_EQ(crosswise->Placement.Direction, DominoDirection::Horizontal);
  const DominoPtr onCrosswise = give(GameRole::Player1, 4, 6);
  EXPECT_TRUE(game.PlayDomino(GameRole::Player1, onCrosswise, crosswise))
      << "a crosswise double offers its number";
  // Ends: left 1, right 2, top 6 (arm 6 over 4); the spinner is not an arm end.
  EXPECT_EQ(game.OpenEndSum(), 1 + 2 + 6);
}

TEST_F(Table, MovablePiecesAreThoseThatFitAnEndAndOnlyForThePlayerToMove) {
  const DominoPtr a = give(GameRole::Player1, 4, 4);
  const DominoPtr b = give(GameRole::Player1, 4, 6);
  const DominoPtr c = give(GameRole::Player1, 1, 2);
  // A player out of turn gets no value at all, which is different from an empty list for a player
  // with nothing to play.
  EXPECT_FALSE(game.GetMovableDominoes(GameRole::Player2).has_value());
  EXPECT_EQ(game.GetMovableDominoes(GameRole::Player1)->size(), 3u) << "all of them on an empty line";
  ASSERT_TRUE(game.PlayDomino(GameRole::Player1, a, nullptr));
  // The opening passed the turn to player 2; this hands it back so that player 1 can be asked
  // again.
  game.NextTurn();
  const auto movable = game.GetMovableDominoes(GameRole::Player1);
  ASSERT_TRUE(movable.has_value());
  // Both ends show 4, so the 4-6 fits and the 1-2 does not.
  EXPECT_EQ(*movable, (std::list<DominoPtr>{b}));
  EXPECT_TRUE(game.PlayDomino(GameRole::Player1, b, a)) << "what is movable can be played";
  (void)c;
}

TEST_F(Table, DrawingTakesOnlyThisGamesUndrawnPiecesForThePlayerToMove) {
  const DominoPtr free = piece(2, 2);
  EXPECT_FALSE(game.DrawCardFromTile(GameRole::Player2, free)) << "not its turn";
  EXPECT_FALSE(game.DrawCardFromTile(GameRole::BoneYard, free));
  // The values match a real piece, but the object is not one of this game's, so pieces are
  // recognised by identity rather than by value.
  EXPECT_FALSE(game.DrawCardFromTile(GameRole::Player1, std::make_shared<Domino>(2, 2))) << "a 29th piece";
  ASSERT_TRUE(game.DrawCardFromTile(GameRole::Player1, free));
  EXPECT_EQ(free->Ownership, GameRole::Player1);
  EXPECT_TRUE(game.IsDominoInHand(GameRole::Player1, free));
  EXPECT_FALSE(game.DrawCardFromTile(GameRole::Player1, free)) << "already drawn";
}

TEST_F(Table, TurnsSwapBetweenThePlayersOnly) {
  game.NextTurn();
  EXPECT_EQ(game.CurrentGameRole, GameRole::Player2);
  game.NextTurn();
  EXPECT_EQ(game.CurrentGameRole, GameRole::Player1);
  // With a role that is not a player, the turn stays put and the player lookups give null instead
  // of picking someone.
  game.CurrentGameRole = GameRole::BoneYard;
  game.NextTurn();
  EXPECT_EQ(game.CurrentGameRole, GameRole::BoneYard);
  EXPECT_EQ(game.GetCurrentPlayer(), nullptr);
  EXPECT_EQ(game.GetOpponentState(GameRole::History), nullptr);
  EXPECT_EQ(game.GetOpponentState(GameRole::Player1), &game.player2);
}

TEST_F(Table, EndingAHandScoresTheOpponentsPipsRoundedAndEndsTheGameAt150) {
  struct Case {
    int a, b, points;
  };
  // Totals of 12, 11, 10, 8 and 6 round to the nearest five: 8 goes up to 10, 6 goes down to 5.
  for (const Case& c : {Case{6, 6, 10}, Case{6, 5, 10}, Case{6, 4, 10}, Case{5, 3, 10}, Case{6, 0, 5}}) {
    game.player2.Dominoes.clear();
    give(GameRole::Player2, c.a, c.b);
    game.player1.Score = 0;
    game.ScoreByEndingHand(game.player1);
    EXPECT_EQ(game.player1.Score, c.points) << c.a + c.b << " pips";
    // Clearing the hand list does not change the owner, so the piece is returned to the boneyard
    // by hand before the next case.
    game.player2.Dominoes.front()->Ownership = GameRole::BoneYard;
  }
  game.player2.Dominoes.clear();
  give(GameRole::Player2, 6, 6);
  // The 12 pips add 10, giving 149, one short of the limit. The single point added afterwards
  // reaches 150 and ends the game.
  game.player1.Score = 139;
  game.ScoreByEndingHand(game.player1);
  EXPECT_FALSE(game.IsGameEnded);
  game.AddScore(game.player1, 1);
  EXPECT_TRUE(game.IsGameEnded);
}

TEST_F(Table, ResetReturnsEveryPieceAndForgetsTheSpinnerButKeepsScores) {
  const DominoPtr d = give(GameRole::Player1, 5, 5);
  give(GameRole::Player1, 0, 0);
  ASSERT_TRUE(game.PlayDomino(GameRole::Player1, d, nullptr));
  game.Reset();
  EXPECT_EQ(count(game, GameRole::BoneYard), 28);
  EXPECT_TRUE(game.player1.Dominoes.empty());
  EXPECT_TRUE(game.history.HorizontalDominoes.empty());
  EXPECT_FALSE(game.history.Spinner);
  // Reset reuses the same piece objects, so this older pointer sees its placement cleared.
  EXPECT_EQ(d->Placement.Direction, DominoDirection::NotSpecified);
  // The 10 came from opening with the 5-5, and that play also passed the turn to player 2. Reset
  // leaves both as they were.
  EXPECT_EQ(game.player1.Score, 10);
  EXPECT_EQ(game.CurrentGameRole, GameRole::Player2);
}

}  // namespace
}  // namespace tessalo::domino::model
