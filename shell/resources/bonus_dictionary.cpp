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

// Where the line feeds of 64 bytes are, one bit a byte. Eight bytes at a time a byte equal to '\n'
// becomes its top bit, and one multiplication gathers the eight top bits into one byte; whole blocks
// keep the loop over a block's lines from ending in a mispredicted branch every few bytes.
std::uint64_t feedsIn64(const char* p) {
  constexpr std::uint64_t kFeeds = 0x0A0A0A0A0A0A0A0AULL;
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  constexpr std::uint64_t kGather = 0x0102040810204080ULL;
  std::uint64_t mask = 0;
  for (unsigned k = 0; k < 8; ++k) {
    const std::uint64_t x = load8(p + 8 * k) ^ kFeeds;
    const std::uint64_t tops = ~(((x & kLow7) + kLow7) | x | kLow7);
    mask |= (((tops >> 7U) * kGather) >> 56U) << (8 * k);
  }
  return mask;
}

// Calls line(from, length) for every line of the text, the last one included (empty after a final
// line feed).
template <typename Line>
void forEachLine(const char* data, std::size_t size, Line&& line) {
  std::size_t from = 0;
  std::size_t i = 0;
  for (; i + 64 <= size; i += 64) {
    for (std::uint64_t feeds = feedsIn64(data + i); feeds != 0; feeds &= feeds - 1) {
      const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(feeds));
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

// The first 16 bytes of an entry as one number that orders like the bytes: big-endian, with the bytes
// past the entry's end as zeros. Two entries with different keys compare as their keys do (a zero
// pad sorts before every byte, as a shorter prefix does); equal keys need the whole comparison.
class SortKeys {
 public:
  __extension__ typedef unsigned __int128 Key;

  SortKeys(const char* data, std::size_t size) : data_(data), size_(size) {}

  Key at(std::size_t from, std::size_t length) const {
    const char* p = data_ + from;
    if (from + 16 > size_) [[unlikely]] return tail(p, length);
    return key(p, length);
  }

 private:
  // The last entries: never read past the text.
  Key tail(const char* p, std::size_t length) const {
    char bytes[16] = {};
    std::memcpy(bytes, p, std::min<std::size_t>(16, static_cast<std::size_t>(data_ + size_ - p)));
    return key(bytes, length);
  }
  static Key key(const char* p, std::size_t length) {
    const std::uint64_t high = load8(p) & lowBytes(length);
    const std::uint64_t low = load8(p + 8) & lowBytes(length > 8 ? length - 8 : 0);
    return (static_cast<Key>(bigEndian(high)) << 64U) | bigEndian(low);
  }
  static std::uint64_t lowBytes(std::size_t n) {
    static constexpr std::uint64_t kMasks[9] = {0,
                                                0xFFULL,
                                                0xFFFFULL,
                                                0xFFFFFFULL,
                                                0xFFFFFFFFULL,
                                                0xFFFFFFFFFFULL,
                                                0xFFFFFFFFFFFFULL,
                                                0xFFFFFFFFFFFFFFULL,
                                                ~0ULL};
    return kMasks[std::min<std::size_t>(n, 8)];
  }
  static std::uint64_t bigEndian(std::uint64_t v) {
    if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(v);
    return v;
  }

  const char* data_;
  std::size_t size_;
};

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
  const std::size_t size = d.text_.size();
  // At most one entry per two bytes: reserved, not written, so the pages no entry needs are never
  // touched, and no pass is spent counting lines first.
  // The loop keeps its state in locals, so that none of it goes through memory.
  std::vector<std::uint32_t> starts;
  starts.reserve(size / 2 + 1);
  std::uint32_t emptyAt = kNone;
  const SortKeys keys(data, size);
  SortKeys::Key lastKey = 0;
  std::string_view last;
  bool inOrder = true;
  forEachLine(data, size, [&](std::size_t from, std::size_t length) __attribute__((always_inline)) {
    if (length == 0) {
      if (emptyAt == kNone) emptyAt = static_cast<std::uint32_t>(from);
      return;
    }
    const SortKeys::Key key = keys.at(from, length);
    const std::string_view line(data + from, length);
    if (!starts.empty() && key == lastKey) [[unlikely]] {
      const int order = line.compare(last);
      // In an ordered text every repeat follows its first copy.
      if (order == 0 && inOrder) return;
      inOrder = inOrder && order > 0;
    } else {
      inOrder = inOrder && (starts.empty() || key > lastKey);
    }
    starts.push_back(static_cast<std::uint32_t>(from));
    lastKey = key;
    last = line;
  });
  d.starts_ = std::move(starts);
  d.emptyAt_ = emptyAt;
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
