// The bonus-word set: entry offsets in byte order, appended in one pass over a text already in order.
#include "shell/resources/bonus_dictionary.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessalo::shell {

namespace {

std::uint64_t load8(const char* p) {
  std::uint64_t v = 0;
  std::memcpy(&v, p, 8);
  return v;
}

// Where the line feeds of 64 bytes are, one bit a byte. Whole blocks keep the loop over a block's
// lines from ending in a mispredicted branch every few bytes.
#if defined(__SSE2__)
std::uint64_t feedsIn64(const char* p) {
  const __m128i feeds = _mm_set1_epi8('\n');
  std::uint64_t mask = 0;
  for (unsigned k = 0; k < 4; ++k) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    const auto found = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, feeds)));
    mask |= static_cast<std::uint64_t>(found) << (16 * k);
  }
  return mask;
}
#else
// Eight bytes at a time a byte equal to '\n' becomes its top bit, and one multiplication gathers the
// eight top bits into one byte.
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
#endif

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

// One pass over a text on the guess that it is in byte order, as shipped lists are: the start of
// every `stride`-th distinct entry, how many distinct entries there are, and whether the guess held.
struct OrderedScan {
  std::vector<std::uint32_t> samples;
  std::uint32_t count = 0;
  std::uint32_t emptyAt = 0xFFFFFFFFU;
  bool inOrder = true;
};

OrderedScan scanOrdered(const char* data, std::size_t size, std::uint32_t stride) {
  OrderedScan scan;
  scan.samples.reserve(size / (2 * stride) + 1);
  // The loop keeps its state in locals, so that none of it goes through memory.
  std::uint32_t count = 0;
  std::uint32_t emptyAt = scan.emptyAt;
  const SortKeys keys(data, size);
  SortKeys::Key lastKey = 0;
  std::string_view last;
  bool inOrder = true;
  forEachLine(data, size, [&](std::size_t from, std::size_t length) __attribute__((always_inline)) {
    if (length == 0) {
      if (emptyAt == 0xFFFFFFFFU) emptyAt = static_cast<std::uint32_t>(from);
      return;
    }
    const SortKeys::Key key = keys.at(from, length);
    const std::string_view line(data + from, length);
    if (count != 0 && key == lastKey) [[unlikely]] {
      const int order = line.compare(last);
      // In an ordered text every repeat follows its first copy.
      if (order == 0 && inOrder) return;
      inOrder = inOrder && order > 0;
    } else {
      inOrder = inOrder && (count == 0 || key > lastKey);
    }
    if (count % stride == 0) scan.samples.push_back(static_cast<std::uint32_t>(from));
    ++count;
    lastKey = key;
    last = line;
  });
  scan.count = count;
  scan.emptyAt = emptyAt;
  scan.inOrder = inOrder;
  return scan;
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
  const std::size_t size = d.text_.size();
  OrderedScan scan = scanOrdered(data, size, kSampleStride);
  d.emptyAt_ = scan.emptyAt;
  if (scan.inOrder) {
    d.starts_ = std::move(scan.samples);
    d.stride_ = kSampleStride;
    d.count_ = scan.count;
    return d;
  }
  // Out of order: every entry is indexed and sorted. Equal entries keep the order read, so the first
  // copy of each is the one kept.
  d.starts_.clear();
  forEachLine(data, size, [&d](std::size_t from, std::size_t length) {
    if (length != 0) d.starts_.push_back(static_cast<std::uint32_t>(from));
  });
  std::stable_sort(d.starts_.begin(), d.starts_.end(),
                   [&d](std::uint32_t a, std::uint32_t b) { return d.EntryAt(a) < d.EntryAt(b); });
  d.starts_.erase(std::unique(d.starts_.begin(), d.starts_.end(),
                              [&d](std::uint32_t a, std::uint32_t b) { return d.EntryAt(a) == d.EntryAt(b); }),
                  d.starts_.end());
  d.stride_ = 1;
  d.count_ = static_cast<std::uint32_t>(d.starts_.size());
  return d;
}

std::uint32_t BonusDictionary::Find(std::string_view word) const {
  if (stride_ == 1) {
    const auto at = std::lower_bound(starts_.begin(), starts_.end(), word,
                                     [this](std::uint32_t offset, std::string_view w) { return EntryAt(offset) < w; });
    return at != starts_.end() && EntryAt(*at) == word ? *at : kNone;
  }
  // The last sampled entry not after the word, then the lines of the text up to the next sample.
  const auto next = std::upper_bound(starts_.begin(), starts_.end(), word,
                                     [this](std::string_view w, std::uint32_t offset) { return w < EntryAt(offset); });
  if (next == starts_.begin()) return kNone;
  const std::size_t end = next == starts_.end() ? text_.size() : *next;
  for (std::size_t from = *(next - 1); from < end;) {
    const std::string_view line = EntryAt(static_cast<std::uint32_t>(from));
    if (!line.empty()) {
      const int order = line.compare(word);
      if (order == 0) return static_cast<std::uint32_t>(from);
      if (order > 0) return kNone;
    }
    from += line.size() + 1;
  }
  return kNone;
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
