// The boneyard.
#include "domino/pieces/tile_controller.hpp"

#include <algorithm>

#include "domino/pieces/domino_tile_extension.hpp"

namespace tessalo::domino {

// Builds the 28 entries once and tracks which are drawn through their ownership mark alone.
// Shuffling reorders the entries, drawing marks the first unmarked one and returns a fresh piece
// with its numbers, and ResetHand clears the marks. A new hand therefore needs both a reset and a
// shuffle, in either order.
TileController::TileController() {
  dominoes.reserve(NUMTILE);
  Init();
}

void TileController::Init() {
  dominoes.clear();
  for (int upper = 0; upper <= MAXNUM; ++upper) {
    // Starting at upper avoids listing a pair twice: 7 + 6 + ... + 1 = 28 entries.
    for (int lower = upper; lower <= MAXNUM; ++lower) {
      DominoRef entry = DominoController::Create();
      entry->SetUpperLowerValues(upper, lower);
      entry->position = kOffBoard;
      dominoes.push_back(std::move(entry));
    }
  }
}

void TileController::Shuffle() {
  DominoTileExtension::Shuffle(dominoes);
}

void TileController::Shuffle(std::mt19937& generator) {
  DominoTileExtension::Shuffle(dominoes, generator);
}

void TileController::ResetHand() {
  // Pieces already handed out are separate objects and keep their owner.
  for (const DominoRef& entry : dominoes) entry->ownership = GameRole::BoneYard;
}

bool TileController::IsDrawable() const {
  return std::any_of(dominoes.begin(), dominoes.end(),
                     [](const DominoRef& d) { return d->ownership == GameRole::BoneYard; });
}

DominoRef TileController::DrawCard() {
  const auto entry = std::find_if(dominoes.begin(), dominoes.end(),
                                  [](const DominoRef& d) { return d->ownership == GameRole::BoneYard; });
  if (entry == dominoes.end()) return nullptr;
  // Marked as the first player's whoever draws: only "drawn or not" is ever read.
  (*entry)->ownership = GameRole::Player1;
  // The fresh piece can be turned, moved and given handlers without changing the entry, which
  // stays upright for the next hand.
  DominoRef piece = DominoController::Create();
  piece->ownership = GameRole::Player1;
  piece->SetUpperLowerValues((*entry)->upperValue, (*entry)->lowerValue);
  piece->isObservableByAll = true;
  return piece;
}

}  // namespace tessalo::domino
