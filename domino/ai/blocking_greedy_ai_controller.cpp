// The blocking player's reading of what the opponent lacks.
#include "domino/ai/blocking_greedy_ai_controller.hpp"

#include "domino/board/history_controller.hpp"
#include "domino/board/utility.hpp"
#include "platform/core/log.hpp"

namespace tessalo::domino {

// Breaks ties between equally scored plays in favour of one that leaves an end showing a number
// the opponent seems to lack. After the base AddDomino has run, the end dominoes and the
// opponent's hand size are remembered. When candidates are later compared, the board is set
// against that snapshot to infer the missing numbers, so the snapshot must stay untouched in
// between.
void BlockingGreedyAIController::AddDomino() {
  PlayerController::AddDomino();
  UpdateOpponentData();
}

void BlockingGreedyAIController::UpdateOpponentData() {
  if (opponent == nullptr) {
    if (!warnedNoOpponent_)
      core::Log::warning("[Domino] " + playerName + ": no opponent to watch; no play counts as blocking");
    warnedNoOpponent_ = true;
    lastNumberOfOpponentDominoes = 0;
  } else {
    lastNumberOfOpponentDominoes = static_cast<int>(opponent->dominoControllers.size());
  }
  const auto& line = history->horizontalDominoes;
  const auto& arm = history->verticalDominoes;
  lastLeft = line.empty() ? nullptr : line.front();
  lastRight = line.empty() ? nullptr : line.back();
  lastUpper = arm.empty() || line.empty() ? nullptr : arm.front();
  lastLower = arm.empty() || line.empty() ? nullptr : arm.back();
}

std::set<int> BlockingGreedyAIController::GetOpponentMissingNumber() const {
  const auto& line = history->horizontalDominoes;
  const auto& arm = history->verticalDominoes;
  if (line.empty()) return {};
  const int left = Utility::GetOutsideNumber(*line.front(), PositionInHistory::Left);
  const int right = Utility::GetOutsideNumber(*line.back(), PositionInHistory::Right);
  std::set<int> armNumbers;
  int top = -1, bottom = -1;
  if (!arm.empty()) {
    top = Utility::GetOutsideNumber(*arm.front(), PositionInHistory::Upper);
    bottom = Utility::GetOutsideNumber(*arm.back(), PositionInHistory::Lower);
    armNumbers = {top, bottom};
  }
  // Ends are compared by domino, not by number. If the ends showed 3 and 5 with no arm and the
  // left one is now a new domino, the result is {5}: the end left alone is taken as one the
  // opponent could not match. The first changed end found decides.
  if (line.front() != lastLeft) {
    std::set<int> m{right};
    m.insert(armNumbers.begin(), armNumbers.end());
    return m;
  }
  if (line.back() != lastRight) {
    std::set<int> m{left};
    m.insert(armNumbers.begin(), armNumbers.end());
    return m;
  }
  // Past this check the arm has dominoes, so top and bottom hold real numbers and their -1 start
  // values never reach the result.
  if (arm.empty()) return {};
  if (arm.front() != lastUpper) return {left, right, bottom};
  if (arm.back() != lastLower) return {left, right, top};
  return {};
}

bool BlockingGreedyAIController::CanPlayDominoBlockOpponent(const ChosenWayToPlay& way) const {
  if (opponent == nullptr) return false;
  // A smaller hand than remembered means the opponent played without drawing to make up for it,
  // which says nothing about lacking a number. With 5 remembered, 4 now ends here, while drawing
  // one and playing one leaves 5 and goes on.
  if (static_cast<int>(opponent->dominoControllers.size()) < lastNumberOfOpponentDominoes) return false;
  if (!way.chosenPlace) return false;
  const std::set<int> missing = GetOpponentMissingNumber();
  const auto& line = history->horizontalDominoes;
  const auto& arm = history->verticalDominoes;
  if (missing.empty() || line.empty()) return false;
  const DominoController* end = way.chosenPlace.get();
  PositionInHistory position;
  if (line.front().get() == end) {
    position = PositionInHistory::Left;
  } else if (line.back().get() == end) {
    position = PositionInHistory::Right;
  } else if (arm.empty()) {
    return false;
  } else if (arm.front().get() == end) {
    position = PositionInHistory::Upper;
  } else if (arm.back().get() == end) {
    position = PositionInHistory::Lower;
  } else {
    return false;
  }
  return missing.contains(Utility::GetNextOutsideNumber(*way.chosenDomino, *end, position));
}

void BlockingGreedyAIController::BeginComparison(const std::vector<ChosenWayToPlay>& candidates,
                                                 const std::vector<int>&) {
  blocks_.clear();
  // One entry per candidate, in the same order, because Compare indexes blocks_ and scores_ with
  // the same positions; this has to run before Compare.
  for (const ChosenWayToPlay& c : candidates) blocks_.push_back(CanPlayDominoBlockOpponent(c));
}

int BlockingGreedyAIController::Compare(std::size_t x, std::size_t y) const {
  // Score outranks blocking: 7 against 5 gives 2 even when only the second play blocks, while 5
  // against 5 leaves the choice to blocks_.
  if (scores_[x] != scores_[y]) return scores_[x] - scores_[y];
  if (blocks_[x] && !blocks_[y]) return 1;
  if (blocks_[y] && !blocks_[x]) return -1;
  return 0;
}

}  // namespace tessalo::domino
