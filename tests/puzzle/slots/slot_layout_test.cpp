// The answer-slot layout: slot size, row grouping and order, the flow into lines, and a sweep over
// every level size that the slots never overlap and stay on screen.
#include "puzzle/slots/slot_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tessalo::puzzle {
namespace {

std::string letters(int n, char first = 'a') {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>(first + i % 26);
  return s;
}

TEST(SlotLayout, SlotSizeByLettersAndLevel) {
  struct Case {
    int letters, level;
    float P;
  };
  for (const Case& c : std::vector<Case>{{14, 5, 90},
                                         {14, 20, 90},
                                         {40, 19, 60},
                                         {40, 20, 67},
                                         {0, 0, 112},
                                         {1, 19, 112},
                                         {0, 20, 103},
                                         {1, 20, 103},
                                         {96, 3, 33},
                                         {6, 3, 100}}) {
    EXPECT_EQ(SlotLayout::SlotSize(c.letters, c.level), c.P) << c.letters << " letters at level " << c.level;
  }
}

TEST(SlotLayout, WorkedLevelOfFourWords) {
  const SlotLayout l = SlotLayout::Compute({"ab", "abc", "abcd", "abcde"}, 5);
  EXPECT_EQ(l.P, 90.0f);
  EXPECT_EQ(l.scale, 1.0f);
  EXPECT_EQ(l.Y, -285.0f);
  ASSERT_EQ(l.words.size(), 4u);
  EXPECT_EQ(l.words[0].text, "ab");
  EXPECT_EQ(l.words[1].text, "abc");
  EXPECT_EQ(l.words[2].text, "abcde");
  EXPECT_EQ(l.words[3].text, "abcd");
  EXPECT_EQ(l.noToIndex, (std::vector<std::int32_t>{0, 1, 3, 2}));

  // First line from -520 to 344, moved right by 88; the four-letter word alone below, by 385.
  const std::vector<std::vector<float>> xs{
      {-432, -342}, {-225, -135, -45}, {72, 162, 252, 342, 432}, {-135, -45, 45, 135}};
  const float ys[] = {-285, -285, -285, -393};
  for (std::size_t k = 0; k < 4; ++k) {
    ASSERT_EQ(l.words[k].slots.size(), xs[k].size());
    for (std::size_t i = 0; i < xs[k].size(); ++i) {
      EXPECT_FLOAT_EQ(l.words[k].slots[i].x, xs[k][i]) << l.words[k].text << " letter " << i;
      EXPECT_FLOAT_EQ(l.words[k].slots[i].y, ys[k]);
    }
    // The button stands over the middle of its word and is 90 n + 12 wide.
    EXPECT_FLOAT_EQ(l.words[k].buttonPosition.x, (xs[k].front() + xs[k].back()) / 2.0f);
    EXPECT_FLOAT_EQ(l.words[k].buttonWidth, 90.0f * static_cast<float>(xs[k].size()) + 12.0f);
  }
  EXPECT_FLOAT_EQ(l.selectPosition.y, -510.0f);
  EXPECT_FLOAT_EQ(l.selectScale, 1.0f);
  EXPECT_FLOAT_EQ(l.praisePosition.y, -626.0f);
  EXPECT_EQ(l.rows, 2);
  EXPECT_FALSE(l.shiftedUp);
  EXPECT_FLOAT_EQ(l.tipsPosition.y, -185.0f);
}

TEST(SlotLayout, RowsCompareByLettersThenByLength) {
  struct Case {
    std::vector<std::string> a, b;
    int order;
  };
  for (const Case& c : std::vector<Case>{{{"ab", "abcde"}, {"abc"}, -1},
                                         {{"abc"}, {"ab", "abcde"}, 1},
                                         {{"ab", "abc"}, {"ab", "abcd"}, -1},
                                         {{"ab"}, {"ab", "abc"}, -1},
                                         {{"ab", "abc"}, {"cd", "efg"}, 0}}) {
    EXPECT_EQ(SlotLayout::CompareRows(c.a, c.b), c.order);
  }
}

TEST(SlotLayout, SmallSlotsPlaceTheSelectionDisplayBelowItsScale) {
  // 46 letters at level 20: P = 1350 / 22 = 61, a = 0.678, so the display keeps scale 0.71.
  const SlotLayout l = SlotLayout::Compute({letters(10), letters(11), letters(12), letters(13, 'b')}, 20);
  ASSERT_EQ(l.P, 61.0f);
  EXPECT_FLOAT_EQ(l.selectScale, 0.71f);
  const float firstY = l.Y - 1.3f * 61.0f - 0.5f * (1.3f * 0.71f * 90.0f - 1.3f * 61.0f);
  const float shift = l.shiftedUp ? 50.0f : 0.0f;
  EXPECT_NEAR(l.selectPosition.y, firstY - 1.2f * 61.0f * static_cast<float>(l.rows - 1) + shift, 1e-3f);
}

TEST(SlotLayout, AWordWiderThanALineLeavesItsLineEmpty) {
  // Twelve letters of 90: 1080 does not fit from -520, so the first line stays empty.
  const SlotLayout l = SlotLayout::Compute({letters(12)}, 0);
  ASSERT_EQ(l.P, 90.0f);
  EXPECT_EQ(l.rows, 2);
  EXPECT_FLOAT_EQ(l.words[0].slots.front().y, l.Y - 108.0f);
  EXPECT_FLOAT_EQ(l.words[0].slots.front().x, -495.0f);
}

TEST(SlotLayout, FourRowsMoveUpButThePraiseImageStays) {
  std::vector<std::string> words;
  for (int i = 0; i < 8; ++i) words.push_back(letters(12, static_cast<char>('a' + i)));
  const SlotLayout l = SlotLayout::Compute(words, 3);
  ASSERT_EQ(l.rows, 4);
  EXPECT_TRUE(l.shiftedUp);
  EXPECT_FLOAT_EQ(l.words[0].slots[0].y, l.Y + 50.0f);
  EXPECT_FLOAT_EQ(l.tipsPosition.y, -135.0f);
  const float D = 45.0f * l.scale + 71.0f;
  EXPECT_NEAR(l.praisePosition.y, l.selectPosition.y - 50.0f - D, 1e-3f);
}

// Every level the game can hold (3 to 8 words of 2 to 12 letters, shortest first, at early and
// late levels): no two slots overlap, every slot is on the screen's width and in its upper part,
// every word has one slot per letter, and the selection display stays above the board.
TEST(SlotLayout, EveryLevelSizeFitsWithoutOverlap) {
  unsigned state = 12345;
  auto next = [&](int n) {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % static_cast<unsigned>(n));
  };
  int layouts = 0;
  for (int count = 3; count <= 8; ++count) {
    for (int trial = 0; trial < 60; ++trial) {
      std::vector<int> lengths;
      for (int i = 0; i < count; ++i) lengths.push_back(trial < 6 ? 12 - trial : 2 + next(11));
      std::sort(lengths.begin(), lengths.end());
      std::vector<std::string> words;
      for (int i = 0; i < count; ++i)
        words.push_back(letters(lengths[static_cast<std::size_t>(i)], static_cast<char>('a' + i)));
      for (int level : {0, 19, 20, 400}) {
        const SlotLayout l = SlotLayout::Compute(words, level);
        ++layouts;
        SCOPED_TRACE(::testing::Message() << count << " words, trial " << trial << ", level " << level);
        std::vector<core::Vector3> all;
        ASSERT_EQ(l.words.size(), words.size());
        for (const auto& w : l.words) {
          EXPECT_EQ(static_cast<int>(w.slots.size()), w.letters);
          all.insert(all.end(), w.slots.begin(), w.slots.end());
        }
        const float half = l.P * 0.5f;
        for (std::size_t i = 0; i < all.size(); ++i) {
          EXPECT_GE(all[i].x - half, -540.0f);
          EXPECT_LE(all[i].x + half, 540.0f);
          EXPECT_LE(all[i].y + half, 0.0f);
          EXPECT_GE(all[i].y - half, -900.0f);
          for (std::size_t j = i + 1; j < all.size(); ++j) {
            const bool apart = std::fabs(all[i].x - all[j].x) >= l.P - 1e-3f ||
                               std::fabs(all[i].y - all[j].y) >= l.P - 1e-3f;
            EXPECT_TRUE(apart) << "slots " << i << " and " << j << " overlap";
          }
        }
        EXPECT_GT(l.selectPosition.y, -900.0f);
        EXPECT_GT(l.praisePosition.y, -960.0f);
      }
    }
  }
  EXPECT_EQ(layouts, 6 * 60 * 4);
}

}  // namespace
}  // namespace tessalo::puzzle
