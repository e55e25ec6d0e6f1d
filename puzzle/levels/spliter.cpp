// The level splitter: piece counts by word length, random piece lengths within the limits, retries.
#include "puzzle/levels/spliter.hpp"

#include <algorithm>

#include "platform/core/utf8.hpp"

namespace tessalo::puzzle {

namespace {

// Tables of the draw made for 8-letter words; the value drawn is not used for the cut.
const std::vector<std::pair<float, std::int32_t>> kEightLetterTableA = {{0.5F, 4}, {1.0F, 5}};
const std::vector<std::pair<float, std::int32_t>> kEightLetterTableB = {{0.5F, 3}, {1.0F, 4}};

}  // namespace

// settings_ is declared before checker_, so it is copied before the argument is moved from. Both
// then share one Random through its shared_ptr.
Spliter::Spliter(SplitSettings settings) : settings_(settings), checker_(std::move(settings)) {}

std::int32_t Spliter::GetRandomNumber(const std::vector<std::pair<float, std::int32_t>>& table) const {
  const double r = settings_.Random->NextDouble();
  for (const auto& [threshold, value] : table) {
    // The comparison is strict: with thresholds 0.5 and 1.0, a draw of 0.3 takes the first value
    // and 0.5 the second.
    if (static_cast<double>(threshold) > r) return value;
  }
  return table.empty() ? 0 : table.back().second;
}

// Two draws that nothing uses; they keep a seeded run's sequence of draws the same as it always was.
void Spliter::CalculateNumber(const std::vector<WordData>& words) const {
  const auto longer = static_cast<std::int32_t>(
      std::count_if(words.begin(), words.end(), [](const WordData& w) { return core::utf8::length(w.content) > 5; }));
  settings_.Random->Range(0, longer);
  settings_.Random->Range(0, longer);
}

std::optional<std::vector<std::int32_t>> Spliter::GetSplitIndexs(std::int32_t length,
                                                                 const std::vector<WordData>& words) const {
  // Takes two draws before the piece count is chosen; moving it would change the cuts a given seed
  // produces.
  CalculateNumber(words);
  std::int32_t pieces = 1;
  if (length <= 3) {
    pieces = 1;
  } else if (length <= 7) {
    pieces = 2;
  } else if (length == 8) {
    pieces = settings_.Random->NextDouble() < static_cast<double>(0.8F) ? 3 : 2;
    GetRandomNumber(pieces == 3 ? kEightLetterTableA : kEightLetterTableB);
  } else {
    // The draw comes first in the condition, so it is also taken for 12 letters or more, which get
    // four pieces whatever it gives.
    pieces = (settings_.Random->NextDouble() < static_cast<double>(0.7F) && length < 12) ? 3 : 4;
  }
  return CalculateSplit(length, pieces);
}

// Draws each length from the range that still leaves the following pieces a valid share. For 8
// letters in 3 pieces of 2 to 4, the first range is 2 to 4; if 4 is drawn, the second must be 2
// and the last gets 2, so the ends are 3, 5 and 7. A single piece skips the loop and is not tested
// against the limits.
std::optional<std::vector<std::int32_t>> Spliter::CalculateSplit(std::int32_t length, std::int32_t pieces) const {
  std::vector<std::int32_t> ends;
  std::int32_t left = length;
  std::int32_t end = -1;
  for (std::int32_t i = 0; i < pieces - 1; ++i) {
    const std::int32_t following = pieces - 1 - i;
    const std::int32_t lo = std::max(settings_.SplitMinLength, left - following * settings_.SplitMaxLength);
    const std::int32_t hi = std::min(settings_.SplitMaxLength, left - following * settings_.SplitMinLength);
    // For 17 letters in 4 pieces of 2 to 4, lo is 17 - 12 = 5 and hi is 4, so no first piece fits.
    if (lo > hi) return std::nullopt;
    const std::int32_t piece = settings_.Random->Range(lo, hi);
    left -= piece;
    end += piece;
    ends.push_back(end);
  }
  ends.push_back(length - 1);
  return ends;
}

std::vector<std::string> Spliter::Split(const std::string& word, const std::vector<std::int32_t>& positions) {
  if (positions.empty()) return {word};
  const auto letters = static_cast<std::int32_t>(core::utf8::length(word));
  std::vector<std::string> pieces;
  std::int32_t from = 0;
  std::size_t fromByte = 0;
  for (std::int32_t last : positions) {
    // A position past the end, or behind the previous cut, gives a shorter or empty piece instead
    // of a negative length.
    const std::int32_t to = std::clamp(last + 1, from, letters);
    // Positions count code points while substr counts bytes, so each cut is converted.
    const std::size_t toByte = core::utf8::byteOffset(word, static_cast<std::size_t>(to));
    pieces.push_back(word.substr(fromByte, toByte - fromByte));
    from = to;
    fromByte = toByte;
  }
  return pieces;
}

bool Spliter::Split(const std::vector<WordData>& words, std::vector<WordData>& out, std::string* problem) const {
  const auto start = settings_.Now();
  std::vector<WordData> cut;
  // The clock is read after an attempt, so at least one cut is tried even with a zero time-out,
  // and a slow check can run past it.
  do {
    cut.clear();
    for (const auto& w : words) {
      const auto positions = GetSplitIndexs(static_cast<std::int32_t>(core::utf8::length(w.content)), words);
      if (!positions) {
        if (problem) *problem = "\"" + w.content + "\" is too long to cut within the limits";
        // Here the caller gets the words as they came in, not the partly built cut.
        out = words;
        return false;
      }
      cut.emplace_back(w.content, w.index, Split(w.content, *positions));
    }
    if (checker_.CheckLevel(cut)) {
      out = std::move(cut);
      return true;
    }
  } while (settings_.Now() - start < settings_.Timeout);
  if (problem) *problem = "no cut the checker accepts was found in time";
  out = std::move(cut);
  return false;
}

}  // namespace tessalo::puzzle
