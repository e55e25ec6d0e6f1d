// The first-fit computer player. Seated, it takes its turns as the human does (face down, drawing and
// reporting a block at a turn's start, playing only by clicks on its pieces and a board end); its own
// turn routine, FirstFitTurn, plays the first piece that fits, but the match never calls it.
#pragma once

#include "domino/players/player_controller.hpp"

namespace tessalo::domino {

class AIController final : public PlayerController {
 public:
  static constexpr int kNumberOfCardsToDraw = 7;

  bool ShowsFaces() const override { return false; }

  // Draws when nothing fits on a non-empty board, then plays the first fit and hands it to the match.
  void FirstFitTurn();
  // During its own turn only: AIPlay, then AIPlaceDomino.
  void AIPlayDomino();
  // The first hand piece, in hand order, and the first end it fits, in end order; the first hand
  // piece on an empty board. With no fit both keep their values.
  void AIPlay();
  void AIPlaceDomino();

  DominoRef AIchosenDomino;
  DominoRef AIchosenplace;
};

}  // namespace tessalo::domino
