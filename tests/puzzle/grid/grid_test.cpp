// The letter grid: cell texts and directions, every tile movement ending where it should on the hand
// clock, the pool of 120 tiles, coin tiles, which cell a touch falls on, and a full grid on screen.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <set>

#include "common/extension_methods.hpp"
#include "platform/core/random.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/game/control_game.hpp"
#include "puzzle/grid/grid_types.hpp"
#include "puzzle/grid/image_quad.hpp"
#include "puzzle/grid/quad_pool.hpp"
#include "tests/shell/screens/dialog_world.hpp"

namespace tessalo::puzzle {
namespace {

using shell::testing::DialogWorld;
using shell::testing::kFrame;

// In a cell's text i is the row, 0 to 7 from the top, and j is the column, 0 to 6 from the left.
// Text that doesn't fit the form reads as nullopt, not as some default cell.
TEST(GridPoint, WritesAndReadsItsText) {
  EXPECT_EQ(Point::PointToString({3, 5}), "(i:3,j:5)");
  EXPECT_EQ(Point::PointToString({0, 6}), "(i:0,j:6)");
  struct Case {
    const char* text;
    std::optional<Point> point;
  };
  const Case cases[] = {
      {"(i:3,j:5)", Point{3, 5}},
      {"(i:7,j:0)", Point{7, 0}},
      {"(i:12,j:4)", Point{1, 4}},  // one digit after each ':', all a 7 x 8 grid needs
      {"", std::nullopt},
      {"(3,5)", std::nullopt},
      {"(i:3)", std::nullopt},
      {"(i:,j:5)", std::nullopt},
      {"(i:x,j:5)", std::nullopt},
      {"(i:3,j:", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(Point::StringToPoint(c.text), c.point) << c.text;
  // Both numbers stay below 10 on this grid, so reading one digit after each ':' loses nothing and
  // each cell survives the round trip.
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 7; ++j) EXPECT_EQ(Point::StringToPoint(Point::PointToString({i, j})), (Point{i, j}));
  }
}

// The second write to {2, 3} must replace the first, while {3, 2} stays a key of its own. That
// needs the hash and the equality of Point to agree, and row and column not to be interchangeable.
TEST(GridPoint, EqualCellsFileUnderOneKey) {
  std::unordered_map<Point, bool, PointHash> marks;
  marks[{2, 3}] = true;
  marks[Point{2, 3}] = false;
  marks[{3, 2}] = true;
  EXPECT_EQ(marks.size(), 2u);
  EXPECT_FALSE(marks.at({2, 3}));
}

// Steps are {row, column} and rows count downwards, so Up is -1 in i. Angles are in degrees, with
// Right as zero and Up as +90.
TEST(GridDirection, StepsAndAngles) {
  struct Case {
    Direction direction;
    Point step;
    float angle;
  };
  const Case cases[] = {
      {Direction::None, {0, 0}, 0.0f},   {Direction::Left, {0, -1}, 180.0f}, {Direction::Right, {0, 1}, 0.0f},
      {Direction::Up, {-1, 0}, 90.0f},   {Direction::Down, {1, 0}, -90.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DirectionVector::GetVector(c.direction), c.step);
    EXPECT_EQ(DirectionVector::GetDirection(c.step), c.direction);
    EXPECT_EQ(DirectionVector::GetEulerAngles(c.step), c.angle);
  }
  // Longer steps keep their direction; a diagonal has none.
  EXPECT_EQ(DirectionVector::GetDirection({-3, 0}), Direction::Up);
  EXPECT_EQ(DirectionVector::GetDirection({0, 4}), Direction::Right);
  EXPECT_EQ(DirectionVector::GetDirection({1, 1}), Direction::None);
  // The second argument is the angle handed back when there is no direction to turn to. A real
  // direction ignores it, so Up still gives 90.
  EXPECT_EQ(DirectionVector::GetEulerAngles(Direction::None, 45.0f), 45.0f);
  EXPECT_EQ(DirectionVector::GetEulerAngles(Direction::Up, 45.0f), 90.0f);
}

TEST(GridVectors, RoundTripTheEngineVectors) {
  const core::Vector2 v2{1.5f, -2.25f};
  const core::Vector3 v3{3.0f, 0.125f, -7.0f};
  EXPECT_EQ(common::ExtensionMethods::ToVector2D(v2), (common::Vector2D{1.5f, -2.25f}));
  EXPECT_EQ(common::ExtensionMethods::ToVector2(common::ExtensionMethods::ToVector2D(v2)), v2);
  const core::Vector3 back = common::ExtensionMethods::ToVector3(common::ExtensionMethods::ToVector3D(v3));
  EXPECT_EQ(back.x, v3.x);
  EXPECT_EQ(back.y, v3.y);
  EXPECT_EQ(back.z, v3.z);
}

// The scene "Game" with its grid canvas shown and tiles taken from the controller's pool.
class GridScene : public ::testing::Test {
 protected:
  // A failed ASSERT in SetUp keeps the test body from running, so the tests below use game, its
  // canvas and its pool without checking them for null.
  void SetUp() override {
    world.start();
    game = ControlGame::Instance;
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->canvasQuad);
    ASSERT_NE(game->quadPool, nullptr);
  }

