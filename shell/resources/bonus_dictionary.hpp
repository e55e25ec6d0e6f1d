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

  // The entries in the order first read.
  std::vector<std::string_view> Keys() const;

 private:
  struct Slot {
    std::uint32_t offset = kEmpty;
    std::uint32_t length = 0;
  };
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFU;

  static std::uint64_t Hash(std::string_view word);
  bool Insert(std::uint32_t offset, std::uint32_t length);

  std::string text_;
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> order_;  // slot of each entry, in reading order
  std::uint64_t mask_ = 0;
  std::size_t count_ = 0;
};

}  // namespace tessalo::shell
