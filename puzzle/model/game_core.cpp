// The level state's selection, removal and hint rules.
#include "puzzle/model/game_core.hpp"

#include <algorithm>

#include "platform/core/utf8.hpp"

namespace tessalo::puzzle {

// Holds the state of one level: the words left to find, the pieces on the board, and the selected
// points that spell a candidate word. A point pairs a word's index with a piece's place in it, and
// map() resolves points to pieces. Taps and hints both change the selection and then have
// UpdateSelectWord recompute its text and match; RemoveSelectWord then takes the matched word out.
// wordDatas keeps the full list, so lookups by index or text still work for words already found.
GameCore::GameCore(std::int32_t level, const std::vector<WordData>& words)
    : gameLevel(level), wordDatas(words), wordExists(words) {}

// Appends without clearing, so it expects an empty bubbleDatas; a second call would double the
// pieces that IsSelectMaxLimit counts.
void GameCore::Generate() {
  for (const auto& word : wordDatas) {
    auto pieces = word.GetBubbleDatas();
    bubbleDatas.insert(bubbleDatas.end(), pieces.begin(), pieces.end());
  }
}

// The selection and the cached map are not carried over; the copy builds its own map from
// wordExists on first use.
GameCore GameCore::Clone() const {
  GameCore copy;
  copy.gameLevel = gameLevel;
  copy.wordDatas = wordDatas;
  copy.wordExists = wordExists;
  copy.bubbleDatas = bubbleDatas;
  copy.hintDatas = hintDatas;
  return copy;
}

// Built once, on first use, from the words left at that moment. Later removals must also be made
// in the map, as RemoveSelectWord does, since it is not rebuilt. If two pieces claim the same
// point, the first stays.
BubbleMap& GameCore::map() const {
  if (!bubbleDataMap_) {
    BubbleMap built;
    for (const auto& word : wordExists) {
      for (auto& piece : word.GetBubbleDatas()) {
        const BoardPoint point{piece.index, piece.pos};
        const bool present =
            std::any_of(built.begin(), built.end(), [&](const auto& entry) { return entry.first == point; });
        if (!present) built.emplace_back(point, std::move(piece));
      }
    }
    bubbleDataMap_ = std::move(built);
  }
  return *bubbleDataMap_;
}

const BubbleMap& GameCore::BubbleDataMap() const {
  return map();
}

const BubbleData* GameCore::FindBubble(BoardPoint point) const {
  for (const auto& [key, piece] : map()) {
    if (key == point) return &piece;
  }
  return nullptr;
}

void GameCore::UpdateSelectPoints(BoardPoint point) {
  // Tapping a selected point again cuts the selection back to its place, so the points picked
  // after it go too.
  if (const auto at = selectPoints_.IndexOf(point)) {
    selectPoints_.TruncateTo(*at);
  } else {
    selectPoints_.Add(point);
  }
  UpdateSelectWord();
}

void GameCore::UpdateSelectWord() {
  selectWord_.clear();
  for (const auto& point : selectPoints_) {
    // A point without a piece (a save whose pieces disagree with its words) adds no letters rather
    // than ending the game.
    if (const auto* piece = FindBubble(point)) selectWord_ += piece->content;
  }
  // The match is sought among the words left, so a word already found cannot match again.
  selectWordData_.reset();
  for (const auto& word : wordExists) {
    if (word.content == selectWord_) {
      selectWordData_ = word;
      break;
    }
  }
}

void GameCore::ClearSelectPoints() {
  if (selectPoints_.Empty()) return;
  selectPoints_.Clear();
  UpdateSelectWord();
}

void GameCore::SetSelectPoints(std::int32_t index) {
  selectPoints_.Clear();
  for (const auto& point : GetWordPoints(index)) selectPoints_.Add(point);
  UpdateSelectWord();
}

bool GameCore::IsSelectMaxLimit() const {
  const auto count = selectPoints_.Count();
  // Having all remaining pieces selected also counts as the limit, which matters when fewer than
  // selectMaxLimit are left.
  return count == static_cast<std::size_t>(selectMaxLimit) || count == bubbleDatas.size();
}

PointRenumbering GameCore::RemoveSelectWord() {
  PointRenumbering renumbering;
  if (!selectWordData_) return renumbering;
  const WordData found = *selectWordData_;

  if (!hintDatas.Empty() && hintDatas.First().x == found.index) hintDatas.Clear();

  // The found word's own points always leave the model, whichever identical pieces were tapped.
  PointSet renumbered;
  std::int32_t k = 0;
  for (const auto& point : selectPoints_) {
    // Suppose word 0 is "ab" + "cd" and word 3 also has an "ab", at place 1. Tapping (3,1) and
    // (0,1) records the pair (3,1) to (0,0); then (0,0) and (0,1) leave, and word 3 keeps its
    // piece. This relies on as many points being selected as the word has pieces.
    const BoardPoint own{found.index, k};
    if (!(point == own)) renumbering.emplace_back(point, own);
    renumbered.Add(own);
    ++k;
  }
  selectPoints_ = renumbered;

  auto& pieces = map();
  for (const auto& point : selectPoints_) {
    std::erase_if(pieces, [&](const auto& entry) { return entry.first == point; });
  }
  // Refilled from the map so that both hold the same pieces.
  bubbleDatas.clear();
  for (const auto& entry : pieces) bubbleDatas.push_back(entry.second);

  const auto it = std::find(wordExists.begin(), wordExists.end(), found);
  if (it != wordExists.end()) wordExists.erase(it);
  // The selection still holds the removed points and selectWordData_ the found word until the
  // selection is next changed.
  return renumbering;
}

void GameCore::AddHintData(BoardPoint point) {
  hintDatas.Add(point);
  selectPoints_.Add(point);
}

// Keeps the hinted points the selection still starts with, then hints the next place. With hints
// (2,0), (2,1) and selection (2,0), (5,0), only (2,0) is kept, so (2,1) is hinted again and the
// stray (5,0) is dropped.
std::optional<BoardPoint> GameCore::Hint(std::int32_t index) {
  if (!hintDatas.Empty() && hintDatas.First().x != index) hintDatas.Clear();

  // Copies, because both sets are cleared and refilled below.
  const PointSet selected = selectPoints_;
  const PointSet hinted = hintDatas;
  selectPoints_.Clear();
  hintDatas.Clear();

  std::size_t i = 0;
  while (i < hinted.Count() && i < selected.Count() && selected[i] == hinted[i]) {
    AddHintData(hinted[i]);
    ++i;
  }

  const BoardPoint next{index, static_cast<std::int32_t>(i)};
  if (FindBubble(next) == nullptr) {
    // AddHintData does not recompute the word, so this exit must; the other one does it through
    // UpdateSelectPoints.
    UpdateSelectWord();
    return std::nullopt;
  }
  hintDatas.Add(next);
  UpdateSelectPoints(next);
  return hintDatas.Last();
}

const WordData* GameCore::GetHint() const {
  // Points into wordExists, so the pointer must not be kept across RemoveSelectWord.
  return wordExists.empty() ? nullptr : &wordExists.front();
}

std::int32_t GameCore::GetHintIndex() const {
  return wordExists.empty() ? -1 : wordExists.front().index;
}

std::int32_t GameCore::GetHintWordLength() const {
  if (hintDatas.Empty()) return 0;
  const auto hinted = hintDatas.First().x;
  const auto word =
      std::find_if(wordDatas.begin(), wordDatas.end(), [&](const WordData& w) { return w.index == hinted; });
  if (word == wordDatas.end()) return 0;
  const auto& pieces = word->pieces();
  // With pieces "ab" and "cde", one hint gives 2 letters and two give 5; the minimum keeps a
  // longer hint list inside the pieces.
  const auto n = std::min(hintDatas.Count(), pieces.size());
  std::int32_t letters = 0;
  for (std::size_t i = 0; i < n; ++i) letters += static_cast<std::int32_t>(core::utf8::length(pieces[i]));
  return letters;
}

// Gives an empty list once the word has been removed, since its points have left the map.
std::vector<BoardPoint> GameCore::GetWordPoints(std::int32_t index) const {
  std::vector<BoardPoint> points;
  for (const auto& entry : map()) {
    if (entry.first.x == index) points.push_back(entry.first);
  }
  std::sort(points.begin(), points.end(), [](BoardPoint a, BoardPoint b) { return a.y < b.y; });
  return points;
}

std::int32_t GameCore::GetWordIndex(const std::string& word) const {
  for (const auto& w : wordDatas) {
    if (w.content == word) return w.index;
  }
  return -1;
}

// Also true for a text that was never a word of the level.
bool GameCore::IsRemoved(const std::string& word) const {
  return std::none_of(wordExists.begin(), wordExists.end(),
                      [&](const WordData& w) { return w.content == word; });
}

std::string GameCore::GetWord(std::int32_t index) const {
  for (const auto& w : wordDatas) {
    if (w.index == index) return w.content;
  }
  return {};
}

}  // namespace tessalo::puzzle