  // Takes a tile from the pool and leaves it at rest on cell p. Joining game->quads matters as
  // much as the placing: calls such as SelectShake are given cells, not tiles, and RandomGoldQuad
  // is checked against the tiles in that list.
  ImageQuad* tileAt(Point p, const std::string& letter = "A", int word = 0) {
    engine::GameObject* tile = game->quadPool->GetObject();
    auto* quad = tile->getComponent<ImageQuad>();
    quad->SetText(letter);
    quad->no = word;
    quad->SetDataPosition(p, false);
    // The target has to be worked out after the cell is set and before the tile is placed, because
    // target() below only reads the stored targetPosition.
    quad->CalculateTargetPosition(game->width, game->height, game->quadOffset + game->canvasQuadOffset);
    quad->Show();
    ui::RectTransform::of(quad)->setAnchoredPosition(target(quad));
    quad->SetMoveMode(ImageQuad::kEase);
    game->quads.emplace_back(tile);
    return quad;
  }

  // anchored() is where the tile is now and target() is where its cell wants it. A movement has
  // finished properly when the two are exactly equal.
  static core::Vector2 anchored(const ImageQuad* quad) { return ui::RectTransform::of(quad)->anchoredPosition(); }
  static core::Vector2 target(const ImageQuad* quad) { return {quad->targetPosition.x, quad->targetPosition.y}; }
  void run(double s) { world.run(s); }

  DialogWorld world;
  ControlGame* game = nullptr;
};

TEST_F(GridScene, ThePoolParksItsHundredTwentyTilesHiddenUnderTheGridCanvas) {
  EXPECT_EQ(game->quadPool->size(), 120u);
  EXPECT_TRUE(game->quads.empty());
  int under = 0;
  // The argument true makes the search include inactive objects; the waiting tiles are all
  // inactive.
  for (ImageQuad* quad : engine::GameObject::findObjectsOfType<ImageQuad>(true)) {
    EXPECT_FALSE(quad->gameObject()->activeSelf());
    EXPECT_EQ(quad->moveMode(), ImageQuad::kPark);
    const core::Vector3 p = quad->transform()->localPosition();
    EXPECT_EQ(p.x, 2000.0f);
    EXPECT_EQ(p.y, 2000.0f);
    // A tile hangs two levels below the grid canvas, so it is the parent's parent that is
    // compared.
    if (quad->gameObject()->parent() && quad->gameObject()->parent()->parent() == game->canvasQuad.get()) ++under;
  }
  EXPECT_EQ(under, 120);
}

// The pool's size counts the tiles waiting in it, not those handed out. Taking 121 from a pool of
// 120 leaves it at 0, and the set proves that no tile was given out twice.
TEST_F(GridScene, ThePoolMakesANewTileWhenEmptyAndFilesAGivenBackTileOnce) {
  std::set<engine::GameObject*> taken;
  for (int k = 0; k < 121; ++k) {
    engine::GameObject* tile = game->quadPool->GetObject();
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->activeSelf());
    taken.insert(tile);
  }
  EXPECT_EQ(taken.size(), 121u) << "the 121st tile is a new one";
  EXPECT_EQ(game->quadPool->size(), 0u);
  engine::GameObject* tile = *taken.begin();
  // The coin flag is set here so that the check below can show that going back to the pool clears
  // it. Otherwise the next user of the tile would get a coin tile by accident.
  tile->getComponent<ImageQuad>()->IsGoldQuad = true;
  game->quadPool->SetObject(tile);
  // Giving the same tile back again must change nothing. If it were filed twice, two later calls
  // of GetObject would share one tile.
  game->quadPool->SetObject(tile);
  EXPECT_EQ(game->quadPool->size(), 1u);
  EXPECT_FALSE(tile->activeSelf());
  EXPECT_FALSE(tile->getComponent<ImageQuad>()->IsGoldQuad);
  EXPECT_EQ(game->quadPool->GetObject(), tile);
}

