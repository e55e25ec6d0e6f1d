// The records of the win-ratio player's table: pieces, plays, board situations and their counts.
// Hashes wrap in 32 bits.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

#include "domino/pieces/domino_controller.hpp"

namespace tessalo::domino {

struct DominoModel final {
  int number1 = 0;  // the smaller
  int number2 = 0;  // the larger
  DominoModel(int a, int b);
  std::uint32_t hash() const;
  bool operator==(const DominoModel&) const = default;
  auto operator<=>(const DominoModel&) const = default;
};

struct ChosenWayToPlayModel final {
  DominoModel chosenDomino;
  std::optional<DominoModel> chosenPlace;
  std::uint32_t hash() const;
  bool operator==(const ChosenWayToPlayModel&) const = default;
};

// A set of pieces compared as an object: two sets are the same only when they are one set. The
// serial stands for the object's identity in the hash.
struct DominoModelSet final {
  std::set<DominoModel> models;
  std::uint32_t serial = 0;
  static std::shared_ptr<const DominoModelSet> Make(std::set<DominoModel> models);
};

struct GameStatusModel final {
  std::shared_ptr<const DominoModelSet> historySet;
  std::shared_ptr<const DominoModelSet> playerSet;
  std::optional<DominoModel> leftDomino, rightDomino, upperDomino, lowerDomino;
  std::uint32_t hash() const;
  bool operator==(const GameStatusModel& other) const;
};

struct PlayActionModel final {
  GameStatusModel gameStatusModel;
  ChosenWayToPlayModel chosenWayToPlay;
  std::uint32_t hash() const;
  bool operator==(const PlayActionModel&) const = default;
};

struct PlayActionModelHash final {
  std::size_t operator()(const PlayActionModel& m) const noexcept { return m.hash(); }
};

struct WinLoseStatusModel final {
  int wins = 0;
  int loses = 0;
};

namespace Utility {
// None for no piece; an upright piece by its upper and lower numbers, a lying one by left and right.
std::optional<DominoModel> DominoControllerToDominoModel(const DominoController* domino);
}  // namespace Utility

}  // namespace tessalo::domino
