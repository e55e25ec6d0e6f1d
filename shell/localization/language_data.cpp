// Building the per-language record.
#include "shell/localization/language_data.hpp"

#include <utility>

#include "shell/localization/language_guide.hpp"

namespace tessalo::shell {

// Packs one language's start-up values into a record without setters: forCode looks up the
// tutorial entry, derives three resource names from the code and hands them all to the
// constructor, which moves the strings into place.
LanguageData::LanguageData(int index, int chapter, std::string guideWord, core::Vector3 guidePosition,
                           std::string levelPath, std::string guideDataPath, std::string dictPath)
    : index_(index),
      chapter_(chapter),
      guideWord_(std::move(guideWord)),
      guidePosition_(guidePosition),
      levelPath_(std::move(levelPath)),
      guideDataPath_(std::move(guideDataPath)),
      dictPath_(std::move(dictPath)) {}

LanguageData LanguageData::forCode(std::string_view code) {
  // A code outside the guide table still yields a record, with an empty word and height 200.
  const GuideEntry guide = LanguageGuide::forCode(code);
  const std::string c(code);
  // For "fr" this gives the word "CHIEN" at (0, 200, 0) and the names "lfr", "gfr" and "dfr".
  return LanguageData(0, 400, guide.word, core::Vector3(0.0f, static_cast<float>(guide.position), 0.0f),
                      "l" + c, "g" + c, "d" + c);
}

}  // namespace tessalo::shell
