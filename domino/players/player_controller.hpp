// A seat's player: the hand, its deal and layout, drawing from the boneyard, where a piece may go,
// and, used by itself, the human player, who plays by clicking a hand piece and then a board end.
#pragma once

#include <string>
#include <vector>

#include "domino/pieces/domino_controller.hpp"

namespace tessalo::domino {

class GameController;
class HistoryController;
class TileController;

class PlayerController {
 public:
  static constexpr int kNumberOfCardsToDraw = 7;

  PlayerController() = default;
  virtual ~PlayerController() = default;
  PlayerController(const PlayerController&) = delete;
  PlayerController& operator=(const PlayerController&) = delete;

  // Deals the first seven of a hand when a deal is due, then lays the hand out in its row.
  virtual void AddDomino();
  // The start of this player's turn. The human waits for clicks, drawing first when nothing fits
  // and reporting a block when the boneyard gave nothing that fits.
  virtual void PlayDomino();
  // The per-frame step of the seat while its object is active; the human's does nothing.
  virtual void Step() {}
  // Whether the hand is shown face up (only the human's).
  virtual bool ShowsFaces() const { return true; }
  // Whether clicks on its pieces reach the click road. The computer players that take their own
  // turns say no: a person's click must not play for them.
  virtual bool TakesClicks() const { return true; }

  void ResetHand();
  bool HasCardToPlay() const;
  // The board ends the piece matches, in end order (line's first and last, arm's first and last),
  // each end listed as often as it matches; empty when there is none.
  std::vector<DominoRef> ListOfValidPlaces(const DominoController& playingDomino) const;
  void DrawDomino();
  void DominoOnClick(DominoController& clickedDomino);
  void registerDomino();
  void Selecteffect(DominoController& selected) const;
  void PlayerPlayDomino();
  bool holds(const DominoController* piece) const;
  // Puts a piece the board refused back into the hand and lays the hand out again.
  void ReturnToHand(const DominoRef& piece);

  GameController* gameController = nullptr;
  std::vector<DominoRef> dominoControllers;
  TileController* tileController = nullptr;
  HistoryController* history = nullptr;
  DominoRef chosenDomino;
  DominoRef chosenPlace;
  bool readytoplay = false;
  // The match's turn text, read to know whose turn it is.
  const std::string* turnText = nullptr;
  int startPosition1 = -8;
  int startPosition2 = 8;
  std::string playerName;
  int cnt = 0;
  float dominoScale = 1.5f;
  bool isFirstDeal = true;
  bool drawFlag = false;
  // Whether the seat's object is active: an inactive player takes no per-frame steps.
  bool active = false;

 protected:
  DominoRef find(const DominoController& piece) const;
  std::vector<DominoRef>::iterator findInHand(const DominoController* piece);
};

}  // namespace tessalo::domino
