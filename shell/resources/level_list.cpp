// Level-list parsing, written for speed: it runs on the main thread during start-up.
#include "shell/resources/level_list.hpp"

#include <algorithm>
#include <array>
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

// a mod d by one multiplication with a reciprocal fixed once, exact for every 32-bit a and d > 0: the
// filler takes twelve thousand draws modulo the level count, and a division each was most of its time.
class Modulo {
 public:
  explicit Modulo(std::uint32_t d) : reciprocal_(~std::uint64_t{0} / d + 1), d_(d) {}
  std::uint32_t of(std::uint32_t a) const {
    __extension__ typedef unsigned __int128 Wide;
    return static_cast<std::uint32_t>((static_cast<Wide>(reciprocal_ * a) * d_) >> 64U);
  }

 private:
  std::uint64_t reciprocal_;
  std::uint64_t d_;
};

// The filler's draws never change (its seed is fixed), so they are worked out when the game is built.
constexpr auto kDraws = [] {
  std::array<std::int32_t, LevelListReader::kFillerDraws> draws{};
  SubtractiveRandom random(LevelListReader::kFillerSeed);
  for (auto& draw : draws) draw = random.Next();
  return draws;
}();

std::size_t countOf(std::string_view text, char c) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
}

// The records of a words part: each entry "ab_c" becomes the word "abc" with the pieces {"ab", "c"}.
// The piece arrays of a level live in one shared block that its words point into, so a level costs
// one piece array per word and no more.
std::vector<puzzle::WordData> makeWords(std::string_view words, std::size_t lineNumber) {
  std::vector<puzzle::WordData> level;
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
  return level;
}

}  // namespace

std::vector<std::uint32_t> LevelList::fillerSources(std::size_t upTo) const {
  std::vector<std::uint32_t> sources;
  sources.reserve(upTo);
  const Modulo modulo(filler_.base);
  for (const std::int32_t draw : kDraws) {
    if (sources.size() == upTo) break;
    const std::uint32_t b = modulo.of(static_cast<std::uint32_t>(draw));
    if (b >= static_cast<std::uint32_t>(LevelListReader::kFirstCopiedLevel)) sources.push_back(b);
  }
  return sources;
}

const LevelList::Entry& LevelList::entry(std::size_t level) const {
  if (level < filler_.at) return entries_.at(level);
  if (level - filler_.at < filler_.count) return entries_.at(fillerSources(level - filler_.at + 1).back());
  return entries_.at(level - filler_.count);
}

void LevelList::settleFiller() {
  if (filler_.count == 0) return;
  std::vector<Entry> copies;
  copies.reserve(filler_.count);
  for (const std::uint32_t source : fillerSources(filler_.count)) copies.push_back(entries_[source]);
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(filler_.at), copies.begin(), copies.end());
  filler_ = {};
}

std::vector<puzzle::WordData>& LevelList::words(std::size_t level) const {
  const auto found = made_.find(level);
  if (found != made_.end()) return found->second;
  const Entry& e = entry(level);
  return made_.emplace(level, makeWords(std::string_view(text_).substr(e.wordsAt, e.wordsLength), e.lineNumber))
      .first->second;
}

std::vector<puzzle::WordData>& LevelList::operator[](std::size_t level) { return words(level); }

const std::vector<puzzle::WordData>& LevelList::operator[](std::size_t level) const { return words(level); }

std::string_view LevelList::tip(std::size_t level) const {
  const Entry& e = entry(level);
  return std::string_view(text_).substr(e.tipAt, e.tipLength);
}

void LevelList::push_back(std::vector<puzzle::WordData> words, std::string_view tip) {
  Entry e;
  e.tipAt = static_cast<std::uint32_t>(text_.size());
  e.tipLength = static_cast<std::uint32_t>(tip.size());
  text_.append(tip);
  made_.emplace(size(), std::move(words));
  entries_.push_back(e);
}

void LevelList::clear() {
  text_.clear();
  entries_.clear();
  filler_ = {};
  made_.clear();
}

LevelList LevelListReader::Parse(std::string text) {
  LevelList list;
  // Places take 32 bits; a level list of 4 GiB is no level list.
  if (text.size() >= 0xFFFFFFFFU) text.clear();
  list.text_ = std::move(text);
  const std::string_view all(list.text_);
  list.entries_.reserve(all.size() / 48 + 1);
  std::size_t from = 0;
  std::size_t lineNumber = 0;
  while (from < all.size()) {
    const auto* end = static_cast<const char*>(std::memchr(all.data() + from, '\n', all.size() - from));
    const std::size_t at = end ? static_cast<std::size_t>(end - all.data()) : all.size();
    std::string_view line = all.substr(from, at - from);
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
    const auto place = [&all](std::string_view part) { return static_cast<std::uint32_t>(part.data() - all.data()); };
    LevelList::Entry e;
    e.wordsAt = place(parts.words);
    e.wordsLength = static_cast<std::uint32_t>(parts.words.size());
    e.tipAt = parts.count > 1 ? place(parts.tip) : 0;
    e.tipLength = static_cast<std::uint32_t>(parts.tip.size());
    e.lineNumber = static_cast<std::uint32_t>(lineNumber);
    list.entries_.push_back(e);
  }
  return list;
}

std::size_t LevelListReader::AppendFiller(LevelList& list, std::int32_t savedLevel) {
  const std::size_t n = list.size();
  if (n == 0) return 0;
  if (static_cast<std::int64_t>(n) >= static_cast<std::int64_t>(savedLevel) + kLevelsAhead) return 0;
  // A second run copies from the list the first one lengthened: the first becomes entries first.
  list.settleFiller();
  const Modulo modulo(static_cast<std::uint32_t>(n));
  const auto first = static_cast<std::uint32_t>(kFirstCopiedLevel);
  std::size_t appended = 0;
  if (list.made_.empty()) {
    // Nothing made yet (every start of the game): the copies only need counting. Draws are never
    // negative, so the unsigned remainder is the signed one.
    for (const std::int32_t draw : kDraws) appended += modulo.of(static_cast<std::uint32_t>(draw)) >= first ? 1 : 0;
  } else {
    for (const std::int32_t draw : kDraws) {
      const std::uint32_t b = modulo.of(static_cast<std::uint32_t>(draw));
      if (b < first) continue;
      // A copy's records are made apart from the original's, so sorting one level's words in place
      // never reorders another. Records already made are copied as they stand.
      const auto made = list.made_.find(b);
      if (made != list.made_.end()) list.made_.emplace(n + appended, made->second);
      ++appended;
    }
  }
  list.filler_ = {n, appended, static_cast<std::uint32_t>(n)};
  core::Log::info(kTag, "level list lengthened to " + std::to_string(list.size()) + " levels");
  return appended;
}

}  // namespace tessalo::shell
