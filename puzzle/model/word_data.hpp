// The plain records of one level: a word, one of its pieces, and the board point that keys a piece.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessalo::puzzle {

class Spliter;
struct SplitSettings;

// Keys one piece everywhere: x is the word's number, y the piece's number within the word.
struct BoardPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;

  friend bool operator==(const BoardPoint&, const BoardPoint&) = default;
};

struct BoardPointHash {
  std::size_t operator()(const BoardPoint& p) const noexcept;
};

// One piece as it floats in one bubble.
struct BubbleData final {
  std::string content;
  std::int32_t index = 0;       // the word's number
  std::int32_t pos = 0;         // the piece's number within its word
  std::int32_t contentPos = 0;  // letters (code points) of the word before this piece

  BubbleData() = default;
  BubbleData(std::string content_, std::int32_t index_, std::int32_t pos_, std::int32_t contentPos_);

  BubbleData Clone() const { return *this; }
  friend bool operator==(const BubbleData&, const BubbleData&) = default;
};

// One word of a level. The piece array is shared between clones, never copied: nothing edits it.
struct WordData final {
  std::string content;
  std::int32_t index = 0;
  std::shared_ptr<const std::vector<std::string>> splitData;

  WordData();
  WordData(std::string content_, std::int32_t index_, std::vector<std::string> splitData_);
  WordData(std::string content_, std::int32_t index_,
           std::shared_ptr<const std::vector<std::string>> splitData_);

  WordData Clone() const { return *this; }

  // The pieces in reading order, never null.
  const std::vector<std::string>& pieces() const { return *splitData; }

  // One new record per piece, in order.
  std::vector<BubbleData> GetBubbleDatas() const;

  // The splitter configuration and the splitter every word shares (at most 4 pieces of 2 to 4
  // letters); made on first use. Play never cuts words: the level tools do.
  static const SplitSettings& SpliterSettings();
  static const Spliter& GetSpliter();

  // Same content, number and pieces (the piece array compared by value).
  friend bool operator==(const WordData& a, const WordData& b);
};

}  // namespace tessalo::puzzle
