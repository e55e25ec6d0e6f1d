// Level-list parsing, written for speed: it runs on the main thread during start-up.
#include "shell/resources/level_list.hpp"

#include <cstring>
#include <string>

#include "platform/core/log.hpp"
#include "shell/resources/subtractive_random.hpp"

namespace tessalo::shell {

namespace {

constexpr char kTag[] = "ControlLoading";
constexpr std::string_view kSeparator = "---";

// The parts of a line between "---" separators, empty ones skipped: the first two are kept.
struct LineParts {
  std::string_view words;
  std::string_view tip;
  int count = 0;
};

LineParts cutLine(std::string_view line) {
  LineParts parts;
  std::size_t from = 0;
  while (parts.count < 2) {
    const std::size_t at = line.find(kSeparator, from);
    const std::string_view part = line.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
    if (!part.empty()) {
      (parts.count == 0 ? parts.words : parts.tip) = part;
      ++parts.count;
    }
    if (at == std::string_view::npos) break;
    from = at + kSeparator.size();
  }
  return parts;
}

// One entry "ab_c" becomes content "abc" and pieces {"ab", "c"}; empty pieces are kept.
void readEntry(std::string_view entry, std::string& content, std::vector<std::string>& pieces) {
  content.clear();
  pieces.clear();
  std::size_t from = 0;
  while (true) {
    const auto* cut = static_cast<const char*>(std::memchr(entry.data() + from, '_', entry.size() - from));
    const std::size_t at = cut ? static_cast<std::size_t>(cut - entry.data()) : entry.size();
    pieces.emplace_back(entry.data() + from, at - from);
    content.append(entry.data() + from, at - from);
    if (!cut) break;
    from = at + 1;
  }
}

void parseWords(std::string_view words, std::vector<puzzle::WordData>& level, std::size_t lineNumber) {
  std::string content;
  std::size_t from = 0;
  bool repeated = false;
  while (true) {
    const auto* cut = static_cast<const char*>(std::memchr(words.data() + from, ';', words.size() - from));
    const std::size_t at = cut ? static_cast<std::size_t>(cut - words.data()) : words.size();
    std::vector<std::string> pieces;
    readEntry(words.substr(from, at - from), content, pieces);
    bool taken = false;
    for (const auto& w : level) {
      if (w.content == content) {
        taken = true;
        break;
      }
    }
    if (taken) {
      repeated = true;
    } else {
      level.emplace_back(content, static_cast<std::int32_t>(level.size()), std::move(pieces));
    }
    if (!cut) break;
    from = at + 1;
  }
  if (repeated) {
    core::Log::warning(kTag, "level line " + std::to_string(lineNumber) +
                                 " repeats a word: the repeat is dropped and the words renumbered");
  }
}

}  // namespace

LevelList LevelListReader::Parse(std::string_view text) {
  LevelList list;
  const std::size_t roughLines = text.size() / 48 + 1;
  list.levels.reserve(roughLines);
  list.tips.reserve(roughLines);
  std::size_t from = 0;
  std::size_t lineNumber = 0;
  while (from < text.size()) {
    const auto* end = static_cast<const char*>(std::memchr(text.data() + from, '\n', text.size() - from));
    const std::size_t at = end ? static_cast<std::size_t>(end - text.data()) : text.size();
    std::string_view line = text.substr(from, at - from);
    from = at + 1;
    ++lineNumber;
    // A line end written as "\r\n" is still a line end: the "\r" would otherwise end up in the tip.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const LineParts parts = cutLine(line);
    if (parts.count == 0) {
      core::Log::warning(kTag, "level line " + std::to_string(lineNumber) + " holds no words: dropped");
      continue;
    }
    if (parts.count == 1) {
      core::Log::warning(kTag, "level line " + std::to_string(lineNumber) + " has no tip: kept with an empty tip");
    }
    list.levels.emplace_back();
    parseWords(parts.words, list.levels.back(), lineNumber);
    list.tips.emplace_back(parts.tip);
  }
  return list;
}

std::size_t LevelListReader::AppendFiller(LevelList& list, std::int32_t savedLevel) {
  const std::size_t n = list.levels.size();
  if (n == 0) return 0;
  if (static_cast<std::int64_t>(n) >= static_cast<std::int64_t>(savedLevel) + kLevelsAhead) return 0;
  const auto count = static_cast<std::int32_t>(n);
  std::vector<std::int32_t> chosen;
  chosen.reserve(kFillerDraws);
  SubtractiveRandom random(kFillerSeed);
  for (int i = 0; i < kFillerDraws; ++i) {
    const std::int32_t b = random.Next() % count;
    if (b >= kFirstCopiedLevel) chosen.push_back(b);
  }
  list.levels.reserve(n + chosen.size());
  list.tips.reserve(n + chosen.size());
  // A copy is new WordData records in a list of its own, so sorting one level's words in place never
  // reorders another; the piece arrays are shared, which is safe because they are immutable.
  for (const std::int32_t b : chosen) {
    const auto at = static_cast<std::size_t>(b);
    list.tips.push_back(list.tips[at]);
    list.levels.push_back(list.levels[at]);
  }
  core::Log::info(kTag, "level list lengthened to " + std::to_string(list.levels.size()) + " levels");
  return chosen.size();
}

}  // namespace tessalo::shell
