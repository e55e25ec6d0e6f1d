// The win-ratio computer player: greedy until 19 pieces lie on the board, then by a table of win
// and loss counts per board situation and play. It treats seat 2's score as its own.
#pragma once

#include <unordered_map>
#include <vector>

#include "domino/ai/computer_player.hpp"
#include "domino/ai/win_ratio_models.hpp"

namespace tessalo::domino {

class ReinforcementAIController final : public ComputerPlayer {
 public:
  static constexpr int kTablePieces = 19;

  void AddDomino() override;
  // The board and hand as the table keys them: one status for the whole turn.
  GameStatusModel GetGameStatus() const;

  int myScore = 0;
  int opponentScore = 0;
  std::unordered_map<PlayActionModel, WinLoseStatusModel, PlayActionModelHash> winLoseDict;
  std::vector<WinLoseStatusModel> winLoseStatusList;

 protected:
  void BeginComparison(const std::vector<ChosenWayToPlay>& candidates,
                       const std::vector<int>& scores) override;
  int Compare(std::size_t x, std::size_t y) const override;
  void OnPlayChosen(const ChosenWayToPlay& chosen) override;

 private:
  PlayActionModel keyOf(const ChosenWayToPlay& way) const;
  int boardPieces() const;

  GameStatusModel status_;
  bool byTable_ = false;
  std::vector<double> ratios_;
};

}  // namespace tessalo::domino
