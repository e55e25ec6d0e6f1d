// The level list read from its packed resource: one word list and one tip per level, and the filler.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/model/word_data.hpp"

namespace tessalo::shell {

struct LevelList final {
  // Level i of the game (the saved "level") is element i of both lists; they always have one size.
  std::vector<std::vector<puzzle::WordData>> levels;
  std::vector<std::string> tips;
};

class LevelListReader final {
 public:
  static constexpr std::int32_t kFillerSeed = 4814472;
  static constexpr int kFillerDraws = 12000;
  static constexpr std::int32_t kFirstCopiedLevel = 100;
  static constexpr std::int64_t kLevelsAhead = 10;

  // Every non-empty line is one level: "ab_c;d_ef---Tip". A line without a tip keeps its words with an
  // empty tip, so the numbers of the levels after it do not move; a line with no words part at all is
  // dropped. A word that repeats an earlier one of its line is dropped and the words are numbered 0 to
  // n-1 in the order taken, as play indexes words by number. Each case is logged.
  static LevelList Parse(std::string_view text);

  // When fewer than savedLevel + 10 levels exist, appends copies of parsed levels chosen by the seeded
  // generator (only levels 100 and up are copied). Returns how many were appended; none when the list
  // is empty. The result depends only on the list, so every start gives the same lengthened list.
  static std::size_t AppendFiller(LevelList& list, std::int32_t savedLevel);
};

}  // namespace tessalo::shell