TEST_F(GridScene, AFallingTileLandsOnItsCellAndEasesFromThere) {
  ImageQuad* quad = tileAt({5, 2});
  // For row 5, column 2 this is x = 260 - 390 = -130 and y = 455 - 650 - 200 = -395.
  EXPECT_EQ(target(quad), (core::Vector2{2 * 130.0f - 390.0f, 455.0f - 5 * 130.0f - 200.0f}));
  quad->SetPosition();
  EXPECT_EQ(quad->moveMode(), ImageQuad::kFall);
  // The fall starts 1000 + 1300 = 2300 above the target, so here at y = 1905.
  EXPECT_FLOAT_EQ(anchored(quad).y, target(quad).y + 1000.0f + 2 * 130.0f * 5);
  run(0.2);
  EXPECT_EQ(quad->moveMode(), ImageQuad::kFall);
  EXPECT_GT(anchored(quad).y, target(quad).y);
  run(1.5);
  EXPECT_EQ(quad->moveMode(), ImageQuad::kEase);
  // The comparison is exact, so the fall must end by setting the tile on its target, not merely
  // close to it.
  EXPECT_EQ(anchored(quad), target(quad));
  // The grid's order: lower rows over higher ones, tutorial tiles a hundred above.
  EXPECT_EQ(quad->sortingOrder(), 8 - 5 + 4);
  quad->SetIsGuide(true);
  EXPECT_EQ(quad->sortingOrder(), 8 - 5 + 104);
  game->ResetLayersSorting();
  EXPECT_EQ(quad->sortingOrder(), 8 - 5 + 4);
}

TEST_F(GridScene, SwingsGoATenthOfTheTileEachWayTwiceAndEndOnTheCell) {
  // Both rounds use cell {3, 3}, and the first tile stays there. This does no harm, as the swing
  // is started on the tile itself and not through its cell.
  for (const bool horizontal : {true, false}) {
    ImageQuad* quad = tileAt({3, 3});
    ui::RectTransform::of(quad)->setAnchoredPosition(target(quad));
    if (horizontal) {
      quad->HorizontalVibration();
    } else {
      quad->VerticalVibration();
    }
    world.world.engine.step(kFrame);
    EXPECT_EQ(quad->moveMode(), ImageQuad::kEase) << "the swing waits the smooth time";
    float furthest = 0.0f;
    int swingFrames = 0;
    for (int f = 0; f < 90; ++f) {
      world.world.engine.step(kFrame);
      const core::Vector2 d = anchored(quad) - target(quad);
      // Keeps the largest distance from the cell along the swing's own axis. With cells 130 apart,
      // a tenth is the 13 expected below.
      furthest = std::max(furthest, std::fabs(horizontal ? d.x : d.y));
      EXPECT_FLOAT_EQ(horizontal ? d.y : d.x, 0.0f);
      // Counts the frames in which the swing had taken over from easing. The mode is kEase both
      // before and after, so only a count taken on the way shows that it ran.
      if (quad->moveMode() != ImageQuad::kEase) ++swingFrames;
    }
    EXPECT_GT(swingFrames, 0);
    EXPECT_FLOAT_EQ(furthest, 13.0f);
    EXPECT_EQ(quad->moveMode(), ImageQuad::kEase);
    EXPECT_EQ(anchored(quad), target(quad));
  }
}

TEST_F(GridScene, TutorialTilesDoNotSwing) {
  ImageQuad* quad = tileAt({1, 1});
  quad->SetIsGuide(true);
  quad->HorizontalVibration();
  run(0.3);
  EXPECT_EQ(quad->moveMode(), ImageQuad::kEase);
}

