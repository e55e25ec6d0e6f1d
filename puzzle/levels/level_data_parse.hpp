// Reads and writes the level text of the level tool: "pi_ece;wo_rd---tip" lines, and a three-part form.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/model/word_data.hpp"

namespace tessalo::puzzle {

class LevelDataParse final {
 public:
  // One level line of the two-part form.
  struct Line {
    std::string tip;
    std::vector<WordData> words;        // numbered 0 to n-1 in the order taken
    std::vector<std::string> repeated;  // entries dropped because their word was already taken
  };

  // The words and tip of one line (any "\r" already in it is removed from the tip); none when the line
  // does not split into exactly two non-empty parts at "---".
  static std::optional<Line> WordsLineParse(std::string_view line);

  // Tips and word lists of the level text; lines that do not parse are logged and skipped.
  // `decrypt` is accepted and ignored: the text is never encrypted.
  static void WordsStringParse(std::string_view bytes, std::vector<std::string>& tips,
                               std::vector<std::vector<WordData>>& levelWords, bool decrypt = false);

  // The form "tip---text---words" with pieces cut at "/"; a word's index is its entry's position in the
  // line, dropped repeats counted. Lines of another number of parts are logged and skipped.
  static void BibleTextParse(std::string_view bytes, std::vector<std::string>& tips, std::vector<std::string>& texts,
                             std::vector<std::vector<WordData>>& levelWords, bool decrypt = false);

  // The level text of the lists; `Encrypt` is accepted and ignored.
  static void WordDataToText(const std::vector<std::string>& tips, const std::vector<std::vector<WordData>>& levelWords,
                             std::string& text, bool Encrypt = false);
};

}  // namespace tessalo::puzzle
