// Slot layout arithmetic.
#include "puzzle/slots/slot_layout.hpp"

#include <algorithm>
#include <utility>

#include "platform/core/utf8.hpp"

namespace tessalo::puzzle {

namespace {

// Computes the answer-slot layout from the words' lengths, without touching scene objects. Compute
// takes the slot size from SlotSize, packs the words into rows, sorts the rows with CompareRows
// and flattens them into one display order. It then flows that order into lines afresh, so a line
// on screen need not match a packed row. Lengths count code points, not bytes, so a multi-byte
// letter still takes one slot.
int letters(const std::string& word) {
  return static_cast<int>(core::utf8::length(word));
}

constexpr float kLineLeft = -520.0f;
constexpr float kLineRight = 520.0f;
constexpr float kRowWidth = 1040.0f;

}  // namespace

float SlotLayout::SlotSize(int totalLetters, int level) {
  // Both quotients are whole numbers: 21 letters give 900 / (4 + 8) = 75 at level 5, but 1350 / (4
  // + 13) = 79 at level 20.
  const int b = level <= 19 ? 900 : 1350;
  const int k = level <= 19 ? 8 : 13;
  // Integer divisions truncating toward zero: S = 0 gives -1 / 5 = 0.
  return static_cast<float>(b / ((totalLetters - 1) / 5 + k));
}

int SlotLayout::CompareRows(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  // Letter counts decide place by place; if all shared places tie, the shorter row sorts first, so
  // lengths {5} come before {5, 3}.
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t k = 0; k < common; ++k) {
    const int la = letters(a[k]), lb = letters(b[k]);
    if (la < lb) return -1;
    if (la > lb) return 1;
  }
  if (a.size() < b.size()) return -1;
  if (a.size() > b.size()) return 1;
  return 0;
}

SlotLayout SlotLayout::Compute(const std::vector<std::string>& list, int level, float completeSize) {
  SlotLayout out;
  int total = 0;
  for (const std::string& w : list) total += letters(w);
  const float P = SlotSize(total, level);
  out.P = P;
  out.scale = completeSize != 0.0f ? P / completeSize : 0.0f;
  // Smaller slots start higher, which keeps the first row's top edge in place: with completeSize
  // 90, P = 90 gives -285 and P = 60 gives -270, both with the edge at -240.
  out.Y = -185.0f - 100.0f + (completeSize - P) * 0.5f;

  // Rows: the first word left, then the words from the end of the copy back that still fit.
  std::vector<std::string> copy = list;
  std::vector<std::vector<std::string>> rows;
  while (!copy.empty()) {
    std::vector<std::string> row{copy.front()};
    copy.erase(copy.begin());
    float width = P * static_cast<float>(letters(row.front()));
    std::vector<bool> taken(copy.size(), false);
    // For words of 5, 4 and 3 letters at P = 90, the 3 fits (27 + 450 + 270 = 747) but the 4 does
    // not (27 + 747 + 360 = 1134), so the row is {5, 3}.
    for (std::size_t i = copy.size(); i-- > 0;) {
      const float next = 0.3f * P + width + P * static_cast<float>(letters(copy[i]));
      if (next < kRowWidth) {
        taken[i] = true;
        width = next;
      }
    }
    std::vector<std::string> rest;
    // The scan ran backwards, yet the taken words join the row in list order.
    for (std::size_t i = 0; i < copy.size(); ++i) (taken[i] ? row : rest).push_back(copy[i]);
    copy = std::move(rest);
    rows.push_back(std::move(row));
  }
  // Each pass leaves the greatest of rows 0 to i at i, so the rows end up ascending.
  for (std::size_t i = rows.size(); i-- > 0;) {
    for (std::size_t j = 0; j < i; ++j) {
      if (CompareRows(rows[i], rows[j]) < 0) std::swap(rows[i], rows[j]);
    }
  }
  out.rowsGrouped = rows;

  for (const auto& row : rows) {
    for (const std::string& w : row) {
      Word word;
      word.text = w;
      word.letters = letters(w);
      word.buttonWidth = completeSize * static_cast<float>(word.letters) + 12.0f;
      out.words.push_back(std::move(word));
    }
  }
  for (const std::string& w : list) {
    std::int32_t at = -1;
    for (std::size_t i = 0; i < out.words.size(); ++i) {
      // The search runs on after a match, so equal texts all map to the last display index.
      if (out.words[i].text == w) at = static_cast<std::int32_t>(i);
    }
    out.noToIndex.push_back(at);
  }

  const float Y = out.Y;
  core::Vector3 select{0.0f, Y, 0.0f};
  if (out.scale > 0.71f) {
    out.selectScale = out.scale;
    select.y = Y - 1.3f * P;
  } else {
    out.selectScale = 0.71f;
    // The display shrinks no further than 0.71, so it moves down by half the height it has over
    // the slots' own scale.
    select.y = Y - 1.3f * P - 0.5f * (1.3f * 0.71f * completeSize - 1.3f * P);
  }
  const float D = 45.0f * out.scale + 6.0f + 65.0f;
  core::Vector3 praise{select.x, select.y - D, select.z};

  // Flow the words into lines from -520 to 520, centring each line once it is closed.
  float x = kLineLeft;
  float y = Y;
  int rowsCount = 1;
  int line = 0;
  std::vector<std::size_t> lineWords;
  auto centre = [&] {
    // Reads x, so it must run before x is reset. Words of 4 and 5 letters at P = 90 leave x = 344;
    // the shift of 146.5 puts the outer slot centres at -373.5 and 373.5.
    const float shift = (P - (x - 0.3f * P) + kLineRight) * 0.5f;
    for (std::size_t k : lineWords) {
      Word& w = out.words[k];
      w.buttonPosition.x += shift;
      for (core::Vector3& s : w.slots) s.x += shift;
    }
    lineWords.clear();
  };
  for (std::size_t k = 0; k < out.words.size(); ++k) {
    Word& w = out.words[k];
    const float n = static_cast<float>(w.letters);
    if (x + P * n > kLineRight) {
      centre();
      y -= 1.2f * P;
      select.y -= 1.2f * P;
      ++rowsCount;
      ++line;
      praise = {select.x, select.y - D, select.z};
      x = kLineLeft;
    }
    w.line = line;
    w.buttonPosition = {x + P * (n * 0.5f - 0.5f), y, 0.0f};
    for (int i = 0; i < w.letters; ++i) {
      w.slots.push_back({x, y, 0.0f});
      x += P;
    }
    lineWords.push_back(k);
    x += 0.3f * P;
    if (x > kLineRight) {
      centre();
      y -= 1.2f * P;
      // After the last word no further line opens, so nothing more is counted or moved down.
      if (k + 1 < out.words.size()) {
        select.y -= 1.2f * P;
        ++rowsCount;
        ++line;
        praise = {select.x, select.y - D, select.z};
      }
      x = kLineLeft;
    }
  }
  centre();

  out.rows = rowsCount;
  if (rowsCount >= 4) {
    out.shiftedUp = true;
    out.tipsPosition.y += 50.0f;
    for (Word& w : out.words) {
      w.buttonPosition.y += 50.0f;
      for (core::Vector3& s : w.slots) s.y += 50.0f;
    }
    select.y += 50.0f;
  }
  out.selectPosition = select;
  out.praisePosition = praise;
  return out;
}

}  // namespace tessalo::puzzle
