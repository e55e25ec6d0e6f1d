// The level's exchange sort by word length.
#include "puzzle/model/word_sort.hpp"

#include <cstddef>
#include <utility>

#include "platform/core/utf8.hpp"

namespace tessalo::puzzle {

void SwapListWordValue(WordData& a, WordData& b) {
  std::swap(a.content, b.content);
  std::swap(a.splitData, b.splitData);
}

void SortWordList(std::vector<WordData>& words) {
  // Signed, so an empty list starts at i = -1 and the loop ends at once.
  const auto n = static_cast<std::ptrdiff_t>(words.size());
  for (std::ptrdiff_t i = n - 1; i >= 0; --i) {
    for (std::ptrdiff_t j = 0; j < i; ++j) {
      auto& at = words[static_cast<std::size_t>(i)];
      auto& before = words[static_cast<std::size_t>(j)];
      // Strictly shorter, so equal lengths stay put. For aaa, bb, cc the pass i = 2 swaps aaa with
      // cc, and no later comparison swaps again.
      if (core::utf8::length(at.content) < core::utf8::length(before.content)) SwapListWordValue(at, before);
    }
  }
}

}  // namespace tessalo::puzzle
