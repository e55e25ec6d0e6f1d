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
  // Later copies of an entry are kept once. A line of more than 16 MiB is no word and is left out.
  static BonusDictionary FromText(std::string text);

  // Whether the text is an entry, compared byte for byte (callers lower-case first).
  bool ContainsKey(std::string_view word) const;
  std::size_t Count() const { return count_; }

  // The entries in the order first read (a walk over the text: for tests and tools).
  std::vector<std::string_view> Keys() const;

 private:
  // An entry: where it starts in the text, and its length with 8 bits of its hash beside it, so that
  // most probes that miss never touch the text.
  struct Slot {
    std::uint32_t offset = kEmpty;
    std::uint32_t lengthAndTag = 0;
  };
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFU;
  // Entries longer than this (16 MiB) are no word and are not kept.
  static constexpr std::uint32_t kMaxLength = (1U << 24U) - 1;

  static std::uint64_t Hash(std::string_view word);
  static std::uint32_t Meta(std::uint32_t length, std::uint64_t hash) {
    return (length << 8U) | static_cast<std::uint32_t>(hash & 0xFFU);
  }
  void Insert(std::uint32_t offset, std::uint32_t length, std::uint64_t hash);

  std::string text_;
  // The first slot to probe: the hash's top 32 bits scaled to the table's size (any size below 2^32).
  std::size_t Home(std::uint64_t hash) const { return static_cast<std::size_t>(((hash >> 32U) * slots_.size()) >> 32U); }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace tessalo::shell