TEST_F(GridScene, AWorldFlightEndsOnItsSlotAfterTwoThirdsOfASecond) {
  ImageQuad* quad = tileAt({0, 0});
  ui::RectTransform::of(quad)->setAnchoredPosition(target(quad));
  // The slot keeps the tile's own z, so the flight is a move in x and y only.
  const core::Vector3 slot{1.0f, 2.0f, quad->transform()->position().z};
  quad->HideImageAndMove(slot, 65.0f);
  // The tile stops taking part in play at the call itself, not when it lands.
  EXPECT_FALSE(quad->isCanOp);
  run(0.33);
  EXPECT_EQ(quad->moveMode(), ImageQuad::kFlyWorld);
  // 0.33 + 0.4 = 0.73 seconds have now passed, just over the two thirds the flight takes. The tile
  // then stays in kStill and does not ease back to its cell.
  run(0.4);
  EXPECT_EQ(quad->moveMode(), ImageQuad::kStill);
  const core::Vector3 p = quad->transform()->position();
  EXPECT_FLOAT_EQ(p.x, slot.x);
  EXPECT_FLOAT_EQ(p.y, slot.y);
  EXPECT_EQ(quad->sortingOrder(), 3);
  // The size passed in was 65, half of the 130 between cells, hence a scale of 0.5.
  EXPECT_NEAR(quad->transform()->localScale().x, 0.5f, 0.01f);
}

TEST_F(GridScene, ACoinTilePaysOneCoinWhenItFliesAway) {
  ImageQuad* quad = tileAt({0, 1});
  quad->IsGoldQuad = true;
  const int before = world.main->gold;
  // The flight leads to where the tile already is, as only the payment matters here. The coin flag
  // is gone as soon as the call returns, while the gold is read after three seconds, when
  // everything has run its course.
  quad->HideImageAndMove(quad->transform()->position(), 65.0f);
  EXPECT_FALSE(quad->IsGoldQuad);
  run(3.0);
  EXPECT_EQ(world.main->gold, before + 1);
}

TEST_F(GridScene, ACanvasFlightReturnsToTheCellAndCannotBeCutShort) {
  ImageQuad* quad = tileAt({4, 6});
  // Puts the tile 300 to the left of its cell and 200 above it, so that there is a way back to
  // fly.
  ui::RectTransform::of(quad)->setAnchoredPosition(target(quad) + core::Vector2{-300.0f, 200.0f});
  quad->ResetMove();
  run(0.1);
  EXPECT_EQ(quad->moveMode(), ImageQuad::kFlyCanvas);
  // A request for easing during the flight is dropped, not kept for later. The flight goes over to
  // kEase by itself when it ends, within 0.4 seconds of its start.
  quad->SetMoveMode(ImageQuad::kEase);
  EXPECT_EQ(quad->moveMode(), ImageQuad::kFlyCanvas) << "easing may not take over a flight back";
  run(0.3);
  EXPECT_EQ(quad->moveMode(), ImageQuad::kEase);
  EXPECT_EQ(anchored(quad), target(quad));
}

TEST_F(GridScene, ParkingAndHidingPutTheTileOutOfSight) {
  ImageQuad* quad = tileAt({2, 2});
  quad->SetMoveMode(ImageQuad::kPark);
  run(0.1);
  EXPECT_EQ(quad->transform()->localPosition().x, 2000.0f);
  quad = tileAt({2, 3});
  // Hide parks the tile with a delay: not yet after 0.1 seconds, but done by 0.3. Code that hides
  // a tile can't count on it being parked at once.
  quad->Hide();
  run(0.1);
  EXPECT_NE(quad->moveMode(), ImageQuad::kPark);
  run(0.2);
  EXPECT_EQ(quad->moveMode(), ImageQuad::kPark);
  EXPECT_EQ(quad->transform()->localPosition().y, 2000.0f);
}

TEST_F(GridScene, AShakeRocksTenDegreesAndComesBackUpright) {
  ImageQuad* quad = tileAt({6, 0});
  // The shake is asked for by cell, so it reaches the tile through its data position.
  game->SelectShake({{6, 0}});
  float furthest = 0.0f;
  for (int f = 0; f < 120; ++f) {
    world.world.engine.step(kFrame);
    float z = quad->transform()->localEulerAngles().z;
    // Euler angles are read back from 0 to 360, so a tilt of -10 arrives as 350. Taking off 360
    // makes both sides of the rocking comparable.
    if (z > 180.0f) z -= 360.0f;
    furthest = std::max(furthest, std::fabs(z));
  }
  EXPECT_FLOAT_EQ(furthest, 10.0f);
  EXPECT_EQ(quad->rotationMode, 0);
  EXPECT_NEAR(quad->transform()->localEulerAngles().z, 0.0f, 1e-4);
}

