// The playground's grid, search, colours and scores, without a scene.
#include <gtest/gtest.h>

#include <vector>

#include "arcade/bubble_playground/grid.hpp"
#include "arcade/bubble_playground/demo_parts.hpp"

namespace tessalo::arcade::bubble_playground {
namespace {

// Calls the grid, search, colour, score and twist functions with literal inputs and compares the
// results, so no engine or scene is built and no state passes between tests. Most tests walk a
// table of cases. The snap cases run one position through column rounding, row stagger, edge cap
// and row height together, and the search test feeds its own predicate in to watch which places
// are asked about and in what order.
TEST(BubbleGridTest, TheSnapTable) {
  struct Case {
    float x, y;
    float px;
    int row;
    bool gameOver;
    std::optional<float> py;
  };
  const Case cases[] = {
      {2.5f, 9.3f, 2.5f, 9, false, 9.48f},       // 2.5 rounds to 2, an odd row staggers it
      {3.5f, 8.2f, 4.0f, 8, false, 8.6f},        // 3.5 rounds to 4 on an even row
      {-2.5f, 10.0f, -2.0f, 10, false, 10.36f},  // -2.5 to -2
      {7.4f, 6.2f, 7.0f, 6, false, 6.84f},       // even row: 7 + 0.5 reaches 7.5, so 7.0
      {8.2f, 6.5f, 7.0f, 6, false, 6.84f},
      {7.6f, 7.1f, 7.5f, 7, false, 7.72f},       // odd row: 8 + 0.5 capped at 7.5
      {-7.2f, 5.5f, -6.5f, 5, false, 5.96f},
      {0.4f, 4.0f, 0.0f, 4, false, 5.08f},       // row 4 plays on
      {0.4f, 3.99f, 0.5f, 3, true, 4.2f},        // row 3 ends the game and is still placed
      {1.0f, 1.5f, 1.5f, 1, true, 2.44f},
      {0.0f, 0.5f, 0.0f, 0, true, std::nullopt},   // below the grid: not placed
      {0.0f, -1.2f, 0.0f, -2, true, std::nullopt},
      {0.0f, 14.9f, 0.0f, 14, false, 13.88f},
      {0.0f, 16.2f, 0.0f, 16, false, 13.88f},      // above the grid: the top row
      {1.0f, 15.0f, 1.5f, 15, false, 13.88f},
  };
  for (const Case& c : cases) {
    // The row is the floor of y, so -1.2 gives -2, and its parity picks the stagger. Heights start
    // at 2.44 for row 1 and rise 0.88 a row: y 9.3 is row 9, at 2.44 + 8 x 0.88 = 9.48. Above row
    // 14 the height stays at 13.88, though the row number and its stagger still follow y.
    const Snap s = snapToGrid(c.x, c.y);
    EXPECT_FLOAT_EQ(s.px, c.px) << c.x << "," << c.y;
    EXPECT_EQ(s.row, c.row) << c.x << "," << c.y;
    EXPECT_EQ(s.gameOver, c.gameOver) << c.x << "," << c.y;
    // Stops here on a mismatch, because the height below is read through the optional and an empty
    // one must not be dereferenced.
    ASSERT_EQ(s.py.has_value(), c.py.has_value()) << c.x << "," << c.y;
    if (c.py) {
      EXPECT_NEAR(*s.py, *c.py, 1e-4f) << c.x << "," << c.y;
    }
  }
  const auto rows = verticalValues();
  EXPECT_FLOAT_EQ(rows.front(), 2.44f);
  EXPECT_NEAR(rows.back(), 13.88f, 1e-4f);
}

TEST(BubbleGridTest, HalvesRoundToTheEvenNeighbour) {
  // Rounding halves away from zero, as std::round does, would give 3 for 2.5 and -2 for -1.5, so
  // 2.5 is the case that tells the two rules apart.
  const std::pair<float, float> cases[] = {{2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {0.49f, 0}, {0.51f, 1}, {-7.0f, -7}};
  for (auto [v, r] : cases) EXPECT_EQ(roundHalfToEven(v), r) << v;
}

TEST(BubbleGridTest, TheFreeSpotSearchTakesTheFirstFreeInItsOrder) {
  const Spot order[] = {Spot::Current, Spot::TopLeft, Spot::TopRight, Spot::BottomRight, Spot::BottomLeft};
  // The neighbours lie half a column and one row away: 2.5 - 0.5 = 2.0 and 9.48 - 0.88 = 8.6. Top
  // is the smaller y.
  const core::Vector2 where[] = {{2.5f, 9.48f}, {2.0f, 8.6f}, {3.0f, 8.6f}, {3.0f, 10.36f}, {2.0f, 10.36f}};
  const char* lines[] = {"Current position is available.", "Top left is available.", "Top right is available.",
                         "Bottom right is available.", "Bottom left is available."};
  for (int firstFree = 0; firstFree < 5; ++firstFree) {
    std::vector<core::Vector2> asked;
    const SpotChoice c = findFreeSpot(2.5f, 9.48f, [&](core::Vector2 at) {
      asked.push_back(at);
      // Refuses the first firstFree places and accepts the next. With firstFree 2 the answers are
      // no, no, yes, so the third place wins after three questions.
      return static_cast<int>(asked.size()) - 1 >= firstFree;
    });
    EXPECT_EQ(c.spot, order[firstFree]);
    EXPECT_NEAR(c.at.x, where[firstFree].x, 1e-4f);
    EXPECT_NEAR(c.at.y, where[firstFree].y, 1e-4f);
    // The count shows that the search stops at the first free place.
    EXPECT_EQ(asked.size(), static_cast<std::size_t>(firstFree + 1));
    EXPECT_EQ(spotLogLine(c.spot), std::string("<color=red>[returnCorretPosition]</color>: ") + lines[firstFree]);
  }
  const SpotChoice none = findFreeSpot(2.5f, 9.48f, [](core::Vector2) { return false; });
  EXPECT_EQ(none.spot, Spot::None);
  // The position is (0, 0) when nothing is free, so only the spot tells a failed search from a
  // real place.
  EXPECT_EQ(none.at, core::Vector2(0, 0));
  EXPECT_EQ(spotLogLine(none.spot),
            "<color=red>[returnCorretPosition]</color>: There's no position to fixed this object. (Quitting life!)");
}

TEST(BubbleGridTest, ColoursNamesAndScores) {
  const auto& c = colorList();
  EXPECT_EQ(c[0], core::Color(1, 0, 0, 1));
  EXPECT_EQ(c[1], core::Color(0, 0, 1, 1));
  EXPECT_EQ(c[2], core::Color(0, 1, 0, 1));
  EXPECT_EQ(c[3], core::Color(1, 1, 1, 1));
  EXPECT_EQ(c[4], core::Color(1, 0, 1, 1));
  EXPECT_NEAR(c[5].g, 0.41f, 1e-4f);
  EXPECT_NEAR(c[5].b, 0.705f, 1e-3f);
  EXPECT_NEAR(c[6].g, 0.65f, 1e-4f);
  EXPECT_EQ(c[7], core::Color(0, 0, 0.5f, 1));
  EXPECT_EQ(colorText(c[0]), "RGBA(1.000, 0.000, 0.000, 1.000)");
  EXPECT_EQ(colorText(c[0]), colorText(core::Color(1, 0, 0, 1)));
  EXPECT_NE(colorText(c[5]), colorText(c[6]));
  // The number asked for is held between 1 and 8, the length of the palette.
  EXPECT_EQ(colorsInPlay(3), 3);
  EXPECT_EQ(colorsInPlay(12), 8) << "no colour beyond the eighth";
  EXPECT_EQ(colorsInPlay(0), 1);
  // A bubble and its n touched neighbours: 5 x n each.
  const std::pair<int, int> bursts[] = {{2, 30}, {3, 60}, {4, 100}};
  // For n = 2, three bubbles score 10 each, 30 in all; for n = 4, five score 20 each, 100.
  for (auto [n, total] : bursts) EXPECT_EQ(burstTotal(n), total) << n;
}

TEST(BubbleGridTest, TheTwistTurnsByTheAngleBetweenTheTwoFingerPairs) {
  EXPECT_FLOAT_EQ(TouchCamera::twistDegrees({1, 0}, 1, {1, 0}, 1), 0.0f);
  // A turn from +x towards +y is negative and towards -y positive. Each vector's length is a
  // separate argument.
  EXPECT_NEAR(TouchCamera::twistDegrees({1, 0}, 1, {0, 1}, 1), -90.0f, 1e-3f);
  EXPECT_NEAR(TouchCamera::twistDegrees({2, 0}, 2, {0, -3}, 3), 90.0f, 1e-3f);
  EXPECT_NEAR(TouchCamera::twistDegrees({1, 0}, 1, {1, 1}, 1.41421356f), -45.0f, 1e-2f);
  // A ratio past one is clamped instead of giving no number.
  EXPECT_NEAR(TouchCamera::twistDegrees({2, 0}, 1, {0, -2}, 1), 90.0f, 1e-3f);
  // A zero length has no angle, so the result is exactly 0.
  EXPECT_EQ(TouchCamera::twistDegrees({1, 0}, 0, {0, 1}, 1), 0.0f);
}

}  // namespace
}  // namespace tessalo::arcade::bubble_playground
