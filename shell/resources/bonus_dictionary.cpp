// The bonus-word set: linear probing over a power-of-two table at most half full.
#include "shell/resources/bonus_dictionary.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace tessalo::shell {

std::uint64_t BonusDictionary::Hash(std::string_view word) {
  // Eight bytes at a time, multiplied and folded: words are short, so this is a few multiplications.
  constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ULL;
  std::uint64_t h = word.size() * kMul;
  std::size_t i = 0;
  for (; i + 8 <= word.size(); i += 8) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, word.data() + i, 8);
    h = std::rotl((h ^ chunk) * kMul, 29);
  }
  if (i < word.size()) {
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, word.data() + i, word.size() - i);
    h = std::rotl((h ^ chunk) * kMul, 29);
  }
  h ^= h >> 32U;
  h *= kMul;
  return h ^ (h >> 29U);
}

bool BonusDictionary::Insert(std::uint32_t offset, std::uint32_t length) {
  const std::string_view word(text_.data() + offset, length);
  std::uint64_t i = Hash(word) & mask_;
  while (true) {
    Slot& slot = slots_[i];
    if (slot.offset == kEmpty) {
      slot = Slot{offset, length};
      order_.push_back(static_cast<std::uint32_t>(i));
      ++count_;
      return true;
    }
    if (slot.length == length && std::memcmp(text_.data() + slot.offset, word.data(), length) == 0) return false;
    i = (i + 1) & mask_;
  }
}

BonusDictionary BonusDictionary::FromText(std::string text) {
  BonusDictionary d;
  // Offsets are 32-bit; a dictionary of 4 GiB is not a dictionary.
  if (text.size() >= std::numeric_limits<std::uint32_t>::max()) text.clear();
  d.text_ = std::move(text);
  const char* data = d.text_.data();
  const std::size_t size = d.text_.size();
  const std::size_t entries = static_cast<std::size_t>(std::count(data, data + size, '\n')) + 1;
  const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(entries * 2, 16));
  d.slots_.assign(capacity, Slot{});
  d.order_.reserve(entries);
  d.mask_ = capacity - 1;
  std::size_t from = 0;
  while (true) {
    const auto* end = static_cast<const char*>(std::memchr(data + from, '\n', size - from));
    const std::size_t at = end ? static_cast<std::size_t>(end - data) : size;
    d.Insert(static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(at - from));
    if (!end) break;
    from = at + 1;
  }
  return d;
}

bool BonusDictionary::ContainsKey(std::string_view word) const {
  if (slots_.empty()) return false;
  std::uint64_t i = Hash(word) & mask_;
  while (true) {
    const Slot& slot = slots_[i];
    if (slot.offset == kEmpty) return false;
    if (slot.length == word.size() && std::memcmp(text_.data() + slot.offset, word.data(), word.size()) == 0) {
      return true;
    }
    i = (i + 1) & mask_;
  }
}

std::vector<std::string_view> BonusDictionary::Keys() const {
  std::vector<std::string_view> keys;
  keys.reserve(order_.size());
  for (const auto i : order_) keys.emplace_back(text_.data() + slots_[i].offset, slots_[i].length);
  return keys;
}

}  // namespace tessalo::shell
