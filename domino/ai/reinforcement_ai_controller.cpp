// The win-ratio player's table.
#include "domino/ai/reinforcement_ai_controller.hpp"

#include "domino/board/history_controller.hpp"
#include "domino/match/game_controller.hpp"

namespace tessalo::domino {

// Ranks plays by score while the board is small and by win ratio once kTablePieces pieces lie on
// it. BeginComparison takes one status and works out the ratios, Compare ranks by them, and
// OnPlayChosen records the counts of the chosen play under the same status. That order matters,
// because keyOf and OnPlayChosen rely on status_ and byTable_ as BeginComparison left them.
void ReinforcementAIController::AddDomino() {
  PlayerController::AddDomino();
  // The counts are never changed by a hand's outcome: every entry keeps its (1, 1).
  myScore = gameController != nullptr ? gameController->scoreOfPlayer2 : 0;
  opponentScore = gameController != nullptr ? gameController->scoreOfPlayer1 : 0;
  winLoseStatusList.clear();
}

int ReinforcementAIController::boardPieces() const {
  return history->pieceCount();
}

// Each call makes new set objects, and sets compare by identity, so two calls never give equal
// statuses, even on the same board. Keys that are meant to match must share one status.
GameStatusModel ReinforcementAIController::GetGameStatus() const {
  std::set<DominoModel> board;
  for (const DominoRef& d : history->pieces()) board.insert(*Utility::DominoControllerToDominoModel(d.get()));
  std::set<DominoModel> hand;
  for (const DominoRef& d : dominoControllers) hand.insert(*Utility::DominoControllerToDominoModel(d.get()));
  GameStatusModel status;
  status.historySet = DominoModelSet::Make(std::move(board));
  status.playerSet = DominoModelSet::Make(std::move(hand));
  const auto& line = history->horizontalDominoes;
  const auto& arm = history->verticalDominoes;
  status.leftDomino = Utility::DominoControllerToDominoModel(line.empty() ? nullptr : line.front().get());
  status.rightDomino = Utility::DominoControllerToDominoModel(line.empty() ? nullptr : line.back().get());
  // With only the spinner on the arm, front and back are the same piece and both ends get its
  // numbers.
  status.upperDomino = Utility::DominoControllerToDominoModel(arm.empty() ? nullptr : arm.front().get());
  status.lowerDomino = Utility::DominoControllerToDominoModel(arm.empty() ? nullptr : arm.back().get());
  return status;
}

PlayActionModel ReinforcementAIController::keyOf(const ChosenWayToPlay& way) const {
  return PlayActionModel{status_,
                         ChosenWayToPlayModel{*Utility::DominoControllerToDominoModel(way.chosenDomino.get()),
                                              Utility::DominoControllerToDominoModel(way.chosenPlace.get())}};
}

void ReinforcementAIController::BeginComparison(const std::vector<ChosenWayToPlay>& candidates,
                                                const std::vector<int>&) {
  status_ = GetGameStatus();
  byTable_ = boardPieces() >= kTablePieces;
  ratios_.clear();
  if (!byTable_) return;
  for (const ChosenWayToPlay& c : candidates) {
    const auto it = winLoseDict.find(keyOf(c));
    // A play without an entry weighs 1 / (1 + 1) = 0.5.
    const WinLoseStatusModel counts = it == winLoseDict.end() ? WinLoseStatusModel{1, 1} : it->second;
    ratios_.push_back(static_cast<double>(counts.wins) / static_cast<double>(counts.wins + counts.loses));
  }
}

int ReinforcementAIController::Compare(std::size_t x, std::size_t y) const {
  if (!byTable_) return scores_[x] - scores_[y];
  // Ratios are compared and not subtracted, since 0.75 - 0.5 cut to an int would be 0 and read as
  // a tie.
  if (ratios_[x] < ratios_[y]) return -1;
  return ratios_[x] > ratios_[y] ? 1 : 0;
}

void ReinforcementAIController::OnPlayChosen(const ChosenWayToPlay& chosen) {
  if (!byTable_) return;
  // The piece has been turned since BeginComparison, but DominoModel puts the smaller number
  // first, so 6|2 and 2|6 give the same key.
  const PlayActionModel key = keyOf(chosen);
  const auto it = winLoseDict.find(key);
  if (it != winLoseDict.end()) {
    winLoseStatusList.push_back(it->second);
  } else {
    winLoseDict.emplace(key, WinLoseStatusModel{1, 1});
    winLoseStatusList.push_back(WinLoseStatusModel{1, 1});
  }
}

}  // namespace tessalo::domino
