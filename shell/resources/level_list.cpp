// Level-list parsing, written for speed: it runs on the main thread during start-up.
#include "shell/resources/level_list.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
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

std::size_t countOf(std::string_view text, char c) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

// The entries of a words part, each "ab_c" becoming the word "abc" with the pieces {"ab", "c"} (empty
// entries and pieces kept). Start-up reads thousands of words, so allocations are kept to one piece
// array per word: the arrays of a level live in one shared block that its words point into.
void parseWords(std::string_view words, std::vector<puzzle::WordData>& level, std::size_t lineNumber) {
  const std::size_t entries = countOf(words, ';') + 1;
  auto block = std::make_shared<std::vector<std::vector<std::string>>>();
  block->reserve(entries);  // never grows past this, so the arrays never move
  level.reserve(entries);
  bool repeated = false;
  std::size_t from = 0;
  while (true) {
    const std::size_t at = std::min(words.find(';', from), words.size());
    const std::string_view entry = words.substr(from, at - from);
    std::string content;
    content.reserve(entry.size());
    std::vector<std::string> pieces;
    pieces.reserve(countOf(entry, '_') + 1);
    std::size_t p = 0;
    while (true) {
      const std::size_t cut = std::min(entry.find('_', p), entry.size());
      pieces.emplace_back(entry.substr(p, cut - p));
      content.append(entry.substr(p, cut - p));
      if (cut == entry.size()) break;
      p = cut + 1;
    }
    const bool taken = std::any_of(level.begin(), level.end(),
                                   [&content](const puzzle::WordData& w) { return w.content == content; });
    if (taken) {
      repeated = true;
    } else {
      block->push_back(std::move(pieces));
      level.emplace_back(std::move(content), static_cast<std::int32_t>(level.size()),
                         std::shared_ptr<const std::vector<std::string>>(block, &block->back()));
    }
    if (at == words.size()) break;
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
