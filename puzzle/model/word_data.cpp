// The plain records of one level: pieces made from a word, and the point hash.
#include "puzzle/model/word_data.hpp"

#include <utility>

#include "platform/core/utf8.hpp"

namespace tessalo::puzzle {

namespace {

// Both constructors that can lack a piece list point at this one shared empty list, so
// construction leaves splitData non-null and pieces() can dereference it without a test.
const std::shared_ptr<const std::vector<std::string>>& noPieces() {
  static const auto empty = std::make_shared<const std::vector<std::string>>();
  return empty;
}

}  // namespace

std::size_t BoardPointHash::operator()(const BoardPoint& p) const noexcept {
  // Casting through uint32_t first stops a negative coordinate from sign-extending over the other
  // half of the key. For x = 1, y = -1 the key is 0x00000001FFFFFFFF, so two different points
  // cannot share a key before std::hash sees it.
  const auto ux = static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.x));
  const auto uy = static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.y));
  return std::hash<std::uint64_t>{}((ux << 32U) | uy);
}

BubbleData::BubbleData(std::string content_, std::int32_t index_, std::int32_t pos_, std::int32_t contentPos_)
    : content(std::move(content_)), index(index_), pos(pos_), contentPos(contentPos_) {}

WordData::WordData() : splitData(noPieces()) {}

WordData::WordData(std::string content_, std::int32_t index_, std::vector<std::string> splitData_)
    : content(std::move(content_)),
      index(index_),
      splitData(std::make_shared<const std::vector<std::string>>(std::move(splitData_))) {}

WordData::WordData(std::string content_, std::int32_t index_,
                   std::shared_ptr<const std::vector<std::string>> splitData_)
    : content(std::move(content_)),
      index(index_),
      splitData(splitData_ ? std::move(splitData_) : noPieces()) {}

std::vector<BubbleData> WordData::GetBubbleDatas() const {
  std::vector<BubbleData> out;
  out.reserve(pieces().size());
  // Counts code points, not bytes, and is read before the current piece is added. The pieces "ab"
  // and "cde" therefore get contentPos 0 and 2, with pos 0 and 1.
  std::int32_t before = 0;
  std::int32_t pos = 0;
  for (const auto& piece : pieces()) {
    out.emplace_back(piece, index, pos, before);
    before += static_cast<std::int32_t>(core::utf8::length(piece));
    ++pos;
  }
  return out;
}

bool operator==(const WordData& a, const WordData& b) {
  return a.content == b.content && a.index == b.index && a.pieces() == b.pieces();
}

}  // namespace tessalo::puzzle
