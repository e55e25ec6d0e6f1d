// The bonus-word dictionary: every line of its resource, exactly as written, in one sorted set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tessalo::shell {

// Built once at start-up and then only read. The set owns its one text, and its index is offsets into
// it in the byte order of the entries. The shipped word lists are already in that order, so reading
// tens of thousands of words is one pass that checks the order and notes a few offsets, with no
// allocation per word; a list out of order is indexed whole and sorted once.
class BonusDictionary final {
 public:
  BonusDictionary() = default;

  // Every line is one entry, empty lines included (a text ending in "\n" holds an empty last entry);
  // nothing is trimmed or lower-cased, so a "\r" before the line feed stays part of the entry.
  // Later copies of an entry are kept once.
  static BonusDictionary FromText(std::string text);

  // Whether the text is an entry, compared byte for byte (callers lower-case first).
  bool ContainsKey(std::string_view word) const;
  std::size_t Count() const { return count_ + (emptyAt_ == kNone ? 0 : 1); }

  // The entries in the order first read (a walk over the text: for tests and tools).
  std::vector<std::string_view> Keys() const;

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFU;

  // The entry that starts at `offset`: up to the next line feed or the end of the text.
  std::string_view EntryAt(std::uint32_t offset) const;
  // Where the first copy of a non-empty entry starts; kNone when it is not an entry.
  std::uint32_t Find(std::string_view word) const;

  // A text in byte order is searched where it lies: the index holds where every 16th distinct entry
  // starts, and a lookup reads on from the last of those not after the word. That keeps the index
  // small enough that building it costs little more than finding the lines. A text out of order gets
  // an index of every distinct entry, sorted (stride 1).
  static constexpr std::uint32_t kSampleStride = 16;

  std::string text_;
  // Where the first copy of every stride_-th non-empty entry starts, in the byte order of the entries.
  std::vector<std::uint32_t> starts_;
  std::uint32_t stride_ = 1;
  std::uint32_t count_ = 0;  // distinct non-empty entries
  // Where the first empty entry starts: it sorts before every other, but a text ending in a line feed
  // puts one at the end, so it is kept aside to leave that text in order.
  std::uint32_t emptyAt_ = kNone;
};

}  // namespace tessalo::shell
