// Text messages ended by a delimiter, cut out of a byte stream that arrives in chunks of any size.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessalo::net {

// Every piece before a delimiter is a message, trimmed of white space at both ends; empty ones are
// dropped. What follows the last delimiter waits, untrimmed, for the chunks that complete it. Waiting
// text beyond `maxPending` bytes is dropped with everything up to the next delimiter, so that a peer
// that never ends its message cannot grow it without bound, and the stream picks up again after it.
class DelimitedText final {
 public:
  explicit DelimitedText(char delimiter = ';', std::size_t maxPending = 4096)
      : delimiter_(delimiter), maxPending_(maxPending) {}

  struct Fed final {
    std::vector<std::string> messages;
    bool noDelimiter = false;  // the chunk held no delimiter
    bool overflowed = false;   // waiting text went over the limit and was dropped
  };
  Fed feed(std::string_view chunk);

  const std::string& pending() const { return pending_; }
  bool discarding() const { return discarding_; }

 private:
  char delimiter_;
  std::size_t maxPending_;
  std::string pending_;
  bool discarding_ = false;
};

// White space (space, tab, CR, LF, VT, FF) trimmed from both ends.
std::string_view trimmed(std::string_view text);

}  // namespace tessalo::net
