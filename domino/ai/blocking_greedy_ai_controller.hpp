// The blocking computer player: greedy, and between plays that score alike it prefers one that leaves
// the opponent facing a number it has shown it lacks (an end it did not play on while it could).
#pragma once

#include <set>

#include "domino/ai/computer_player.hpp"

namespace tessalo::domino {

class BlockingGreedyAIController final : public ComputerPlayer {
 public:
  void AddDomino() override;
  // Notes the opponent's hand size and the four ends, to see later which end the opponent changed.
  void UpdateOpponentData();
  bool CanPlayDominoBlockOpponent(const ChosenWayToPlay& wayToPlay) const;
  // The open numbers of the ends the opponent passed over when it last changed one.
  std::set<int> GetOpponentMissingNumber() const;

  // The other seat. Without one the player has no information and never prefers a block.
  PlayerController* opponent = nullptr;
  int lastNumberOfOpponentDominoes = 0;
  DominoRef lastLeft, lastRight, lastUpper, lastLower;

 protected:
  void BeginComparison(const std::vector<ChosenWayToPlay>& candidates,
                       const std::vector<int>& scores) override;
  int Compare(std::size_t x, std::size_t y) const override;
  void BeforeHandOff() override { UpdateOpponentData(); }

 private:
  std::vector<bool> blocks_;
  mutable bool warnedNoOpponent_ = false;
};

}  // namespace tessalo::domino
