// The bonus-word dictionary: every line of its resource, exactly as written, in one sorted set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessalo::shell {

// Built once at start-up and then only read. Keys are offsets into the one text the set owns, kept in
// byte order. The shipped word lists are already in that order, so reading tens of thousands of words
// is one pass that appends each offset, with no allocation per word and no scattered writes; a list
// out of order is sorted once.
class BonusDictionary final {
 public:
  BonusDictionary() = default;

  // Every line is one entry, empty lines included (a text ending in "\n" holds an empty last entry);
  // nothing is trimmed or lower-cased, so a "\r" before the line feed stays part of the entry.
  // Later copies of an entry are kept once.
  static BonusDictionary FromText(std::string text);

  // Whether the text is an entry, compared byte for byte (callers lower-case first).
  bool ContainsKey(std::string_view word) const;
  std::size_t Count() const { return starts_.size() + (emptyAt_ == kNone ? 0 : 1); }

  // The entries in the order first read (a walk over the text: for tests and tools).
  std::vector<std::string_view> Keys() const;

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFU;

  // The entry that starts at `offset`: up to the next line feed or the end of the text.
  std::string_view EntryAt(std::uint32_t offset) const;
  // Where the first copy of a non-empty entry starts; kNone when it is not an entry.
  std::uint32_t Find(std::string_view word) const;

  std::string text_;
  // Where the first copy of each non-empty entry starts, in the byte order of the entries.
  std::vector<std::uint32_t> starts_;
  // Where the first empty entry starts: it sorts before every other, but a text ending in a line feed
  // puts one at the end, so it is kept aside to leave that text in order.
  std::uint32_t emptyAt_ = kNone;
};

}  // namespace tessalo::shell
