// The first-fit player.
#include "domino/players/ai_controller.hpp"

#include "domino/board/history_controller.hpp"
#include "domino/match/game_controller.hpp"
#include "domino/players/place_domino.hpp"
#include "platform/core/log.hpp"

namespace tessalo::domino {

// Plays a whole turn: draw if nothing fits, choose a piece and an end, turn the piece, check it
// with the board, then take it from the hand and pass it to the match. The choice travels in
// AIchosenDomino and AIchosenplace, which are cleared only once the board accepts. A refused piece
// stays in the hand, already turned.
void AIController::FirstFitTurn() {
  if (!history->empty() && !HasCardToPlay()) DrawDomino();
  AIPlayDomino();
  // AIPlay leaves an earlier choice standing when nothing fits, so the piece must still be in this
  // hand.
  if (!AIchosenDomino || !holds(AIchosenDomino.get())) return;
  if (!history->Accepts(AIchosenDomino.get(), AIchosenplace.get())) {
    core::Log::error("[Domino] " + playerName +
                     ": the board does not take the first fit; the piece stays in the hand");
    return;
  }
  const DominoRef piece = AIchosenDomino;
  const DominoRef place = AIchosenplace;
  dominoControllers.erase(findInHand(piece.get()));
  AddDomino();
  AIchosenDomino.reset();
  AIchosenplace.reset();
  gameController->PlayerPlayDomino(*this, piece, place);
}

void AIController::AIPlayDomino() {
  // Any text other than the first player's, or none, counts as player2's turn.
  const std::string expected = turnText != nullptr && *turnText == "Player1's turn" ? "player1" : "player2";
  if (playerName != expected) return;
  AIPlay();
  AIPlaceDomino();
}

void AIController::AIPlay() {
  if (history->empty()) {
    AIchosenplace.reset();
    AIchosenDomino = dominoControllers.empty() ? nullptr : dominoControllers.front();
    return;
  }
  const auto& line = history->horizontalDominoes;
  const auto& arm = history->verticalDominoes;
  std::vector<DominoRef> ends;
  if (!line.empty()) {
    ends.push_back(line.front());
    ends.push_back(line.back());
  }
  if (!arm.empty()) {
    ends.push_back(arm.front());
    ends.push_back(arm.back());
  }
  // Hand order outranks end order: an earlier piece that fits the last end beats a later one that
  // fits the first.
  for (const DominoRef& piece : dominoControllers) {
    for (const DominoRef& end : ends) {
      if (MatchingEnd(*history, *piece, *end) != EndKind::None) {
        AIchosenDomino = piece;
        AIchosenplace = end;
        return;
      }
    }
  }
}

void AIController::AIPlaceDomino() {
  if (AIchosenDomino) PlaceDomino(*AIchosenDomino, AIchosenplace.get(), *history);
}

}  // namespace tessalo::domino
