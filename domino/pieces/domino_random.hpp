// The domino game's one random generator: seeded once per process, from the system's random device
// unless a seed is given, so that a run can be repeated.
#pragma once

#include <cstdint>
#include <optional>
#include <random>

namespace tessalo::domino {

class DominoRandom final {
 public:
  // The generator every shuffle of the game draws from. Seeded from the random device on first use
  // when nobody seeded it before.
  static std::mt19937& generator();
  // Seeds the generator (a given seed, else one from the random device), logs the seed in use and
  // returns it. Calling it again reseeds: tests and repeated runs start from a known state.
  static std::uint32_t seed(std::optional<std::uint32_t> seed);
  static std::uint32_t seedInUse();
};

}  // namespace tessalo::domino
