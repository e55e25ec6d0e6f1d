// The level's word order: shortest first, by the exchange sort whose exact result the save relies on.
#pragma once

#include <vector>

#include "puzzle/model/word_data.hpp"

namespace tessalo::puzzle {

// Sorts in place by letter count. Each position keeps its `index`; only the text and the pieces move,
// so a word's number becomes the number of the position it ends in. The sort is not stable (aaa, bb,
// cc gives cc, bb, aaa) and saved levels depend on exactly this order: never swap in a library sort.
void SortWordList(std::vector<WordData>& words);

// Exchanges the text and pieces of two positions, leaving their numbers.
void SwapListWordValue(WordData& a, WordData& b);

}  // namespace tessalo::puzzle