TEST_F(GridScene, ASelectedTilePopsToItsSelectedScaleAndBack) {
  ImageQuad* quad = tileAt({1, 4});
  game->SetSelectOnce({{1, 4}});
  float largest = 0.0f;
  for (int f = 0; f < 60; ++f) {
    world.world.engine.step(kFrame);
    // The scale is sampled once a frame and the pop is over before the loop ends, so the peak has
    // to be caught on the way.
    largest = std::max(largest, quad->transform()->localScale().x);
  }
  EXPECT_GT(largest, 1.19f);
  EXPECT_NEAR(quad->transform()->localScale().x, 1.0f, 0.01f);
}

TEST_F(GridScene, CoinTilesAreFourFiveOrSixWithEveryWordFirst) {
  // Three words of four letters.
  for (int w = 0; w < 3; ++w) {
    // Word w fills the first four cells of row w, so the twelve tiles carry the word numbers 0, 1
    // and 2.
    for (int k = 0; k < 4; ++k) tileAt({w, k}, "A", w);
  }
  for (std::uint32_t seed : {1u, 7u, 42u, 99u, 1234u, 65535u}) {
    game->goldSeed = seed;
    game->RandomGoldQuad();
    // A second generator with the same seed repeats the game's first draw, which settles the
    // number of coin tiles: below 0.33 gives 4, below 0.66 gives 5, the rest 6. RandomGoldQuad
    // must therefore draw the count before anything else.
    core::Random draw(seed);
    const float first = draw.value();
    const std::size_t wanted = first < 0.33f ? 4 : first < 0.66f ? 5 : 6;
    EXPECT_EQ(game->goldQuadList.size(), wanted) << seed;
    std::set<int> words;
    int flagged = 0;
    for (const auto& tile : game->quads) {
      auto* quad = tile->getComponent<ImageQuad>();
      if (!quad->IsGoldQuad) continue;
      ++flagged;
      words.insert(quad->no);
      EXPECT_TRUE(game->goldQuadList.count(quad->dataPosition)) << seed;
    }
    // The same twelve tiles serve all six seeds, so this also fails if a new draw leaves flags
    // from the last one standing.
    EXPECT_EQ(flagged, static_cast<int>(wanted)) << seed;
    EXPECT_EQ(words.size(), 3u) << seed << ": every word has a coin tile";
    EXPECT_LE(game->goldDraws, 101);
  }
}

TEST_F(GridScene, CoinTilesGiveUpAfterAHundredAndOneDraws) {
  // Two tiles can never make up the four or more coin tiles wanted. Both get chosen, and the limit
  // on draws is what ends the search.
  tileAt({0, 0}, "A", 0);
  tileAt({0, 1}, "B", 1);
  game->goldSeed = 5u;
  game->RandomGoldQuad();
  EXPECT_EQ(game->goldQuadList.size(), 2u);
  EXPECT_EQ(game->goldDraws, 101);
  game->quads.clear();
  // With no tiles at all the call must still empty the list left by the draw before, and must not
  // pick from nothing.
  game->RandomGoldQuad();
  EXPECT_TRUE(game->goldQuadList.empty());
}

