// The boneyard: the 28 pieces of a double-six set, shuffled each hand and drawn from the front.
#pragma once

#include <random>
#include <vector>

#include "domino/pieces/domino_controller.hpp"

namespace tessalo::domino {

class TileController final {
 public:
  static constexpr int NUMTILE = 28;
  static constexpr int MAXNUM = 6;
  static constexpr int NUMDEAL = 7;
  // Where the boneyard's own entries stand: off the table.
  static constexpr core::Vector3 kOffBoard{100.0f, 0.0f, 0.0f};

  // Builds the set once: (0,0), (0,1) ... (6,6), every entry upright and undrawn.
  TileController();

  void Init();
  void Shuffle();
  void Shuffle(std::mt19937& generator);
  // Every entry undrawn again, in the order the last shuffle left.
  void ResetHand();
  bool IsDrawable() const;
  // A new piece with the first undrawn entry's numbers, upright and face shown, owned by the caller;
  // the entry stays here, marked drawn. Null when every entry is drawn.
  DominoRef DrawCard();

  // The entries themselves never leave the boneyard; hands and board hold copies.
  std::vector<DominoRef> dominoes;
};

}  // namespace tessalo::domino
