// The level tool's reader and writer of level text.
#include "puzzle/levels/level_data_parse.hpp"

#include <algorithm>
#include <unordered_set>

#include "platform/core/log.hpp"

namespace tessalo::puzzle {

namespace {

// Turns level text into parallel lists of tips and words, and writes the two-part form back. Both
// readers cut at line ends, then at "---", then at ";"; an entry stripped of its piece mark is the
// word, and the same entry cut at that mark gives the pieces. A line with the wrong number of
// parts adds nothing to any list, so one index means the same level in each of them. Repeated
// words are dropped within a line, not across lines.
std::vector<std::string_view> splitAt(std::string_view text, std::string_view separator, bool keepEmpty) {
  // The parts are views into `text`, which must outlive them.
  std::vector<std::string_view> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = text.find(separator, from);
    const std::string_view part = text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
    // With keepEmpty, "a;;b" cut at ";" gives "a", "" and "b"; without it the middle part is
    // dropped.
    if (keepEmpty || !part.empty()) parts.push_back(part);
    if (at == std::string_view::npos) break;
    from = at + separator.size();
  }
  return parts;
}

std::string without(std::string_view text, char drop) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != drop) out.push_back(c);
  }
  return out;
}

std::vector<std::string> piecesOf(std::string_view entry, std::string_view separator) {
  std::vector<std::string> pieces;
  // Empty pieces are kept, so "ab__cd" gives "ab", "" and "cd" and a later length check can see
  // the doubled mark.
  for (auto p : splitAt(entry, separator, true)) pieces.emplace_back(p);
  return pieces;
}

}  // namespace

std::optional<LevelDataParse::Line> LevelDataParse::WordsLineParse(std::string_view line) {
  const auto parts = splitAt(line, "---", false);
  if (parts.size() != 2) return std::nullopt;
  Line out;
  out.tip = without(parts[1], '\r');
  std::unordered_set<std::string> taken;
  for (auto entry : splitAt(parts[0], ";", true)) {
    std::string content = without(entry, '_');
    // Words are compared without their marks: after "ab_cd", the entry "abc_d" is a repeat, and
    // the first cut stays.
    if (!taken.insert(content).second) {
      out.repeated.emplace_back(entry);
      continue;
    }
    // Counting the words kept leaves no gap after a repeat: in "ab;ab;cd" the word "cd" gets index
    // 1.
    const auto index = static_cast<std::int32_t>(out.words.size());
    out.words.emplace_back(std::move(content), index, piecesOf(entry, "_"));
  }
  return out;
}

void LevelDataParse::WordsStringParse(std::string_view bytes, std::vector<std::string>& tips,
                                      std::vector<std::vector<WordData>>& levelWords, bool /*decrypt*/) {
  tips.clear();
  levelWords.clear();
  core::Log::info("LevelDataParse", "Test");
  for (auto line : splitAt(bytes, "\n", false)) {
    auto parsed = WordsLineParse(line);
    if (!parsed) {
      core::Log::error("LevelDataParse", line);
      continue;
    }
    tips.push_back(std::move(parsed->tip));
    levelWords.push_back(std::move(parsed->words));
  }
}

void LevelDataParse::BibleTextParse(std::string_view bytes, std::vector<std::string>& tips,
                                    std::vector<std::string>& texts, std::vector<std::vector<WordData>>& levelWords,
                                    bool /*decrypt*/) {
  tips.clear();
  texts.clear();
  levelWords.clear();
  if (bytes.empty()) return;
  for (auto line : splitAt(bytes, "\n", false)) {
    const auto parts = splitAt(line, "---", false);
    if (parts.size() != 3) {
      core::Log::error("LevelDataParse", line);
      continue;
    }
    std::vector<WordData> words;
    std::unordered_set<std::string> taken;
    std::int32_t position = 0;
    // The words come last in this form, so a "\r" would otherwise end up in the last piece. The
    // result needs a name because the entries below are views into it.
    const std::string wordsPart = without(parts[2], '\r');
    for (auto entry : splitAt(wordsPart, ";", true)) {
      std::string content = without(entry, '/');
      if (taken.insert(content).second) words.emplace_back(std::move(content), position, piecesOf(entry, "/"));
      // Advances for repeats too, so in "ab;ab;cd" the word "cd" gets index 2 here.
      ++position;
    }
    tips.emplace_back(parts[0]);
    texts.emplace_back(parts[1]);
    levelWords.push_back(std::move(words));
  }
}

void LevelDataParse::WordDataToText(const std::vector<std::string>& tips,
                                    const std::vector<std::vector<WordData>>& levelWords, std::string& text,
                                    bool /*Encrypt*/) {
  text.clear();
  for (std::size_t i = 0; i < levelWords.size(); ++i) {
    bool firstWord = true;
    for (const auto& w : levelWords[i]) {
      if (!firstWord) text += ';';
      firstWord = false;
      bool firstPiece = true;
      for (const auto& p : w.pieces()) {
        if (!firstPiece) text += '_';
        firstPiece = false;
        text += p;
      }
    }
    text += "---";
    // There may be fewer tips than levels; such a line ends right after "---".
    if (i < tips.size()) text += tips[i];
    text += '\n';
  }
}

}  // namespace tessalo::puzzle
