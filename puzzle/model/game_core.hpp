// The state of the level in play: words left, pieces on the board, the selection and the hint rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/ordered_set.hpp"
#include "puzzle/model/word_data.hpp"

namespace tessalo::puzzle {

using PointSet = common::OrderedSet<BoardPoint>;

// Point -> piece, enumerated in entry order; entries only ever leave it.
using BubbleMap = std::vector<std::pair<BoardPoint, BubbleData>>;

// Old point -> new point, in the order the selection was walked; the board exchanges the points of
// its bubbles by it after a word was found.
using PointRenumbering = std::vector<std::pair<BoardPoint, BoardPoint>>;

// Holds no reference to the screen: the in-game controller feeds it taps and hint requests and
// applies what it returns. The public fields are exactly what the in-level save keeps. Main thread only.
class GameCore final {
 public:
  static constexpr int selectMaxLimit = 4;

  std::int32_t gameLevel = 0;
  std::vector<WordData> wordDatas;      // every word of the level, in the level's order
  std::vector<WordData> wordExists;     // the words not found yet, same order
  std::vector<BubbleData> bubbleDatas;  // the pieces still on the board
  PointSet hintDatas;                   // pieces selected by the bubble hint, all of one word

  // Empty; the save reader fills the public fields.
  GameCore() = default;
  // Copies the words twice (the level list is never changed by play).
  GameCore(std::int32_t level, const std::vector<WordData>& words);

  // Appends every word's pieces, word by word, to bubbleDatas.
  void Generate();

  // Same level, words, pieces and hints; no selection; the piece map is rebuilt on first use.
  GameCore Clone() const;

  // The tap rule: a new point is appended; a selected point cuts the selection back to the points
  // before it. Then the selected text is recomputed.
  void UpdateSelectPoints(BoardPoint point);
  void UpdateSelectWord();
  void ClearSelectPoints();
  void SetSelectPoints(std::int32_t index);

  bool CheckSelectWord() const { return selectWordData_.has_value(); }
  // Exactly 4 pieces, or exactly every piece left: equality, so a selection kept as a bonus word may
  // grow past 4.
  bool IsSelectMaxLimit() const;

  // Takes the found word out; returns how the selected points were renumbered (empty when the
  // selection forms no word left). The selection keeps the renumbered points until cleared.
  PointRenumbering RemoveSelectWord();

  // Selects the next piece of word `index`, keeping only the hinted pieces that still start the
  // selection. Returns the point added, or nullopt when that word has no such piece on the board
  // (the hinted word is not left, or every piece is already hinted); the hinted prefix stays selected.
  std::optional<BoardPoint> Hint(std::int32_t index);
  void AddHintData(BoardPoint point);

  // The word to hint: the first word left. Null / -1 once every word is found.
  const WordData* GetHint() const;
  std::int32_t GetHintIndex() const;
  // Letters (code points) of the hinted pieces of the hinted word; 0 without hint points.
  std::int32_t GetHintWordLength() const;

  // The points of word `index` still in the piece map, by piece number.
  std::vector<BoardPoint> GetWordPoints(std::int32_t index) const;
  std::int32_t GetWordIndex(const std::string& word) const;
  bool IsRemoved(const std::string& word) const;
  std::string GetWord(std::int32_t index) const;
  void SkipToWin() { wordExists.clear(); }
  bool IsWin() const { return wordExists.empty(); }

  const PointSet& SelectPoints() const { return selectPoints_; }
  const std::string& SelectWord() const { return selectWord_; }
  const WordData* selectWordData() const { return selectWordData_ ? &*selectWordData_ : nullptr; }

  // Built from wordExists on first use, then kept: a point already entered keeps its first piece.
  const BubbleMap& BubbleDataMap() const;
  // The piece at `point`, or null when no word left has it.
  const BubbleData* FindBubble(BoardPoint point) const;

 private:
  BubbleMap& map() const;

  PointSet selectPoints_;
  std::string selectWord_;
  std::optional<WordData> selectWordData_;
  mutable std::optional<BubbleMap> bubbleDataMap_;
};

}  // namespace tessalo::puzzle
