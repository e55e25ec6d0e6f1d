// The bonus-word set: linear probing over a power-of-two table at most half full.
#include "shell/resources/bonus_dictionary.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

namespace tessalo::shell {

namespace {

std::uint64_t load8(const char* p) {
  std::uint64_t v = 0;
  std::memcpy(&v, p, 8);
  return v;
}

std::uint64_t load4(const char* p) {
  std::uint32_t v = 0;
  std::memcpy(&v, p, 4);
  return v;
}

// Line feeds are found eight bytes at a time: a byte equal to '\n' becomes its top bit.
std::uint64_t feedsIn(std::uint64_t bytes) {
  constexpr std::uint64_t kFeeds = 0x0A0A0A0A0A0A0A0AULL;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  const std::uint64_t x = bytes ^ kFeeds;
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// One pass of the same test the parse uses: cheaper than a byte-wise count widened to 64 bits.
std::size_t lineFeeds(const char* data, std::size_t size) {
  std::size_t n = 0;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) n += static_cast<std::size_t>(std::popcount(feedsIn(load8(data + i))));
  for (; i < size; ++i) n += data[i] == '\n' ? 1 : 0;
  return n;
}

}  // namespace

std::uint64_t BonusDictionary::Hash(std::string_view word) {
  // The first and the last eight bytes (overlapping for shorter words), mixed with the length: a
  // fixed handful of operations per word. Words that share both ends and the length are rare enough
  // for the probe's tag and comparison to sort out.
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ULL;
  const char* p = word.data();
  const std::size_t n = word.size();
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  if (n >= 8) {
    a = load8(p);
    b = load8(p + n - 8);
  } else if (n >= 4) {
    a = load4(p);
    b = load4(p + n - 4);
  } else if (n > 0) {
    a = (static_cast<std::uint64_t>(static_cast<unsigned char>(p[0])) << 16U) |
        (static_cast<std::uint64_t>(static_cast<unsigned char>(p[n / 2])) << 8U) | static_cast<unsigned char>(p[n - 1]);
  }
  std::uint64_t h = (a ^ (n * kMul)) * kMul;
  h = std::rotl(h, 31) ^ b;
  h *= kMul;
  return h ^ (h >> 32U);
}

bool BonusDictionary::EntryIs(std::uint32_t offset, std::string_view word) const {
  const std::size_t end = std::size_t{offset} + word.size();
  return end <= text_.size() && (end == text_.size() || text_[end] == '\n') &&
         std::memcmp(text_.data() + offset, word.data(), word.size()) == 0;
}

void BonusDictionary::Insert(std::uint32_t offset, std::string_view word, std::uint64_t hash) {
  const std::uint32_t wanted = SlotOf(offset, hash);
  const std::uint32_t tagMask = ~((1U << offsetBits_) - 1U);
  std::size_t i = Home(hash);
  while (true) {
    const std::uint32_t slot = slots_[i];
    if (slot == kEmpty) {
      slots_[i] = wanted;
      ++count_;
      return;
    }
    if ((slot & tagMask) == (wanted & tagMask) && EntryIs(slot & ~tagMask, word)) return;  // a later copy
    if (++i == slots_.size()) i = 0;
  }
}

BonusDictionary BonusDictionary::FromText(std::string text) {
  BonusDictionary d;
  // Offsets take 31 bits at most, leaving one or more for the hash; a dictionary of 2 GiB is no
  // dictionary.
  if (text.size() >= (std::size_t{1} << 31U) - 1) text.clear();
  d.text_ = std::move(text);
  const char* data = d.text_.data();
  const std::size_t size = d.text_.size();
  // Every offset, the text's size included, stays below the all-ones value of its bits, so no slot in
  // use reads as empty whatever its hash bits.
  d.offsetBits_ = static_cast<unsigned>(std::bit_width(size + 1));
  const std::size_t entries = lineFeeds(data, size) + 1;
  // At most 5 in 8 slots in use: short probes, and a table smaller than the text.
  d.slots_.assign(entries + entries * 3 / 5 + 16, kEmpty);

  // The table is larger than the caches: each entry's slot is fetched a few entries ahead of its
  // insertion, so the waits for memory overlap instead of adding up.
  constexpr std::size_t kAhead = 16;
  struct Pending {
    std::uint32_t offset;
    std::uint32_t length;
    std::uint64_t hash;
  };
  std::array<Pending, kAhead> pending{};
  std::size_t queued = 0;
  auto insert = [&](const Pending& p) { d.Insert(p.offset, std::string_view(data + p.offset, p.length), p.hash); };
  auto take = [&](std::size_t from, std::size_t length) {
    Pending& p = pending[queued % kAhead];
    if (queued >= kAhead) insert(p);
    p = Pending{static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(length),
                Hash(std::string_view(data + from, length))};
    __builtin_prefetch(&d.slots_[d.Home(p.hash)]);
    ++queued;
  };
  std::size_t from = 0;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t feeds = feedsIn(load8(data + i));
    while (feeds != 0) {
      const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(feeds)) / 8;
      take(from, at - from);
      from = at + 1;
      feeds &= feeds - 1;
    }
  }
  for (; i < size; ++i) {
    if (data[i] == '\n') {
      take(from, i - from);
      from = i + 1;
    }
  }
  take(from, size - from);
  // The last entries still waiting, in the order read.
  for (std::size_t k = queued > kAhead ? queued - kAhead : 0; k < queued; ++k) insert(pending[k % kAhead]);
  return d;
}

bool BonusDictionary::ContainsKey(std::string_view word) const {
  if (slots_.empty() || word.find('\n') != std::string_view::npos) return false;
  const std::uint64_t hash = Hash(word);
  const std::uint32_t tagMask = ~((1U << offsetBits_) - 1U);
  const std::uint32_t tag = SlotOf(0, hash) & tagMask;
  std::size_t i = Home(hash);
  while (true) {
    const std::uint32_t slot = slots_[i];
    if (slot == kEmpty) return false;
    if ((slot & tagMask) == tag && EntryIs(slot & ~tagMask, word)) return true;
    if (++i == slots_.size()) i = 0;
  }
}

std::vector<std::string_view> BonusDictionary::Keys() const {
  std::vector<std::string_view> keys;
  if (slots_.empty()) return keys;
  const std::uint32_t tagMask = ~((1U << offsetBits_) - 1U);
  std::size_t from = 0;
  while (true) {
    const std::size_t at = std::min(text_.find('\n', from), text_.size());
    const std::string_view line(text_.data() + from, at - from);
    // A line is a key where it was first read: the slot that matches it points at it.
    const std::uint64_t hash = Hash(line);
    for (std::size_t i = Home(hash); slots_[i] != kEmpty; i = (i + 1 == slots_.size() ? 0 : i + 1)) {
      const std::uint32_t slot = slots_[i];
      if ((slot & tagMask) == (SlotOf(0, hash) & tagMask) && EntryIs(slot & ~tagMask, line)) {
        if ((slot & ~tagMask) == from) keys.push_back(line);
        break;
      }
    }
    if (at == text_.size()) break;
    from = at + 1;
  }
  return keys;
}

}  // namespace tessalo::shell
