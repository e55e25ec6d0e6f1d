// Accepts a level's cut only when no other combination of its pieces spells one of its words.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "puzzle/levels/split_settings.hpp"
#include "puzzle/model/word_data.hpp"

namespace tessalo::puzzle {

class Checker final {
 public:
  // One level word as the checker sees it.
  struct Data {
    std::string word;
    std::vector<std::string> splitStr;

    // The same number of pieces and the same text at each place.
    bool Match(const std::vector<std::string>& pieces) const;
  };

  // Why a level was refused: a piece of a length outside the limits, or pieces other than a word's own
  // cut that spell it.
  struct Rejection {
    bool lengthFault = false;
    std::string badPiece;             // set for a length fault
    std::string word;                 // set for a spelling fault
    std::vector<std::string> pieces;  // the combination that spells `word`
    std::string Describe() const;
  };

  explicit Checker(SplitSettings settings);

  bool CheckLevel(const std::vector<WordData>& words) const;
  bool CheckLevel(const std::vector<Data>& datas) const;

  // The first fault the search meets, or none when the level is accepted.
  std::optional<Rejection> FindRejection(const std::vector<Data>& datas) const;

  static std::vector<Data> ToData(const std::vector<WordData>& words);
  const SplitSettings& Settings() const { return settings_; }

 private:
  SplitSettings settings_;
};

}  // namespace tessalo::puzzle