TEST_F(GridScene, ATouchFallsOnACellOrOnNoneOutsideUnlessDragging) {
  auto* canvas = game->canvasQuad->getComponent<ui::Canvas>();
  ASSERT_NE(canvas, nullptr);
  // The centre of a cell in canvas units: cell(0, 0) is (-390, 255) and cell(7, 6) is (390, -655).
  // Each cell reaches 65 to every side, so the corner case at 60 is still inside.
  const auto cell = [](int i, int j) {
    return core::Vector2{j * 130.0f - 390.0f, 455.0f - i * 130.0f - 200.0f};
  };
  struct Case {
    const char* what;
    core::Vector2 canvasPoint;
    bool dragging;
    std::optional<Point> expected;
  };
  // Outside the grid a plain touch gives no cell, while a drag is held to the nearest row and
  // column. Left of row 2 the point is at x = -590, past the edge at -455, and becomes column 0.
  const Case cases[] = {
      {"top-left cell", cell(0, 0), false, Point{0, 0}},
      {"bottom-right cell", cell(7, 6), false, Point{7, 6}},
      {"a cell's corner", cell(3, 2) + core::Vector2{60.0f, -60.0f}, false, Point{3, 2}},
      {"left of the grid", cell(2, 0) - core::Vector2{200.0f, 0.0f}, false, std::nullopt},
      {"above the grid", cell(0, 4) + core::Vector2{0.0f, 300.0f}, false, std::nullopt},
      {"left of the grid while dragging", cell(2, 0) - core::Vector2{200.0f, 0.0f}, true, Point{2, 0}},
      {"below the grid while dragging", cell(7, 5) - core::Vector2{0.0f, 400.0f}, true, Point{7, 5}},
      {"far above the right edge while dragging", cell(0, 6) + core::Vector2{500.0f, 900.0f}, true, Point{0, 6}},
  };
  for (const Case& c : cases) {
    // The layout is brought up to date first, since the conversion to screen points depends on it.
    canvas->updateLayout();
    const core::Vector2 screen = canvas->canvasToScreen(c.canvasPoint);
    input::Input::instance().pointerDown(screen);
    world.world.engine.step(kFrame);
    EXPECT_EQ(game->MousePositionToDataPosition(c.dragging), c.expected) << c.what;
    // Each case lets go again and steps a frame, so that the next one starts with a fresh press.
    input::Input::instance().pointerUp(screen);
    world.world.engine.step(kFrame);
  }
}

TEST_F(GridScene, CellsOutsideTheGridSelectNothing) {
  ImageQuad* quad = tileAt({3, 3});
  // One row too far, one row before the first, one column too far, and both far out. The tile at
  // {3, 3} shares a row or a column with two of them and must not be picked by mistake.
  const std::vector<Point> outside{{8, 0}, {-1, 3}, {3, 7}, {20, 20}};
  game->SelectVibration(outside);
  game->SelectShake(outside);
  game->SetSelectOnce(outside);
  game->CollectSelectQuad(outside);
  run(0.5);
  EXPECT_EQ(quad->moveMode(), ImageQuad::kEase);
  EXPECT_EQ(quad->rotationMode, 0);
  EXPECT_EQ(anchored(quad), target(quad));
  EXPECT_TRUE(engine::GameObject::findObjectsOfType<TextBonus>().empty());
}

TEST_F(GridScene, AFoundSelectionSendsItsLettersToTheBonusButton) {
  tileAt({0, 0}, "C");
  tileAt({0, 1}, "A");
  tileAt({0, 2}, "T");
  game->CollectSelectQuad({{0, 0}, {0, 1}, {0, 2}});
  std::vector<TextBonus*> letters = engine::GameObject::findObjectsOfType<TextBonus>();
  ASSERT_EQ(letters.size(), 3u);
  std::set<std::string> texts;
  // The letter is shown by a Text in a child of the flying object, so it is looked up below it.
  for (TextBonus* letter : letters) texts.insert(letter->getComponentInChildren<ui::Text>()->text());
  EXPECT_EQ(texts, (std::set<std::string>{"C", "A", "T"}));
  const core::Vector3 bonus = game->buttonBonusWord->transform()->position();
  run(0.5);
  // The letters are searched for anew instead of reusing the earlier pointers, because a letter
  // object is destroyed some time after it lands.
  for (TextBonus* letter : engine::GameObject::findObjectsOfType<TextBonus>()) {
    EXPECT_FALSE(letter->moving());
    EXPECT_FLOAT_EQ(letter->transform()->position().x, bonus.x);
  }
  run(0.5);
  EXPECT_TRUE(engine::GameObject::findObjectsOfType<TextBonus>().empty()) << "the letters go once they land";
}

// In play, with the bubble board stopped, so the grid stands where the board was.
class GridInPlayScene : public GridScene {
 protected:
  // Stands in for the base SetUp without calling it, as the world is started in play here. The
  // half second after GameStop gives the board time to go.
  void SetUp() override {
    world.startInPlay();
    game = ControlGame::Instance;
    ASSERT_NE(game, nullptr);
    game->GameStop();
    world.run(0.5);
  }
};

