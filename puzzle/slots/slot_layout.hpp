// The answer-slot layout as plain arithmetic: slot size, rows of words, display order and the
// place of every slot, found-word button, badge, the selection display and the praise image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

namespace tessalo::puzzle {

// Every position is an anchored position in canvas units against the top centre of the game-text
// canvas: x = 0 is the middle of the screen, y = 0 its top edge, rows lie at negative y.
struct SlotLayout final {
  struct Word final {
    std::string text;
    int letters = 0;                   // code points
    core::Vector3 buttonPosition;      // the middle of the word (button and badge)
    float buttonWidth = 0.0f;          // completeSize x letters + 12, unscaled
    std::vector<core::Vector3> slots;  // one per letter, in letter order
    int line = 0;                      // 0-based line of the flow
  };

  float P = 0.0f;                                     // slot size in canvas units
  float scale = 0.0f;                                 // a: the scale of every slot, button and badge
  float Y = 0.0f;                                     // the first row's y
  std::vector<std::vector<std::string>> rowsGrouped;  // the rows after grouping and ordering
  std::vector<Word> words;                            // in display order (`completes`)
  std::vector<std::int32_t> noToIndex;                // word number -> display index
  core::Vector3 selectPosition;
  float selectScale = 1.0f;
  core::Vector3 praisePosition;
  core::Vector3 tipsPosition{0.0f, -185.0f, 0.0f};
  int rows = 1;  // lines of the flow (an empty line left by an over-wide word counts)
  bool shiftedUp = false;

  // list: the level's word texts by word number; level: the main controller's 0-based level.
  static SlotLayout Compute(const std::vector<std::string>& list, int level, float completeSize = 90.0f);
  // P for S letters in all words at this level.
  static float SlotSize(int letters, int level);
  // Negative when row a sorts before row b, positive after, 0 when equal.
  static int CompareRows(const std::vector<std::string>& a, const std::vector<std::string>& b);
};

}  // namespace tessalo::puzzle
