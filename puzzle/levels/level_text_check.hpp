// Checks a whole level text line by line against the limits play relies on, for the level tool.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/levels/split_settings.hpp"

namespace tessalo::puzzle {

struct LevelTextFault final {
  std::size_t line = 0;  // from 1, counting every line of the text
  std::string message;
};

struct LevelTextReport final {
  std::size_t levels = 0;  // non-empty lines
  std::vector<LevelTextFault> faults;
};

// Every non-empty line must read as "words---tip" with a tip, hold no empty, repeated or uncuttable
// word, no word of more than MaxSplit pieces, and pass the checker. Line ends are "\n" only.
// A text without a single level is a fault too.
LevelTextReport CheckLevelText(std::string_view text, const SplitSettings& settings = SplitSettings::LevelData());

}  // namespace tessalo::puzzle
