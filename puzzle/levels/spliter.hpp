// Cuts every word of a level into random pieces and retries until the checker accepts the level.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "puzzle/levels/checker.hpp"
#include "puzzle/levels/split_settings.hpp"
#include "puzzle/model/word_data.hpp"

namespace tessalo::puzzle {

class Spliter final {
 public:
  explicit Spliter(SplitSettings settings);

  // True when a cut the checker accepts was found before the time-out; `out` receives the last cut
  // tried. A word that cannot be cut within the limits at all (more than MaxSplit x SplitMaxLength
  // letters) gives false at once, without retrying, and `problem` names it.
  bool Split(const std::vector<WordData>& words, std::vector<WordData>& out, std::string* problem = nullptr) const;

  // Where to cut a word of `length` letters: the index of each piece's last letter, the last one being
  // length - 1; none when the limits leave no way to cut it. `words` is the level being cut.
  std::optional<std::vector<std::int32_t>> GetSplitIndexs(std::int32_t length,
                                                          const std::vector<WordData>& words) const;

  // The cut positions for `pieces` pieces, each length drawn within the limits; none when they cross.
  std::optional<std::vector<std::int32_t>> CalculateSplit(std::int32_t length, std::int32_t pieces) const;

  // The text cut after each position (letters are code points); no positions give the whole word.
  static std::vector<std::string> Split(const std::string& word, const std::vector<std::int32_t>& positions);

  // The value of the first entry whose threshold exceeds a draw in [0, 1), else the last entry's.
  std::int32_t GetRandomNumber(const std::vector<std::pair<float, std::int32_t>>& table) const;

  const Checker& GetChecker() const { return checker_; }
  const SplitSettings& Settings() const { return settings_; }

 private:
  void CalculateNumber(const std::vector<WordData>& words) const;

  SplitSettings settings_;
  Checker checker_;
};

}  // namespace tessalo::puzzle
