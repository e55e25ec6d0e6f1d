// The process-wide generator of the domino game.
#include "domino/pieces/domino_random.hpp"

#include <string>

#include "platform/core/log.hpp"

namespace tessalo::domino {

namespace {

// Keeps the engine, its seed and the seeded flag in one function-local static, built on first use;
// generator() seeds it if nobody has, and reseeding acts on the same engine, so references handed
// out earlier stay valid.
struct State {
  std::mt19937 engine;
  std::uint32_t seed = 0;
  bool seeded = false;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

std::mt19937& DominoRandom::generator() {
  State& s = state();
  if (!s.seeded) seed(std::nullopt);
  return s.engine;
}

std::uint32_t DominoRandom::seed(std::optional<std::uint32_t> seed) {
  State& s = state();
  s.seed = seed ? *seed : std::random_device{}();
  s.engine.seed(s.seed);
  s.seeded = true;
  core::Log::info("[Domino] shuffle seed " + std::to_string(s.seed) +
                  (seed ? " (given)" : " (random device)"));
  return s.seed;
}

std::uint32_t DominoRandom::seedInUse() {
  // Called for its side effect: the seed is set before it is read.
  generator();
  return state().seed;
}

}  // namespace tessalo::domino
