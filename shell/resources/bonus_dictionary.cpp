// The bonus-word set: entry offsets in byte order, appended in one pass over a text already in order.
#include "shell/resources/bonus_dictionary.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tessalo::shell {

namespace {

std::uint64_t load8(const char* p) {
  std::uint64_t v = 0;
  std::memcpy(&v, p, 8);
  return v;
}

// Line feeds are found eight bytes at a time: a byte equal to '\n' becomes its top bit.
std::uint64_t feedsIn(std::uint64_t bytes) {
  constexpr std::uint64_t kFeeds = 0x0A0A0A0A0A0A0A0AULL;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  const std::uint64_t x = bytes ^ kFeeds;
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

std::size_t lineFeeds(const char* data, std::size_t size) {
  std::size_t n = 0;
  std::size_t i = 0;
  // A found feed is bit 7 of its byte: shifted to bit 0, one multiplication sums the eight bytes into
  // the top one (a portable popcount would be a library call on the baseline instruction set).
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  for (; i + 8 <= size; i += 8) n += static_cast<std::size_t>(((feedsIn(load8(data + i)) >> 7U) * kOnes) >> 56U);
  for (; i < size; ++i) n += data[i] == '\n' ? 1 : 0;
  return n;
}

// Calls line(from, length) for every line of the text, the last one included (empty after a final
// line feed).
template <typename Line>
void forEachLine(const char* data, std::size_t size, Line&& line) {
  std::size_t from = 0;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    for (std::uint64_t feeds = feedsIn(load8(data + i)); feeds != 0; feeds &= feeds - 1) {
      const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(feeds)) / 8;
      line(from, at - from);
      from = at + 1;
    }
  }
  for (; i < size; ++i) {
    if (data[i] == '\n') {
      line(from, i - from);
      from = i + 1;
    }
  }
  line(from, size - from);
}

}  // namespace

std::string_view BonusDictionary::EntryAt(std::uint32_t offset) const {
  const std::string_view rest = std::string_view(text_).substr(offset);
  return rest.substr(0, rest.find('\n'));
}

BonusDictionary BonusDictionary::FromText(std::string text) {
  BonusDictionary d;
  // Offsets take 32 bits and kNone is one of them; a dictionary of 4 GiB is no dictionary.
  if (text.size() >= kNone) text.clear();
  d.text_ = std::move(text);
  const char* data = d.text_.data();
  d.starts_.reserve(lineFeeds(data, d.text_.size()) + 1);
  bool inOrder = true;
  std::string_view last;
  forEachLine(data, d.text_.size(), [&](std::size_t from, std::size_t length) {
    const std::string_view line(data + from, length);
    if (line.empty()) {
      if (d.emptyAt_ == kNone) d.emptyAt_ = static_cast<std::uint32_t>(from);
      return;
    }
    // In an ordered text every repeat follows its first copy.
    if (!d.starts_.empty()) {
      const int order = line.compare(last);
      if (order == 0 && inOrder) return;
      if (order < 0) inOrder = false;
    }
    d.starts_.push_back(static_cast<std::uint32_t>(from));
    last = line;
  });
  if (!inOrder) {
    // Equal entries keep the order read, so the first copy of each is the one kept.
    std::stable_sort(d.starts_.begin(), d.starts_.end(),
                     [&d](std::uint32_t a, std::uint32_t b) { return d.EntryAt(a) < d.EntryAt(b); });
    d.starts_.erase(std::unique(d.starts_.begin(), d.starts_.end(),
                                [&d](std::uint32_t a, std::uint32_t b) { return d.EntryAt(a) == d.EntryAt(b); }),
                    d.starts_.end());
  }
  return d;
}

std::uint32_t BonusDictionary::Find(std::string_view word) const {
  const auto at = std::lower_bound(starts_.begin(), starts_.end(), word,
                                   [this](std::uint32_t offset, std::string_view w) { return EntryAt(offset) < w; });
  return at != starts_.end() && EntryAt(*at) == word ? *at : kNone;
}

bool BonusDictionary::ContainsKey(std::string_view word) const {
  if (word.find('\n') != std::string_view::npos) return false;
  if (word.empty()) return emptyAt_ != kNone;
  return Find(word) != kNone;
}

std::vector<std::string_view> BonusDictionary::Keys() const {
  std::vector<std::string_view> keys;
  if (Count() == 0) return keys;
  keys.reserve(Count());
  // A line is a key where it was first read.
  forEachLine(text_.data(), text_.size(), [&](std::size_t from, std::size_t length) {
    const std::string_view line(text_.data() + from, length);
    const std::uint32_t first = line.empty() ? emptyAt_ : Find(line);
    if (first == from) keys.push_back(line);
  });
  return keys;
}

}  // namespace tessalo::shell
