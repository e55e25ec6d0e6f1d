// The word-meaning lookup over an optional meanings document (JSON): none is shipped, so every word
// reads with one empty meaning line unless a document is loaded.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/model/word_mean.hpp"

namespace tessalo::puzzle {

// One group of meanings; an empty partOfSpeech when the document gives none.
struct POSMeanings final {
  std::optional<std::string> partOfSpeech;
  std::vector<std::string> meanings;
};

struct WordMeanEntry final {
  std::string word;
  std::vector<POSMeanings> groups;
};

class WordMeanings final {
 public:
  // The document in use (none until one is loaded).
  static std::optional<std::vector<WordMeanEntry>>& Document();
  // Decodes UTF-8 (a byte-order mark dropped) and reads the document; false (and no document) when
  // it is not a meanings document.
  static bool LoadMeansAsync(std::string_view bytes);
  static void Clear() { Document().reset(); }
  static WordMean GetWordMean(const std::string& word);
  // Most meanings first; groups with equal counts keep their order.
  static void SortPOSMList(std::vector<POSMeanings>& groups);
};

}  // namespace tessalo::puzzle
