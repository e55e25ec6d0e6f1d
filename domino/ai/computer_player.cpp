// The computer players' turn.
#include "domino/ai/computer_player.hpp"

#include <algorithm>
#include <numeric>
#include <string>

#include "domino/ai/call_trace.hpp"
#include "domino/board/history_controller.hpp"
#include "domino/board/utility.hpp"
#include "domino/match/game_controller.hpp"
#include "domino/players/place_domino.hpp"
#include "platform/core/log.hpp"

namespace tessalo::domino {

namespace {

// Carries a computer player's turn over several Step calls. PlayDomino arms the draw step, which
// draws if no hand piece fits and reports a block if that does not help; the play step then
// weighs, chooses and hands over a piece. Weighing works on clones, so the live board and hand
// stay as they are until a choice is made. nextState carries the turn between calls, and Choose
// fills scores_ before the comparison hooks read it.
std::string fourValues(const DominoController& d) {
  return std::to_string(d.leftValue) + ", " + std::to_string(d.rightValue) + ", " +
         std::to_string(d.upperValue) + ", " + std::to_string(d.lowerValue);
}

}  // namespace

void ComputerPlayer::PlayDomino() {
  nextState = NextState::Draw;
}

void ComputerPlayer::Step() {
  const CallTrace::Scope scope("ComputerPlayer::Step");
  switch (nextState) {
    case NextState::Wait:
      break;
    case NextState::Draw:
      DrawStep();
      break;
    case NextState::Play:
      PlayStep();
      break;
  }
}

ComputerPlayer::PlacesMap ComputerPlayer::PlacesToPlay() const {
  PlacesMap places;
  places.reserve(dominoControllers.size());
  for (const DominoRef& piece : dominoControllers) {
    std::vector<DominoRef> ends = ListOfValidPlaces(*piece);
    if (!ends.empty()) places.emplace_back(piece, std::move(ends));
  }
  return places;
}

void ComputerPlayer::DrawStep() {
  // On an empty board every piece can open, so no places are looked up and no draw is made.
  if (!history->horizontalDominoes.empty()) {
    placesToPlay = PlacesToPlay();
    if (placesToPlay.empty()) {
      DrawDomino();
      placesToPlay = PlacesToPlay();
      if (placesToPlay.empty()) {
        // Wait first: a block may end the hand inside the report and hand this player the next turn.
        nextState = NextState::Wait;
        BeforeHandOff();
        gameController->PlayerIsBlocked(*this);
        return;
      }
    }
  }
  nextState = NextState::Play;
}

std::vector<ChosenWayToPlay> ComputerPlayer::Candidates() const {
  std::vector<ChosenWayToPlay> candidates;
  if (history->horizontalDominoes.empty()) {
    for (const DominoRef& piece : dominoControllers) candidates.emplace_back(piece, nullptr);
    return candidates;
  }
  for (const auto& [piece, ends] : PlacesToPlay())
    for (const DominoRef& end : ends) candidates.emplace_back(piece, end);
  return candidates;
}

int ComputerPlayer::GetScoreOfChosenWay(const ChosenWayToPlay& way) const {
  int s = 0;
  if (history->horizontalDominoes.empty()) {
    const DominoController& d = *way.chosenDomino;
    s = d.direction == DominoController::Direction::Vertical ? d.upperValue + d.lowerValue
                                                             : d.leftValue + d.rightValue;
  } else {
    HistoryController scratch = history->ScratchCopy();
    // The scratch board holds clones and Add finds an end by its address, so the live end has to
    // be swapped for its twin first.
    const DominoRef end = scratch.TwinOf(*history, way.chosenPlace.get());
    // PlaceDomino turns the piece it is given, so a clone is turned here and not the piece in the
    // hand.
    const DominoRef piece = way.chosenDomino->Clone();
    PlaceDomino(*piece, end.get(), scratch);
    if (auto error = scratch.Add(piece, end.get())) {
      core::Log::error("[Domino] weighing a play: " + *error);
      return 0;
    }
    s = Utility::GetSumOfHistoryDominoes(scratch);
  }
  return s % 5 == 0 ? s : 0;
}

void ComputerPlayer::BeginComparison(const std::vector<ChosenWayToPlay>&, const std::vector<int>&) {}

int ComputerPlayer::Compare(std::size_t x, std::size_t y) const {
  return scores_[x] - scores_[y];
}

// Needs at least one candidate, because the last element of the order is read unconditionally.
// Indexes are sorted, not the plays, so Compare can look up values by candidate number. Among
// equals the later candidate wins: scores 10, 0, 10 sort to indexes 1, 0, 2, and candidate 2 is
// played.
ChosenWayToPlay ComputerPlayer::Choose(const std::vector<ChosenWayToPlay>& candidates) {
  // Scores depend only on the candidate and the board, so each is worked out once for the turn.
  scores_.clear();
  for (const ChosenWayToPlay& c : candidates) scores_.push_back(GetScoreOfChosenWay(c));
  BeginComparison(candidates, scores_);
  std::vector<std::size_t> order(candidates.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [this](std::size_t x, std::size_t y) { return Compare(x, y) < 0; });
  return candidates[order.back()];
}

void ComputerPlayer::PlayStep() {
  const CallTrace::Scope scope("ComputerPlayer::Play");
  // Worked out now rather than kept from the draw step, so the list always matches the hand.
  const std::vector<ChosenWayToPlay> candidates = Candidates();
  if (candidates.empty()) {
    nextState = NextState::Draw;
    return;
  }
  const ChosenWayToPlay chosen = Choose(candidates);
  // The piece is turned before the board is asked, as Accepts compares the numbers by the way the
  // piece lies.
  PlaceDomino(*chosen.chosenDomino, chosen.chosenPlace.get(), *history);
  if (!history->Accepts(chosen.chosenDomino.get(), chosen.chosenPlace.get())) {
    core::Log::error("[Domino] " + playerName +
                     ": the board does not take the chosen play; the piece stays in the hand");
    nextState = NextState::Draw;
    return;
  }
  // The hand is not laid out again here: the face-down row keeps the gap until the next deal or draw.
  dominoControllers.erase(findInHand(chosen.chosenDomino.get()));
  // Runs before the board has the piece, so the hook still sees the board on which the choice was
  // made.
  OnPlayChosen(chosen);
  if (core::Log::minLevel() == core::LogLevel::Debug) {
    core::Log::debug("Chosen Domino: " + fourValues(*chosen.chosenDomino));
    if (chosen.chosenPlace) core::Log::debug("Chosen Place: " + fourValues(*chosen.chosenPlace));
    core::Log::debug(CallTrace::text());
  }
  // Set before the hand-off, since the match may start this player's next turn inside the call and
  // a later Wait would wipe that out.
  nextState = NextState::Wait;
  BeforeHandOff();
  gameController->PlayerPlayDomino(*this, chosen.chosenDomino, chosen.chosenPlace);
}

}  // namespace tessalo::domino
