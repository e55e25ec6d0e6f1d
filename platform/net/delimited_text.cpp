// Cutting delimited messages out of a chunked stream.
#include "platform/net/delimited_text.hpp"

namespace tessalo::net {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(kSpace);
  // Nothing but white space, or nothing at all. Otherwise the result is a view into `text` and
  // lives no longer than it.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

// With ';' as delimiter, "a;b" yields "a" and keeps "b"; a following "c;" then yields "bc".
DelimitedText::Fed DelimitedText::feed(std::string_view chunk) {
  Fed fed;
  fed.noDelimiter = chunk.find(delimiter_) == std::string_view::npos;
  while (!chunk.empty()) {
    const auto end = chunk.find(delimiter_);
    if (end == std::string_view::npos) {
      if (!discarding_) pending_.append(chunk);
      break;
    }
    if (discarding_) {
      discarding_ = false;  // the oversized message ends here; the next one starts clean
    } else {
      pending_.append(chunk.substr(0, end));
      // A completed message is measured too, before trimming, so the limit holds however the
      // chunks fall.
      if (pending_.size() > maxPending_) {
        fed.overflowed = true;
      } else if (const std::string_view message = trimmed(pending_); !message.empty()) {
        fed.messages.emplace_back(message);
      }
    }
    pending_.clear();
    chunk.remove_prefix(end + 1);
  }
  if (pending_.size() > maxPending_) {
    pending_.clear();
    // The rest of this message is still to come and must not be taken for a new one.
    discarding_ = true;
    fed.overflowed = true;
  }
  return fed;
}

}  // namespace tessalo::net