TEST_F(GridInPlayScene, AFullGridFallsIntoPlaceAndGoesBackToThePoolAtTheStop) {
  auto* fade = game->canvasQuad->getComponent<ui::CanvasGroup>();
  game->canvasQuad->getComponent<CanvasQuad>()->Display();
  // Taken before any tile is on the grid, as the picture the landed tiles are compared with
  // further down.
  const render::Bitmap empty = world.picture("grid_none.png");
  const std::string letters = "TESSALOWORDGRIDPIECE";
  std::vector<ImageQuad*> tiles;
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 7; ++j) {
      // Cells are counted in reading order and the 20 letters repeat: cell {2, 6} is number 20 and
      // starts again at "T".
      const std::size_t n = static_cast<std::size_t>(i * 7 + j) % letters.size();
      ImageQuad* quad = tileAt({i, j}, letters.substr(n, 1), i);
      quad->SetPosition();
      tiles.push_back(quad);
    }
  }
  // A fixed seed gives the same coin tiles, and so the same pictures, on each run.
  game->goldSeed = 3u;
  game->RandomGoldQuad();
  run(0.5);
  world.picture("grid_falling.png");
  int stillFalling = 0;
  for (ImageQuad* quad : tiles) stillFalling += quad->moveMode() == ImageQuad::kFall ? 1 : 0;
  EXPECT_GT(stillFalling, 0) << "the higher rows are still on their way";
  run(1.5);
  EXPECT_FLOAT_EQ(fade->alpha, 1.0f);
  const render::Bitmap landed = world.picture("grid_in_place.png");
  for (ImageQuad* quad : tiles) {
    ASSERT_EQ(quad->moveMode(), ImageQuad::kEase);
    ASSERT_EQ(anchored(quad), target(quad));
  }
  // Each cell shows its tile face, on screen and over whatever was there before.
  auto* canvas = game->canvasQuad->getComponent<ui::Canvas>();
  // Splits a pixel into its three colour bytes and leaves out the top one.
  const auto channels = [](std::uint32_t px) {
    return std::array<int, 3>{static_cast<int>((px >> 16) & 0xff), static_cast<int>((px >> 8) & 0xff),
                              static_cast<int>(px & 0xff)};
  };
  for (Point p : {Point{0, 0}, Point{7, 6}, Point{4, 3}}) {
    // The point lies 40 left of and 40 below the cell's centre, still on the tile. For {0, 0} that
    // is (-430, 215).
    const core::Vector2 screen = canvas->canvasToScreen({p.j * 130.0f - 390.0f - 40.0f, 255.0f - p.i * 130.0f - 40.0f});
    const int x = static_cast<int>(screen.x * 1080.0f / static_cast<float>(engine::Screen::width()));
    // Screen points count y from the bottom and picture rows count from the top, so y = 0 is row
    // 1919 of the 1920.
    const int y = 1919 - static_cast<int>(screen.y * 1920.0f / static_cast<float>(engine::Screen::height()));
    const std::size_t at = static_cast<std::size_t>(y) * 1080 + static_cast<std::size_t>(x);
    const auto now = channels(landed.pixels[at]);
    const auto before = channels(empty.pixels[at]);
    // Adds up the change in all three colours, 765 at most, so a tile face may differ from the
    // background in any of them.
    const int change = std::abs(now[0] - before[0]) + std::abs(now[1] - before[1]) + std::abs(now[2] - before[2]);
    EXPECT_GT(change, 90) << Point::PointToString(p);
  }
  game->GameStop();
  EXPECT_TRUE(game->quads.empty());
  // The 56 tiles of the full grid came out of the pool's 120 and none had to be made, so the count
  // is whole again.
  EXPECT_EQ(game->quadPool->size(), 120u);
}

TEST(GridInPlay, TheGridCanvasFadesWithTheGameScreenAndShowsNoTile) {
  DialogWorld world;
  shell::ControlMain* main = world.startInPlay();
  ASSERT_NE(main, nullptr);
  ControlGame* game = ControlGame::Instance;
  auto* fade = game->canvasQuad->getComponent<ui::CanvasGroup>();
  EXPECT_NEAR(fade->alpha, 1.0f, 0.01f);
  EXPECT_TRUE(game->quads.empty());
  // Checks activeInHierarchy, not a tile's own flag, because a tile is also out of sight when
  // something above it is inactive.
  for (ImageQuad* quad : engine::GameObject::findObjectsOfType<ImageQuad>(true))
    EXPECT_FALSE(quad->gameObject()->activeInHierarchy());
  // Hiding the game's canvas must take the grid's canvas along, though the two fade separately
  // from the tiles' own state.
  main->HideCanvasGame();
  world.run(1.0);
  EXPECT_NEAR(fade->alpha, 0.0f, 0.01f);
}

}  // namespace
}  // namespace tessalo::puzzle
