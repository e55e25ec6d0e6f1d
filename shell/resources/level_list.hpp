// The level list read from its packed resource: one word list and one tip per level, and the filler.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/model/word_data.hpp"

namespace tessalo::shell {

// Level i of the game (the saved "level") is element i. The list keeps the text it was read from and
// where each level's words and tip lie in it; a level's word records are made the first time the level
// is asked for, and kept. The filler's copies are not stored at all: which level a copy repeats is
// worked out from the generator's draws when it is asked for. Start-up thus reads ten thousand levels
// without making a record; play only ever asks for a level or two.
class LevelList final {
 public:
  LevelList() = default;

  std::size_t size() const { return entries_.size() + filler_.count; }
  bool empty() const { return size() == 0; }

  // The words of `level` (below size()), numbered 0 to n-1. These are the list's own records: the
  // in-game controller sorts them in place and finds them so at the next start of the level, while
  // every other copy of the level keeps its own order.
  std::vector<puzzle::WordData>& operator[](std::size_t level);
  const std::vector<puzzle::WordData>& operator[](std::size_t level) const;

  std::string_view tip(std::size_t level) const;

  // Appends a level whose records were made elsewhere (tests, tools).
  void push_back(std::vector<puzzle::WordData> words, std::string_view tip);
  void clear();

 private:
  friend class LevelListReader;

  // Where a level lies in the text (a pushed level has no words part there: its records are made).
  struct Entry {
    std::uint32_t wordsAt = 0;
    std::uint32_t wordsLength = 0;
    std::uint32_t tipAt = 0;
    std::uint32_t tipLength = 0;
    std::uint32_t lineNumber = 0;
  };

  // A run of filler copies: level `at` + k repeats the level of the k-th draw taken modulo `base`.
  struct FillerRun {
    std::size_t at = 0;
    std::size_t count = 0;
    std::uint32_t base = 0;
  };

  std::vector<puzzle::WordData>& words(std::size_t level) const;
  const Entry& entry(std::size_t level) const;
  // The levels the run copies, in order (one pass over the draws).
  std::vector<std::uint32_t> fillerSources(std::size_t upTo) const;
  // Turns a run into entries of their own, so that another run can follow it.
  void settleFiller();

  std::string text_;
  // One entry per level, the filler's copies aside.
  std::vector<Entry> entries_;
  FillerRun filler_;
  // Records made so far, by level. Making them changes nothing a reader can see but the time it takes.
  mutable std::map<std::size_t, std::vector<puzzle::WordData>> made_;
};

class LevelListReader final {
 public:
  static constexpr std::int32_t kFillerSeed = 4814472;
  static constexpr int kFillerDraws = 12000;
  static constexpr std::int32_t kFirstCopiedLevel = 100;
  static constexpr std::int64_t kLevelsAhead = 10;

  // Every non-empty line is one level: "ab_c;d_ef---Tip". A line without a tip keeps its words with an
  // empty tip, so the numbers of the levels after it do not move; a line with no words part at all is
  // dropped. Each entry "ab_c" is the word "abc" with the pieces {"ab", "c"} (empty entries and pieces
  // kept). A word that repeats an earlier one of its line is dropped and the words are numbered 0 to
  // n-1 in the order taken, as play indexes words by number. Each repair is logged: the line faults
  // when the list is read, a repeated word when its level is first asked for.
  static LevelList Parse(std::string text);

  // When fewer than savedLevel + 10 levels exist, appends copies of parsed levels chosen by the seeded
  // generator (only levels 100 and up are copied). Returns how many were appended; none when the list
  // is empty. The result depends only on the list, so every start gives the same lengthened list.
  static std::size_t AppendFiller(LevelList& list, std::int32_t savedLevel);
};

}  // namespace tessalo::shell
