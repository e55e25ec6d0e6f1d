/*
 * Checks single pieces and the boneyard on their own, with no match, scene or window. The first
 * tests fix how a pair of numbers becomes a picture index and a turn, so that one picture serves
 * both orders of a pair. The click tests feed press and release frames straight to a piece and
 * count the handler's calls. The last ones draw a boneyard empty and shuffle it, with local
 * generators and then with the game's shared one, which has to be seeded again before a run can
 * repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "domino/pieces/domino_controller.hpp"
#include "domino/pieces/domino_tile_extension.hpp"
#include "domino/pieces/tile_controller.hpp"

namespace tessalo::domino {
namespace {

using Direction = DominoController::Direction;

TEST(PictureTable, RunsByLargerNumberThenSmallerFromSixAndZeroDown) {
  struct Case {
    int a, b, index;
  };
  const Case cases[] = {{6, 6, 0},  {5, 6, 1},  {4, 6, 2},  {0, 6, 6},  {5, 5, 7},  {4, 5, 8},
                        {0, 5, 12}, {4, 4, 13}, {0, 4, 17}, {3, 3, 18}, {0, 3, 21}, {2, 2, 22},
                        {1, 2, 23}, {0, 2, 24}, {1, 1, 25}, {0, 1, 26}, {0, 0, 27}};
  // The group of pieces whose larger number is n holds n + 1 pieces, and inside it the smaller
  // number counts down. So (0,3) comes after 7 + 6 + 5 = 18 others, and 3 - 0 = 3 more steps give
  // 21.
  for (const Case& c : cases) {
    EXPECT_EQ(DominoController::PictureIndex({c.a, c.b}), c.index) << c.a << "," << c.b;
    EXPECT_EQ(DominoController::PictureIndex({c.b, c.a}), c.index) << "order of the pair does not matter";
  }
  // A set keeps one copy of each index, so a size of 28 shows that no two pieces share a picture.
  std::set<int> all;
  for (int a = 0; a <= 6; ++a)
    for (int b = a; b <= 6; ++b) all.insert(DominoController::PictureIndex({a, b}));
  EXPECT_EQ(all.size(), 28u);
  EXPECT_EQ(*all.rbegin(), 27) << "index 28 stays unused; the back is 29";
  EXPECT_EQ(DominoController::PictureIndex({-1, 3}), -1);
  EXPECT_EQ(DominoController::PictureIndex({2, 7}), -1);
  EXPECT_EQ(DominoController::Values(5, 2), DominoController::Values(2, 5));
  // Equal pairs must hash alike, or a hashed container would miss (5,2) when it was stored as
  // (2,5).
  EXPECT_EQ(DominoController::ValuesHash{}({5, 2}), DominoController::ValuesHash{}({2, 5}));
}

TEST(PieceSetters, SetDirectionNumbersPictureAndTurn) {
  struct Case {
    bool upright;
    int first, second;
    int index;
    float angle;
  };
  // The picture has its larger number at the top, so the angle tells where that number went: 0 up,
  // 90 left, 180 down, 270 right. A double turns like a pair whose second number is the larger:
  // 180 upright, 270 lying. (6,2) and (2,6) share index 6 - 2 = 4 and differ in angle alone.
  const Case cases[] = {
      {false, 6, 5, 1, 90.0f},   {false, 5, 6, 1, 270.0f}, {true, 3, 3, 18, 180.0f},
      {false, 3, 3, 18, 270.0f}, {true, 6, 2, 4, 0.0f},    {true, 2, 6, 4, 180.0f},
  };
  for (const Case& c : cases) {
    DominoRef piece = DominoController::Create();
    if (c.upright)
      piece->SetUpperLowerValues(c.first, c.second);
    else
      piece->SetLeftRightValues(c.first, c.second);
    EXPECT_EQ(piece->spriteIndex, c.index);
    EXPECT_FLOAT_EQ(piece->angle, c.angle) << c.first << "," << c.second;
    if (c.upright) {
      EXPECT_EQ(piece->direction, Direction::Vertical);
      EXPECT_EQ(piece->upperValue, c.first);
      EXPECT_EQ(piece->lowerValue, c.second);
      // The pair that does not apply is set to -1, so code reading the wrong one finds no number
      // that a piece can have.
      EXPECT_EQ(piece->leftValue, -1);
      EXPECT_EQ(piece->rightValue, -1);
    } else {
      EXPECT_EQ(piece->direction, Direction::Horizontal);
      EXPECT_EQ(piece->leftValue, c.first);
      EXPECT_EQ(piece->rightValue, c.second);
      EXPECT_EQ(piece->upperValue, -1);
      EXPECT_EQ(piece->lowerValue, -1);
    }
  }
}

TEST(PieceSetters, AFaceDownPieceShowsTheBackWhateverItsPair) {
  DominoRef piece = DominoController::Create();
  piece->SetUpperLowerValues(2, 4);
  EXPECT_EQ(piece->shownPicture(), piece->spriteIndex);
  piece->isObservableByAll = false;
  EXPECT_EQ(piece->shownPicture(), DominoController::kFaceDownPicture);
}

// The handler keeps a pointer to its recorder, so the recorder must outlive the piece's clicks.
// The tests declare it before the piece, which destroys it after.
struct ClickRecorder {
  int clicks = 0;
  DominoRef piece(Direction direction, core::Vector3 at) {
    DominoRef d = DominoController::Create();
    if (direction == Direction::Vertical)
      d->SetUpperLowerValues(1, 2);
    else
      d->SetLeftRightValues(1, 2);
    d->position = at;
    d->onClick = [this](DominoController&) { ++clicks; };
    return d;
  }
};

TEST(ClickTest, AReleaseClicksWithinTheScaledRectangleAboutThePressPosition) {
  struct Case {
    Direction direction;
    float dx, dy;
    bool click;
  };
  // Half sizes: 0.405 across and 0.81 along; the exact bounds are left out (float rounding).
  const Case cases[] = {
      {Direction::Vertical, 0.40f, 0.0f, true},    {Direction::Vertical, 0.41f, 0.0f, false},
      {Direction::Vertical, -0.40f, 0.80f, true},  {Direction::Vertical, 0.0f, 0.82f, false},
      {Direction::Horizontal, 0.80f, 0.0f, true},  {Direction::Horizontal, 0.82f, 0.0f, false},
      {Direction::Horizontal, 0.0f, -0.40f, true}, {Direction::Horizontal, 0.0f, 0.41f, false},
  };
  for (const Case& c : cases) {
    ClickRecorder recorder;
    DominoRef d = recorder.piece(c.direction, {3.0f, -8.0f, 0.0f});
    // A frame is given as pressed, released and pointer position. The press lands on the middle of
    // the piece, so dx and dy are offsets from both.
    d->ClickStep({true, false, {3.0f, -8.0f}});
    d->ClickStep({false, true, {3.0f + c.dx, -8.0f + c.dy}});
    EXPECT_EQ(recorder.clicks, c.click ? 1 : 0) << c.dx << "," << c.dy;
  }
}

TEST(ClickTest, TheRectangleStaysWhereThePieceStoodAtThePress) {
  ClickRecorder recorder;
  DominoRef d = recorder.piece(Direction::Vertical, {0.0f, 0.0f, 0.0f});
  d->ClickStep({true, false, {0.0f, 0.0f}});
  d->position = {5.0f, 5.0f, 0.0f};
  // This release is right on the piece's new place but 5 units away, each way, from the rectangle
  // kept since the press.
  d->ClickStep({false, true, {5.0f, 5.0f}});
  EXPECT_EQ(recorder.clicks, 0);
  // The press has to be handled before the release within one step: it moves the rectangle to
  // (5,5), where the release then falls inside.
  d->ClickStep({true, true, {5.0f, 5.0f}});
  EXPECT_EQ(recorder.clicks, 1) << "a press and a release in one frame is a click";
}

TEST(ClickTest, AReleaseWithNoPressSeenByThePieceClicksNothing) {
  // A piece dealt while the button was held never saw the press; a release near the origin used to
  // click it wherever it lay.
  ClickRecorder recorder;
  DominoRef d = recorder.piece(Direction::Vertical, {0.0f, 0.0f, 0.0f});
  d->ClickStep({false, true, {0.0f, 0.0f}});
  EXPECT_EQ(recorder.clicks, 0);
  d->ClickStep({true, false, {0.0f, 0.0f}});
  d->ClickStep({false, true, {0.0f, 0.0f}});
  // The release before this one used up the press, so this one finds none to complete.
  d->ClickStep({false, true, {0.0f, 0.0f}});
  EXPECT_EQ(recorder.clicks, 1) << "one press, one click";
  d->onClick = nullptr;
  d->ClickStep({true, true, {0.0f, 0.0f}});
  EXPECT_EQ(recorder.clicks, 1) << "no handler, no effect";
}

TEST(Boneyard, IsBuiltInOrderUndrawnUprightAndOffTheTable) {
  TileController tile;
  ASSERT_EQ(tile.dominoes.size(), 28u);
  std::size_t i = 0;
  for (int a = 0; a <= 6; ++a) {
    for (int b = a; b <= 6; ++b, ++i) {
      const DominoController& d = *tile.dominoes[i];
      EXPECT_EQ(d.upperValue, a);
      EXPECT_EQ(d.lowerValue, b);
      EXPECT_EQ(d.ownership, GameRole::BoneYard);
      EXPECT_EQ(d.direction, Direction::Vertical);
      // The smaller number is on top, which turns the picture upside down; doubles get 180 as
      // well.
      EXPECT_FLOAT_EQ(d.angle, 180.0f);
      EXPECT_EQ(d.position, TileController::kOffBoard);
    }
  }
}

TEST(Boneyard, DrawsCopiesFromTheFrontUntilExhaustedAndResetMakesAllDrawableInTheSameOrder) {
  TileController tile;
  std::mt19937 generator(7);
  tile.Shuffle(generator);
  std::vector<const DominoController*> order;
  for (const DominoRef& d : tile.dominoes) order.push_back(d.get());
  for (int i = 0; i < 28; ++i) {
    ASSERT_TRUE(tile.IsDrawable());
    DominoRef drawn = tile.DrawCard();
    ASSERT_TRUE(drawn);
    // Drawn entries stay in the list and only change owner, so draw number i can be compared with
    // entry i.
    EXPECT_EQ(drawn->upperValue, tile.dominoes[static_cast<std::size_t>(i)]->upperValue);
    EXPECT_EQ(drawn->lowerValue, tile.dominoes[static_cast<std::size_t>(i)]->lowerValue);
    EXPECT_NE(drawn.get(), tile.dominoes[static_cast<std::size_t>(i)].get()) << "a copy, not the entry";
    EXPECT_EQ(drawn->ownership, GameRole::Player1);
    EXPECT_TRUE(drawn->isObservableByAll);
    EXPECT_EQ(drawn->direction, Direction::Vertical);
  }
  EXPECT_FALSE(tile.IsDrawable());
  EXPECT_EQ(tile.DrawCard(), nullptr);
  tile.ResetHand();
  EXPECT_TRUE(std::all_of(tile.dominoes.begin(), tile.dominoes.end(),
                          [](const DominoRef& d) { return d->ownership == GameRole::BoneYard; }));
  // The same objects in the same shuffled order: a reset does not shuffle, so a new order needs a
  // Shuffle call of its own.
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(tile.dominoes[i].get(), order[i]);
}

TEST(Shuffle, LeavesEmptyAndSingleListsAloneAndPermutesTheRestRepeatablyBySeed) {
  std::mt19937 g(1);
  std::vector<int> empty;
  DominoTileExtension::Shuffle(empty, g);
  EXPECT_TRUE(empty.empty());
  std::vector<int> one{4};
  DominoTileExtension::Shuffle(one, g);
  EXPECT_EQ(one, std::vector<int>{4});

  std::vector<int> a(28), b(28);
  for (int i = 0; i < 28; ++i) a[static_cast<std::size_t>(i)] = b[static_cast<std::size_t>(i)] = i;
  std::mt19937 g1(99), g2(99);
  DominoTileExtension::Shuffle(a, g1);
  DominoTileExtension::Shuffle(b, g2);
  EXPECT_EQ(a, b);
  std::vector<int> sorted = a;
  std::sort(sorted.begin(), sorted.end());
  // Sorted, the list must be 0 to 27 again, so the shuffle neither lost nor doubled an entry.
  for (int i = 0; i < 28; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
}

TEST(Shuffle, TheGameGeneratorRepeatsFromAGivenSeedAndDiffersAcrossHands) {
  DominoRandom::seed(1234u);
  TileController first;
  first.Shuffle();
  first.Shuffle();
  // Both boneyards draw on one shared generator, so the new seed must come after both shuffles of
  // the first and before those of the second. Mixed together, they would split a single sequence
  // between them.
  DominoRandom::seed(1234u);
  TileController second;
  second.Shuffle();
  EXPECT_EQ(DominoRandom::seedInUse(), 1234u);
  // The two boneyards hold different piece objects, so they are compared by number: (2,5) becomes
  // 25, and with numbers up to 6 no two pieces get the same code.
  auto pairs = [](const TileController& t) {
    std::vector<int> v;
    for (const DominoRef& d : t.dominoes) v.push_back(d->upperValue * 10 + d->lowerValue);
    return v;
  };
  const std::vector<int> afterOne = pairs(second);
  second.Shuffle();
  EXPECT_EQ(pairs(first), pairs(second)) << "a seed repeats the run";
  EXPECT_NE(afterOne, pairs(second)) << "each hand's shuffle draws on: no hand is dealt twice alike";
}

}  // namespace
}  // namespace tessalo::domino
