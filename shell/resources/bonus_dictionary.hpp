// The bonus-word dictionary: every line of its resource, exactly as written, in one hashed set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessalo::shell {

// Built once at start-up and then only read. Keys are views into the one text the set owns, in an
// open-addressing table, so reading a dictionary of tens of thousands of words costs one pass and no
// allocation per word.
class BonusDictionary final {
 public:
  BonusDictionary() = default;

  // Every line is one entry, empty lines included (a text ending in "\n" holds an empty last entry);
  // nothing is trimmed or lower-cased, so a "\r" before the line feed stays part of the entry.
  // Later copies of an entry are kept once.
  static BonusDictionary FromText(std::string text);

  // Whether the text is an entry, compared byte for byte (callers lower-case first).
  bool ContainsKey(std::string_view word) const;
  std::size_t Count() const { return count_; }

  // The entries in the order first read (a walk over the text: for tests and tools).
  std::vector<std::string_view> Keys() const;

 private:
  // A slot holds where its entry starts in the text, with the top bits (those the offsets never need)
  // filled with bits of the entry's hash, so that most probes that miss never touch the text. An
  // entry ends at the next line feed or at the end of the text.
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFU;

  static std::uint64_t Hash(std::string_view word);
  std::uint32_t SlotOf(std::uint32_t offset, std::uint64_t hash) const {
    return (static_cast<std::uint32_t>(hash) << offsetBits_) | offset;
  }
  // Whether the entry at `offset` is exactly `word` (which holds no line feed).
  bool EntryIs(std::uint32_t offset, std::string_view word) const;
  void Insert(std::uint32_t offset, std::string_view word, std::uint64_t hash);
  // The first slot to probe: the hash's top 32 bits scaled to the table's size (any size below 2^32).
  std::size_t Home(std::uint64_t hash) const {
    return static_cast<std::size_t>(((hash >> 32U) * slots_.size()) >> 32U);
  }

  std::string text_;
  std::vector<std::uint32_t> slots_;
  unsigned offsetBits_ = 0;
  std::size_t count_ = 0;
};

}  // namespace tessalo::shell
