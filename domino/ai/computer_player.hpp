// What the three computer players share: a turn that spans their per-frame steps (draw, then play),
// the candidate plays with their immediate scores on scratch copies, and the hand-off to the match.
// Their hands lie face down and take no clicks.
#pragma once

#include <utility>
#include <vector>

#include "domino/players/player_controller.hpp"

namespace tessalo::domino {

struct ChosenWayToPlay final {
  DominoRef chosenDomino;
  DominoRef chosenPlace;  // null on an empty board
  ChosenWayToPlay(DominoRef domino, DominoRef place)
      : chosenDomino(std::move(domino)), chosenPlace(std::move(place)) {}
};

class ComputerPlayer : public PlayerController {
 public:
  enum class NextState { Wait = 0, Draw = 1, Play = 2 };
  using PlacesMap = std::vector<std::pair<DominoRef, std::vector<DominoRef>>>;

  // The turn starts at the next step.
  void PlayDomino() override;
  void Step() override;
  bool ShowsFaces() const override { return false; }
  bool TakesClicks() const override { return false; }

  // Each hand piece that fits somewhere, in hand order, with its ends (repeats kept).
  PlacesMap PlacesToPlay() const;
  // The candidates of this turn: every hand piece on an empty board, else each piece with each of
  // its ends.
  std::vector<ChosenWayToPlay> Candidates() const;
  // The immediate score of a play: the open-end sum after it (weighed on scratch copies of the piece
  // and the board), when that is a multiple of 5, else 0.
  int GetScoreOfChosenWay(const ChosenWayToPlay& wayToPlay) const;
  // The candidate the player plays: the last after an ascending sort by its comparison.
  ChosenWayToPlay Choose(const std::vector<ChosenWayToPlay>& candidates);

  NextState nextState = NextState::Wait;
  PlacesMap placesToPlay;

 protected:
  // The player's order on candidates, given the scores worked out once for the turn: negative,
  // zero or positive, as x sorts before, with or after y.
  virtual void BeginComparison(const std::vector<ChosenWayToPlay>& candidates,
                               const std::vector<int>& scores);
  virtual int Compare(std::size_t x, std::size_t y) const;
  // After the chosen piece is turned and out of the hand.
  virtual void OnPlayChosen(const ChosenWayToPlay&) {}
  // Just before the play goes to the match, and just before a block is reported.
  virtual void BeforeHandOff() {}

  std::vector<int> scores_;

 private:
  void DrawStep();
  void PlayStep();
};

}  // namespace tessalo::domino
