// The first tutorial's word for each language, with its legacy tile index and guide position.
#pragma once

#include <string>
#include <string_view>

namespace tessalo::shell {

struct GuideEntry final {
  std::string word;  // upper case, as it stands in the first level of the language's list
  int tileIndex = 2;
  int position = 200;
};

class LanguageGuide final {
 public:
  // A code outside the table gives the empty word, tile index 2 and position 200.
  static GuideEntry forCode(std::string_view code);

  // The same for the current language code.
  static std::string getGuidWord();
  static int getGuidWordIdx();
  static int getGuidePosition();
};

}  // namespace tessalo::shell
