// The seat's player and the human's click road.
#include "domino/players/player_controller.hpp"

#include <algorithm>

#include "domino/board/history_controller.hpp"
#include "domino/board/utility.hpp"
#include "domino/match/game_controller.hpp"
#include "domino/pieces/tile_controller.hpp"
#include "domino/players/place_domino.hpp"
#include "platform/core/log.hpp"

namespace tessalo::domino {

namespace {

using Direction = DominoController::Direction;

// Runs a seat's hand: dealing and laying it out, drawing when stuck, and turning clicks into
// plays. A click on a hand piece sets chosenDomino, a later click on a board end sets chosenPlace
// and readytoplay, and PlayerPlayDomino then checks the play with the board before the piece
// leaves the hand for the match. On an empty board one click does it all. AddDomino runs after
// each change of the hand, to space the row and renew the handlers.
bool knownSeatName(const std::string& name) {
  return name == "player1" || name == "player2";
}

}  // namespace

bool PlayerController::holds(const DominoController* piece) const {
  return std::any_of(dominoControllers.begin(), dominoControllers.end(),
                     [piece](const DominoRef& d) { return d.get() == piece; });
}

std::vector<DominoRef>::iterator PlayerController::findInHand(const DominoController* piece) {
  return std::find_if(dominoControllers.begin(), dominoControllers.end(),
                      [piece](const DominoRef& d) { return d.get() == piece; });
}

// Turns the bare reference a click delivers into a shared pointer, looking in the hand first and
// then on the board; null if the piece is in neither.
DominoRef PlayerController::find(const DominoController& piece) const {
  for (const DominoRef& d : dominoControllers)
    if (d.get() == &piece) return d;
  if (history != nullptr) {
    for (const DominoRef& d : history->horizontalDominoes)
      if (d.get() == &piece) return d;
    for (const DominoRef& d : history->verticalDominoes)
      if (d.get() == &piece) return d;
  }
  return nullptr;
}

void PlayerController::AddDomino() {
  if (isFirstDeal) {
    for (int i = 0; i < kNumberOfCardsToDraw; ++i) {
      // A boneyard that runs out gives null, and the hand is simply shorter.
      if (DominoRef piece = tileController->DrawCard()) dominoControllers.push_back(std::move(piece));
    }
    isFirstDeal = false;
  }
  float y = 0.0f;
  if (playerName == "player1") {
    y = static_cast<float>(startPosition1);
  } else if (playerName == "player2") {
    y = static_cast<float>(startPosition2);
  } else {
    // An unknown seat has been dealt its pieces by now, but they get no place in a row and no
    // handler.
    return;
  }
  // Integer division cuts towards zero: 7 pieces start at -3 and end at 3, 8 start at -4 and also
  // end at 3.
  cnt = -static_cast<int>(dominoControllers.size()) / 2;
  for (const DominoRef& piece : dominoControllers) {
    piece->position = {static_cast<float>(cnt), y, 0.0f};
    ++cnt;
    piece->scale = dominoScale;
    if (TakesClicks()) {
      // The handler holds a bare pointer to this player, so the player must outlive the pieces
      // that carry it.
      piece->onClick = [this](DominoController& clicked) { DominoOnClick(clicked); };
    } else {
      piece->onClick = nullptr;
    }
    if (!ShowsFaces()) piece->isObservableByAll = false;
  }
}

void PlayerController::PlayDomino() {
  if (HasCardToPlay()) {
    // Does nothing until a click has chosen a piece and made it ready, so a playable hand just
    // waits here.
    PlayerPlayDomino();
    return;
  }
  // HasCardToPlay is false on an empty board as well, where any piece may open; without this test
  // the player would draw.
  if (history->empty()) return;
  DrawDomino();
  // Still no fit after drawing means that the boneyard is used up.
  if (!HasCardToPlay()) gameController->PlayerIsBlocked(*this);
}

void PlayerController::ResetHand() {
  dominoControllers.clear();
  chosenDomino.reset();
  chosenPlace.reset();
  readytoplay = false;
  // Makes the next AddDomino deal a full hand again.
  isFirstDeal = true;
}

bool PlayerController::HasCardToPlay() const {
  return std::any_of(dominoControllers.begin(), dominoControllers.end(),
                     [this](const DominoRef& d) { return !ListOfValidPlaces(*d).empty(); });
}

std::vector<DominoRef> PlayerController::ListOfValidPlaces(const DominoController& playing) const {
  std::vector<DominoRef> places;
  const auto& line = history->horizontalDominoes;
  const auto& arm = history->verticalDominoes;
  // An empty list here means that there is no end to join, not that the piece is unplayable;
  // callers test for an empty board themselves.
  if (line.empty() && arm.empty()) return places;
  std::vector<DominoRef> ends;
  if (!line.empty()) {
    ends.push_back(line.front());
    ends.push_back(line.back());
  }
  if (!arm.empty()) {
    ends.push_back(arm.front());
    ends.push_back(arm.back());
  }
  // A piece that is several ends is weighed once per listing and per end it is: repeats are kept.
  for (const DominoRef& end : ends) {
    const DominoController& e = *end;
    if (!line.empty() && line.front() == end &&
        playing.hasNumber(Utility::GetOutsideNumber(e, PositionInHistory::Left)))
      places.push_back(end);
    if (!line.empty() && line.back() == end &&
        playing.hasNumber(Utility::GetOutsideNumber(e, PositionInHistory::Right)))
      places.push_back(end);
    if (!arm.empty() && arm.front() == end &&
        playing.hasNumber(Utility::GetOutsideNumber(e, PositionInHistory::Upper)))
      places.push_back(end);
    if (!arm.empty() && arm.back() == end &&
        playing.hasNumber(Utility::GetOutsideNumber(e, PositionInHistory::Lower)))
      places.push_back(end);
  }
  return places;
}

// Must not be called on an empty board: no place is valid there, so the loop would draw the whole
// boneyard. PlayDomino tests for that first.
void PlayerController::DrawDomino() {
  if (HasCardToPlay()) return;
  while (tileController->IsDrawable()) {
    DominoRef piece = tileController->DrawCard();
    if (!piece) break;
    dominoControllers.push_back(std::move(piece));
    // Lays out the longer row and gives the new piece its handler and its hidden face, if the seat
    // hides them.
    AddDomino();
    if (HasCardToPlay()) break;
  }
}

// Overwrites whatever handler the ends had, so they answer to this player. A piece that is no
// longer an end may keep its handler; MatchingEnd then gives None and the click plays nothing.
void PlayerController::registerDomino() {
  const auto handler = [this](DominoController& clicked) { DominoOnClick(clicked); };
  const auto& line = history->horizontalDominoes;
  const auto& arm = history->verticalDominoes;
  if (!line.empty()) {
    line.front()->onClick = handler;
    line.back()->onClick = handler;
  }
  if (!arm.empty()) {
    arm.front()->onClick = handler;
    arm.back()->onClick = handler;
  }
}

// Reads isClicked, so the flag must be changed first. Player1's piece moves up 0.5 when selected
// and down 0.5 when released; the other seat's moves the opposite way.
void PlayerController::Selecteffect(DominoController& selected) const {
  const float step = selected.isClicked ? 0.5f : -0.5f;
  selected.position.y += playerName == "player1" ? step : -step;
}

void PlayerController::DominoOnClick(DominoController& clickedDomino) {
  // Each click must earn readiness anew, so a hand click cannot inherit it from an earlier click
  // on the board.
  readytoplay = false;
  const std::string expected = turnText != nullptr && *turnText == "Player1's turn" ? "player1" : "player2";
  if (playerName != expected || !TakesClicks()) return;

  if (holds(&clickedDomino)) {
    // Done on each hand click, because the ends change with every play and may still answer to the
    // other player.
    registerDomino();
    const DominoRef clicked = find(clickedDomino);
    if (!chosenDomino) {
      chosenDomino = clicked;
      chosenDomino->isClicked = true;
      Selecteffect(*chosenDomino);
    } else if (chosenDomino == clicked) {
      chosenDomino->isClicked = false;
      Selecteffect(*chosenDomino);
      chosenDomino.reset();
    } else {
      chosenDomino->isClicked = false;
      Selecteffect(*chosenDomino);
      chosenDomino = clicked;
      chosenDomino->isClicked = true;
      Selecteffect(*chosenDomino);
    }
  } else if (chosenDomino) {
    // The clicked piece is not in the hand, so it may be the end to join; MatchingEnd decides that
    // below.
    readytoplay = true;
  }
  if (!chosenDomino) return;

  if (history->empty()) {
    // On an empty board the click that selects a piece also plays it.
    chosenPlace.reset();
    readytoplay = true;
    PlaceDomino(*chosenDomino, nullptr, *history);
    PlayerPlayDomino();
    // Also drops the choice when PlayerPlayDomino returned early, so the next click starts afresh.
    chosenDomino.reset();
    return;
  }
  // A click that only selected a hand piece stops here and waits for an end.
  if (!readytoplay) return;

  const EndKind kind = MatchingEnd(*history, *chosenDomino, clickedDomino);
  if (kind == EndKind::None) return;
  // Read with the end's direction before the play, which may change the board; the text built from
  // them is logged afterwards.
  const int e = OpenNumber(*history, clickedDomino, kind);
  const bool special = chosenDomino->smallerValue() == e && chosenDomino->largerValue() == e;
  const bool endH = clickedDomino.direction == Direction::Horizontal;
  std::string line = "excute ";
  switch (kind) {
    case EndKind::LineLeft:
      line += endH ? (special ? "h_left,h_horizontal,p_special" : "h_left,h_horizontal,p_normal")
                   : "h_left,h_vertical,p_normal";
      break;
    case EndKind::LineRight:
      line += endH ? (special ? "h_right,h_horizontal,p_special" : "h_right,h_horizontal,p_normal")
                   : "h_right,h_vertical,p_normal";
      break;
    case EndKind::ArmTop:
      line += !endH ? (special ? "h_top,h_vertical,p_special" : "h_top,h_vertical,p_normal")
                    : "h_top,h_horizontal,p_normal";
      break;
    case EndKind::ArmBottom:
      line += !endH ? (special ? "h_bottom,h_vertical,p_special" : "h_bottom,h_vertical,p_normal")
                    : "h_bottom,h_horizontal,p_normal";
      break;
    case EndKind::None:
      break;
  }
  chosenPlace = find(clickedDomino);
  // Turned before PlayerPlayDomino, so the board's check sees the piece as it will lie.
  PlaceDomino(*chosenDomino, &clickedDomino, *history);
  PlayerPlayDomino();
  core::Log::debug(line);
}

void PlayerController::PlayerPlayDomino() {
  if (!chosenDomino || !readytoplay) return;
  if (!knownSeatName(playerName)) {
    // A seat the match cannot name would take the piece out of the hand and never reach the board.
    core::Log::error("[Domino] a seat named '" + playerName + "' cannot play; the piece stays in the hand");
    return;
  }
  // Local copies keep both pieces alive once the hand and the members let go of them.
  const DominoRef piece = chosenDomino;
  const DominoRef place = chosenPlace;
  // Asked before the erase, so a refusal leaves hand and choice as they were.
  if (!history->Accepts(piece.get(), place.get())) {
    core::Log::error("[Domino] the board does not take that play; the piece stays in the hand");
    return;
  }
  dominoControllers.erase(findInHand(piece.get()));
  AddDomino();
  // Cleared before the match is called, so that nothing it triggers finds the old choice and plays
  // it again.
  chosenDomino.reset();
  chosenPlace.reset();
  gameController->PlayerPlayDomino(*this, piece, place);
}

void PlayerController::ReturnToHand(const DominoRef& piece) {
  // The holds test keeps a piece from entering the hand twice.
  if (!piece || holds(piece.get())) return;
  dominoControllers.push_back(piece);
  AddDomino();
}

}  // namespace tessalo::domino
