// The meanings of one word, one line each, as the word-meaning lookup builds them.
#pragma once

#include <string>
#include <vector>

namespace tessalo::puzzle {

struct WordMean final {
  std::string word;
  std::vector<std::string> means;
};

}  // namespace tessalo::puzzle
