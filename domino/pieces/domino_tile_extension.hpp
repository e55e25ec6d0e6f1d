// The list shuffle the boneyard and the plain model use.
#pragma once

#include <cstddef>
#include <random>
#include <utility>
#include <vector>

#include "domino/pieces/domino_random.hpp"

namespace tessalo::domino::DominoTileExtension {

template <class T>
void Swap(std::vector<T>& list, std::size_t index1, std::size_t index2) {
  using std::swap;
  swap(list[index1], list[index2]);
}

// Every position in turn swaps with a position drawn from the whole list (not only the ones still
// unvisited). That is not a uniform shuffle, but it is how hands have always been dealt here.
template <class T>
void Shuffle(std::vector<T>& list, std::mt19937& generator = DominoRandom::generator()) {
  const std::size_t n = list.size();
  if (n == 0) return;
  std::uniform_int_distribution<std::size_t> draw(0, n - 1);
  for (std::size_t i = 0; i < n; ++i) Swap(list, i, draw(generator));
}

}  // namespace tessalo::domino::DominoTileExtension
