// The bubble board on real Box2D: spawning and settling, taps, found words flying into their slots,
// shuffle, tilt and the renumbering of tapped bubbles; and the board's small rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "platform/core/utf8.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/input/input.hpp"
#include "platform/physics2d/circle_collider2d.hpp"
#include "platform/physics2d/constant_force2d.hpp"
#include "platform/physics2d/edge_collider2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/board/bubble.hpp"
#include "puzzle/board/bubble_area.hpp"
#include "puzzle/board/capsule_edge_collider2d.hpp"
#include "puzzle/board/text_move.hpp"
#include "puzzle/model/game_core.hpp"
#include "puzzle/slots/canvas_game_text.hpp"
#include "shell/input/control_input.hpp"
#include "tests/puzzle/board/board_scene.hpp"

namespace tessalo::puzzle {
namespace {

using core::Vector2;
using core::Vector3;
using testing::BoardScene;
using testing::wordsFrom;

constexpr float kGravity = 9.81f;

TEST(BoardRules, ScaleFollowsTheLetterCount) {
  struct Case {
    int letters;
    float plain, withAds;
  };
  for (const Case& c : std::vector<Case>{{39, 1.0f, 1.0f},
                                         {40, 1.0f, 1.0f},
                                         {55, 0.875f, 0.83125f},
                                         {69, 0.758333f, 0.720417f},
                                         {70, 0.75f, 0.7125f},
                                         {120, 0.75f, 0.7125f}}) {
    EXPECT_NEAR(BubbleArea::CalculateScale(c.letters, false), c.plain, 1e-4f) << c.letters;
    EXPECT_NEAR(BubbleArea::CalculateScale(c.letters, true), c.withAds, 1e-4f) << c.letters;
  }
}

TEST(BoardRules, AllowanceTurnSpeedAndSpawnPlace) {
  const float allowances[] = {0, 100, 85, 70, 0, 0};
  for (int letters = 1; letters <= 6; ++letters)
    EXPECT_EQ(Bubble::SizeAllowance(letters), allowances[letters - 1]) << letters;

  // Letters within 20 degrees of upright stay; at 90 degrees they turn at 70^3/1000 + 60.
  EXPECT_EQ(Bubble::AdjustTurnSpeed(0.0f), 0.0f);
  EXPECT_EQ(Bubble::AdjustTurnSpeed(15.0f), 0.0f);
  EXPECT_EQ(Bubble::AdjustTurnSpeed(345.0f), 0.0f);
  EXPECT_NEAR(Bubble::AdjustTurnSpeed(90.0f), 403.0f, 1e-3f);
  EXPECT_NEAR(Bubble::AdjustTurnSpeed(270.0f), 403.0f, 1e-3f);
  EXPECT_NEAR(Bubble::AdjustTurnSpeed(180.0f), 4156.0f, 1e-2f);

  // x covers only half the width from the pivot; y grows 200 per piece up to the height.
  EXPECT_EQ(BubbleArea::GetRandomSpawnPosition(1.0f, 1.0f, 900.0f, 800.0f, 30), Vector2(450.0f, 800.0f));
  EXPECT_EQ(BubbleArea::GetRandomSpawnPosition(0.5f, 0.25f, 900.0f, 800.0f, 3), Vector2(225.0f, 150.0f));
  EXPECT_EQ(BubbleArea::GetRandomSpawnPosition(0.0f, 0.0f, 900.0f, 800.0f, 3), Vector2(0.0f, 0.0f));

  EXPECT_FLOAT_EQ(Bubble::GetCollectBonusDuration(0), 0.33f);
  EXPECT_FLOAT_EQ(Bubble::GetCollectBonusDuration(4), 0.53f);
}

TEST(BoardRules, CapsuleOutline) {
  const float pi = 3.14159265f;
  // Horizontal 3 x 1: radius 0.5, straight half-length 1 along x; closed, one point per degree.
  auto h = CapsuleEdgeCollider2D::BuildPoints(361, {3.0f, 1.0f}, CapsuleEdgeCollider2D::kHorizontal);
  ASSERT_EQ(h.size(), 361u);
  EXPECT_EQ(h.front(), h.back());
  EXPECT_NEAR(h.front().x, 1.5f, 1e-5f);
  EXPECT_NEAR(h[90].y, 0.5f, 1e-5f);  // top of the right half circle
  EXPECT_NEAR(h[90].x, 1.0f, 1e-4f);
  EXPECT_NEAR(h[180].x, -1.5f, 1e-4f);  // the far left end
  // Vertical 1 x 3: the straight part runs along y, up for the first half turn.
  auto v = CapsuleEdgeCollider2D::BuildPoints(361, {1.0f, 3.0f}, CapsuleEdgeCollider2D::kVertical);
  EXPECT_NEAR(v[90].y, 1.5f, 1e-4f);
  EXPECT_NEAR(v[270].y, -1.5f, 1e-4f);
  // Wider than long on a horizontal capsule: a plain circle. Any other direction: radius 0.
  auto circle = CapsuleEdgeCollider2D::BuildPoints(361, {1.0f, 2.0f}, CapsuleEdgeCollider2D::kHorizontal);
  for (std::size_t j = 1; j + 1 < circle.size(); ++j) {
    const float a = static_cast<float>(j) / 360.0f * 2.0f * pi;
    EXPECT_NEAR(circle[j].x, std::cos(a), 1e-4f);
  }
  for (Vector2 p : CapsuleEdgeCollider2D::BuildPoints(361, {3.0f, 1.0f}, 2)) EXPECT_EQ(p, Vector2::zero());
}

class BoardTest : public ::testing::Test {
 protected:
  BoardScene scene;

  std::vector<Bubble*> bubbles() const {
    std::vector<Bubble*> out;
    for (auto& [point, bubble] : scene.board->bubbles) out.push_back(bubble);
    return out;
  }
};

TEST_F(BoardTest, ThirtyPiecesSettleOnceWithinTheSafetyTimeOut) {
  BubbleArea* board = scene.makeBoard(wordsFrom(testing::thirtyPieceLevel()));
  ASSERT_EQ(board->bubbles.size(), 30u);
  EXPECT_FALSE(board->canvasGroup->blocksRaycasts);
  EXPECT_FALSE(board->EnableAcceleration);

  scene.runUntilSettled(12.0);
  ASSERT_EQ(scene.motionComplete, 1);
  const double settled = scene.settledAt - scene.initAt;
  EXPECT_GE(settled, BubbleArea::kSettleDelay);
  // At rest by itself, well before the safety time-out would have started the level.
  EXPECT_LT(settled, BubbleArea::kSettleDelay + BubbleArea::kSettleTimeout - 1.0);
  EXPECT_TRUE(board->canvasGroup->blocksRaycasts);
  EXPECT_TRUE(board->EnableAcceleration);
  for (Bubble* b : bubbles()) EXPECT_TRUE(b->IsMotion());

  // The walls keep every bubble on the board.
  const core::Rect area = ui::RectTransform::of(scene.imageBottom)->worldRect();
  for (Bubble* b : bubbles()) {
    const Vector3 p = b->transform()->position();
    EXPECT_TRUE(area.contains({p.x, p.y})) << p.x << ", " << p.y;
  }

  // Later motion raises nothing more.
  board->Shuffle();
  scene.run(3.0);
  EXPECT_EQ(scene.motionComplete, 1);
}

// Bubbles drawn at the bottom of the spawn area (the lowest draw the spawn rule can make) start above
// the bottom wall and come to rest on the board; a spawn area that reached down to the wall line put
// their centres on it, and about one level start in a hundred lost a bubble under the board.
TEST_F(BoardTest, BubblesDrawnAtTheSpawnAreasBottomStayOnTheBoard) {
  engine::GameObject* made = engine::Templates::instantiate(BubbleArea::kTemplatePath, scene.imageBottom);
  BubbleArea* board = made->getComponent<BubbleArea>();
  scene.board = board;
  auto across = std::make_shared<core::Random>(3u);
  auto draws = std::make_shared<int>(0);
  // r1 spreads the bubbles across the area; every r2 is 0.
  board->random = [across, draws] { return (*draws)++ % 2 == 0 ? across->value() : 0.0f; };
  board->OnMotionComplete.subscribe([this] {
    ++scene.motionComplete;
    scene.settledAt = engine::Time::time();
  });
  std::vector<BubbleData> pieces;
  for (const WordData& word : wordsFrom({"HOR|SE", "ZE|BRA", "MU|LE"}))
    for (const BubbleData& piece : word.GetBubbleDatas()) pieces.push_back(piece);
  scene.initAt = engine::Time::time();
  board->Init(pieces);
  board->Show();

  const core::Rect area = ui::RectTransform::of(scene.imageBottom)->worldRect();
  const float unit = scene.imageBottom->transform()->lossyScale().x;
  for (Bubble* b : bubbles()) {
    EXPECT_GE(b->transform()->position().y, area.yMin() + 80.0f * unit) << b->bubbleData.content;
  }
  scene.runUntilSettled(12.0);
  ASSERT_EQ(scene.motionComplete, 1);
  EXPECT_LT(scene.settledAt - scene.initAt, BubbleArea::kSettleDelay + BubbleArea::kSettleTimeout - 1.0)
      << "a bubble never came to rest";
  for (Bubble* b : bubbles()) {
    const Vector3 p = b->transform()->position();
    EXPECT_TRUE(area.contains({p.x, p.y})) << b->bubbleData.content << " left the board at " << p.x << ", " << p.y;
  }
}

// Keeps its bubble jittering forever, like a bubble caught against a wall.
class Restless final : public engine::Component {
 protected:
  void update() override {
    up_ = !up_;
    if (auto* body = getComponent<physics2d::Rigidbody2D>()) body->setVelocity({0.0f, up_ ? 3.0f : -3.0f});
  }

 private:
  bool up_ = false;
};

// The busiest board a level can make (70 letters, the smallest scale) fits: every bubble rests on
// the board and no two bubbles sink into each other.
TEST_F(BoardTest, TheBusiestBoardFitsWithoutOverlaps) {
  BubbleArea* board = scene.makeBoard(wordsFrom(testing::seventyLetterLevel()));
  ASSERT_EQ(board->bubbles.size(), 32u);
  scene.runUntilSettled(12.0);
  ASSERT_EQ(scene.motionComplete, 1);
  EXPECT_LT(scene.settledAt - scene.initAt, BubbleArea::kSettleDelay + BubbleArea::kSettleTimeout - 1.0);
  scene.render(std::filesystem::path(TESSALO_BIN_DIR) / "test-output" / "board_busiest.png");
  const core::Rect area = ui::RectTransform::of(scene.imageBottom)->worldRect();
  const auto all = bubbles();
  auto radius = [](Bubble* b) {
    return b->collider2d->radius() * b->collider2d->transform()->lossyScale().x;
  };
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Vector3 p = all[i]->transform()->position();
    EXPECT_TRUE(area.contains({p.x, p.y}));
    EXPECT_LE(p.y + radius(all[i]), area.yMax() + 1e-3f) << "a bubble sticks out over the board";
    for (std::size_t j = i + 1; j < all.size(); ++j) {
      const float d = Vector3::distance(p, all[j]->transform()->position());
      EXPECT_GT(d, 0.9f * (radius(all[i]) + radius(all[j])));
    }
  }
}

TEST_F(BoardTest, ABubbleThatNeverRestsDoesNotHoldTheLevelBack) {
  BubbleArea* board = scene.makeBoard(wordsFrom({"ab|cd", "ef|gh"}));
  board->bubbles.begin()->second->gameObject()->addComponent<Restless>();
  scene.runUntilSettled(12.0);
  ASSERT_EQ(scene.motionComplete, 1);
  EXPECT_NEAR(scene.settledAt - scene.initAt, BubbleArea::kSettleDelay + BubbleArea::kSettleTimeout,
              2.0 * BoardScene::kFrame);
  EXPECT_TRUE(board->EnableAcceleration);
}

TEST_F(BoardTest, HideBeforeTheCheckMeansTheLevelNeverStarts) {
  BubbleArea* board = scene.makeBoard(wordsFrom({"ab|cd"}));
  engine::Handle<BubbleArea> handle(board);
  scene.run(0.3);
  board->Hide();
  scene.run(3.0);
  EXPECT_EQ(scene.motionComplete, 0);
  EXPECT_FALSE(handle.alive());
}

TEST_F(BoardTest, TapByPointReachesTheBubbleUnderTheFinger) {
  BubbleArea* board = scene.makeBoard(wordsFrom(testing::thirtyPieceLevel()));
  scene.runUntilSettled(12.0);
  std::vector<BoardPoint> heard;
  for (Bubble* b : bubbles()) {
    engine::Handle<Bubble> handle(b);
    b->getComponent<ui::Button>()->onClick.subscribe([handle, &heard] { heard.push_back(handle->point); });
  }
  int tapped = 0;
  for (const BoardPoint point : {BoardPoint{0, 0}, BoardPoint{3, 2}, BoardPoint{7, 3}, BoardPoint{5, 1}}) {
    ui::RectTransform* rect = board->GetBubbleRectTransform(point);
    ASSERT_NE(rect, nullptr);
    heard.clear();
    scene.tap(scene.referenceOf(rect->position()));
    ASSERT_EQ(heard.size(), 1u) << point.x << "," << point.y;
    EXPECT_EQ(heard.front(), point);
    ++tapped;
  }
  EXPECT_EQ(tapped, 4);
  EXPECT_EQ(board->GetBubbleRectTransform({9, 9}), nullptr);
}

TEST_F(BoardTest, FoundWordLettersLandOnTheSlotsAndTheBubblesLeave) {
  const auto words = wordsFrom(testing::thirtyPieceLevel());
  std::vector<std::string> texts;
  for (const auto& w : words) texts.push_back(w.content);
  scene.gameText->SetCompleteText(texts);
  BubbleArea* board = scene.makeBoard(words);
  scene.runUntilSettled(12.0);

  GameCore game(0, words);
  game.Generate();
  // "penguin" is word 1: tap its three pieces in order.
  std::vector<Bubble*> leaving;
  for (int k = 0; k < 3; ++k) {
    game.UpdateSelectPoints({1, k});
    leaving.push_back(board->bubbles.at({1, k}));
  }
  board->UpdateSelectPoints(game.SelectPoints());
  ASSERT_TRUE(game.CheckSelectWord());
  const int no = game.GetWordIndex(game.SelectWord());
  ASSERT_EQ(no, 1);
  std::vector<Vector3> targets;
  const float size = scene.gameText->GetCharPositionAndSize(no, targets);
  ASSERT_EQ(targets.size(), 7u);
  EXPECT_GT(size, 0.0f);
  const PointRenumbering map = game.RemoveSelectWord();
  board->RemoveSelectPoints(game.SelectPoints(), targets, size, 0.25f, map);
  for (int k = 0; k < 3; ++k) EXPECT_FALSE(board->bubbles.contains({1, k}));
  EXPECT_EQ(board->bubbles.size(), 27u);

  // Nothing flies during the delay; every letter has landed 0.91 s after the find.
  scene.run(0.2);
  EXPECT_TRUE(engine::GameObject::findObjectsOfType<TextMove>().empty());
  scene.run(0.75);
  const auto letters = engine::GameObject::findObjectsOfType<TextMove>();
  ASSERT_EQ(letters.size(), 7u);
  std::multiset<std::string> landed;
  for (const Vector3& target : targets) {
    const auto it = std::find_if(letters.begin(), letters.end(), [&](TextMove* m) {
      return Vector3::distance(m->transform()->position(), target) < 1e-4f;
    });
    ASSERT_NE(it, letters.end()) << "no letter on the slot at " << target.x << ", " << target.y;
    EXPECT_EQ((*it)->gameObject()->parent(), scene.gameText->gameObject());
    landed.insert((*it)->text->text());
  }
  EXPECT_EQ(landed, (std::multiset<std::string>{"p", "e", "n", "g", "u", "i", "n"}));
  for (Bubble* b : leaving) EXPECT_FALSE(b->gameObject()->activeSelf());

  scene.run(1.1);
  EXPECT_TRUE(engine::GameObject::findObjectsOfType<TextMove>().empty());
}

TEST_F(BoardTest, BonusLettersFlyOneByOneAndTheBubblesStay) {
  BubbleArea* board = scene.makeBoard(wordsFrom({"ab|cd", "ef|gh"}));
  scene.runUntilSettled(12.0);
  board->CollectSelectPoints(PointSet{{1, 1}, {0, 0}, {5, 5}});  // "gh" then "ab"; no bubble at (5, 5)
  // Letter k of the whole word flies 0.33 + 0.05 k seconds and is gone on arrival.
  EXPECT_EQ(engine::GameObject::findObjectsOfType<TextMove>().size(), 4u);
  scene.run(0.40);
  std::multiset<std::string> flying;
  for (TextMove* m : engine::GameObject::findObjectsOfType<TextMove>()) flying.insert(m->text->text());
  EXPECT_EQ(flying, (std::multiset<std::string>{"a", "b"}));
  scene.run(0.12);
  EXPECT_TRUE(engine::GameObject::findObjectsOfType<TextMove>().empty());
  EXPECT_EQ(board->bubbles.size(), 4u);
  for (Bubble* b : bubbles()) EXPECT_FALSE(b->IsRemoving());
}

TEST_F(BoardTest, ShuffleSwirlsAnticlockwiseForOneAndAHalfSeconds) {
  BubbleArea* board = scene.makeBoard(wordsFrom(testing::thirtyPieceLevel()));
  scene.runUntilSettled(12.0);
  const Vector2 centre = board->GetShuffleCenter();
  std::map<Bubble*, float> before;
  for (Bubble* b : bubbles()) {
    const Vector3 p = b->transform()->position();
    before[b] = std::atan2(p.y - centre.y, p.x - centre.x);
  }
  board->Shuffle();
  scene.run(0.25);
  float turned = 0.0f;
  for (Bubble* b : bubbles()) {
    const Vector3 p = b->transform()->position();
    float d = std::atan2(p.y - centre.y, p.x - centre.x) - before[b];
    if (d > 3.14159f) d -= 6.28318f;
    if (d < -3.14159f) d += 6.28318f;
    turned += d;
  }
  EXPECT_GT(turned / static_cast<float>(before.size()), 0.05f);
  for (Bubble* b : bubbles()) EXPECT_TRUE(b->shuffleTimer.IsRunning());
  scene.run(1.3);
  for (Bubble* b : bubbles()) EXPECT_FALSE(b->shuffleTimer.IsRunning());
}

TEST_F(BoardTest, SwirlForceIsPerpendicularAndZeroAtTheCentre) {
  BubbleArea* board = scene.makeBoard(wordsFrom({"ab"}));
  Bubble* only = board->bubbles.begin()->second;
  board->Shuffle();
  const Vector2 centre = board->GetShuffleCenter();
  EXPECT_EQ(centre, Vector2(only->transform()->position().x, only->transform()->position().y));
  EXPECT_EQ(only->GetShuffleForce(), Vector2::zero());

  // Off the centre: a quarter turn anticlockwise of the way out, |g| x 1.5 long.
  const Vector3 p = only->transform()->position();
  only->Shuffle({p.x - 1.0f, p.y});
  const Vector2 f = only->GetShuffleForce();
  EXPECT_NEAR(f.x, 0.0f, 1e-4f);
  EXPECT_NEAR(f.y, kGravity * 1.5f, 1e-3f);
}

TEST_F(BoardTest, TiltPushesOnlyOnceTheBoardSettled) {
  BubbleArea* board = scene.makeBoard(wordsFrom(testing::thirtyPieceLevel()));
  board->OnAcceleration({1.0f, 1.0f});
  for (Bubble* b : bubbles()) EXPECT_EQ(b->constantForce2d->force(), Vector2::zero());
  scene.runUntilSettled(12.0);

  struct Case {
    Vector2 tilt, force;
  };
  for (const Case& c : std::vector<Case>{{{0.6f, -0.8f}, {0.6f * kGravity, 0.0f}},
                                         {{0.0f, -1.0f}, {0.0f, 0.0f}},
                                         {{-0.5f, 0.4f}, {-0.5f * kGravity, 0.4f * kGravity * 1.25f}}}) {
    board->OnAcceleration(c.tilt);
    for (Bubble* b : bubbles()) {
      EXPECT_NEAR(b->constantForce2d->force().x, c.force.x, 1e-4f);
      EXPECT_NEAR(b->constantForce2d->force().y, c.force.y, 1e-4f);
    }
  }

  // A tilt to the right moves the pile right, from where a tilt to the left has put it (the pile
  // comes to rest wherever the spawn draws put it, maybe already near the right wall).
  auto meanX = [&] {
    float sum = 0.0f;
    for (Bubble* b : bubbles()) sum += b->transform()->position().x;
    return sum / static_cast<float>(bubbles().size());
  };
  board->OnAcceleration({-0.9f, -0.4f});
  scene.run(1.5);
  const float start = meanX();
  board->OnAcceleration({0.9f, -0.4f});
  scene.run(1.5);
  EXPECT_GT(meanX(), start + 0.2f);
}

TEST_F(BoardTest, TiltArrivesFromTheInputHubUntilTheBoardIsGone) {
  engine::GameObject* hubObject = engine::GameObject::create("ControlInput");
  hubObject->addComponent<shell::ControlInput>();
  BubbleArea* board = scene.makeBoard(wordsFrom({"ab|cd", "ef|gh"}));
  input::Input::instance().setTilt({0.5f, 0.2f});
  scene.step();
  for (Bubble* b : bubbles()) EXPECT_EQ(b->constantForce2d->force(), Vector2::zero());  // not settled yet
  scene.runUntilSettled(12.0);
  scene.step();
  for (Bubble* b : bubbles()) {
    EXPECT_NEAR(b->constantForce2d->force().x, 0.5f * kGravity, 1e-4f);
    EXPECT_NEAR(b->constantForce2d->force().y, 0.2f * kGravity * 1.25f, 1e-4f);
  }
  // Once the board is destroyed the hub's event reaches nothing of it.
  board->Hide();
  scene.run(0.5);
  EXPECT_EQ(shell::ControlInput::Instance->onAcceleration.size(), 0u);
  scene.run(0.1);
  input::Input::instance().setTilt({0.0f, 0.0f});
  engine::GameObject::destroy(hubObject);
  scene.step();
}

// For each case: the board's bubbles before a find, the taps, and which bubbles must leave.
TEST_F(BoardTest, RenumberingMakesTheTappedBubblesLeave) {
  struct Case {
    const char* name;
    std::vector<std::string> words;
    std::vector<BoardPoint> taps;
  };
  const std::vector<Case> cases{
      // One entry: the tapped "ab" of word 1 stands in for word 0's first piece.
      {"one exchange", {"ab|cd", "ab|xy"}, {{1, 0}, {0, 1}}},
      // A chain: (1,0) -> (0,0) and (0,0) -> (0,1).
      {"chain", {"ma|ma", "ma|pa"}, {{1, 0}, {0, 0}}},
      // Three pieces of one text spread over three words, tapped against their order.
      {"long chain", {"ab|ab|ab", "ab|cd", "ab|ef"}, {{2, 0}, {1, 0}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (scene.board) engine::GameObject::destroy(scene.board->gameObject());
    scene.step();
    const auto words = wordsFrom(c.words);
    BubbleArea* board = scene.makeBoard(words);
    GameCore game(0, words);
    game.Generate();
    std::vector<Bubble*> tapped;
    for (const BoardPoint& p : c.taps) {
      game.UpdateSelectPoints(p);
      tapped.push_back(board->bubbles.at(p));
    }
    ASSERT_TRUE(game.CheckSelectWord());
    const PointRenumbering map = game.RemoveSelectWord();
    board->RemoveSelectPoints(game.SelectPoints(), {}, 60.0f, 0.25f, map);

    for (Bubble* b : tapped) EXPECT_TRUE(b->IsRemoving());
    for (auto& [key, bubble] : board->bubbles) {
      EXPECT_FALSE(bubble->IsRemoving());
      EXPECT_EQ(bubble->point, key);
      const BubbleData* model = game.FindBubble(key);
      ASSERT_NE(model, nullptr);
      EXPECT_EQ(bubble->bubbleData, *model);
      EXPECT_EQ(bubble->text->text(), model->content);
    }
    EXPECT_EQ(board->bubbles.size(), game.bubbleDatas.size());
    scene.run(0.6);  // the letters without slots do not fly; the bubbles still hide
    for (Bubble* b : tapped) EXPECT_FALSE(b->gameObject()->activeSelf());
  }
}

TEST_F(BoardTest, SelectionLooksAndDuplicatePieces) {
  // A damaged save may hold one point twice: the board keeps the first piece only.
  BubbleArea* board = scene.makeBoard({});
  board->Init({BubbleData("ab", 0, 0, 0), BubbleData("cd", 0, 0, 2), BubbleData("ef", 1, 0, 0)});
  ASSERT_EQ(board->bubbles.size(), 2u);
  EXPECT_EQ(board->bubbles.at({0, 0})->text->text(), "ab");

  PointSet selected{{1, 0}};
  board->UpdateSelectPoints(selected);
  scene.run(0.3);
  EXPECT_NEAR(board->bubbles.at({1, 0})->content->localScale().x, 1.1f, 1e-3f);
  EXPECT_TRUE(board->bubbles.at({1, 0})->imageSelect->gameObject()->activeSelf());
  EXPECT_FALSE(board->bubbles.at({0, 0})->imageSelect->gameObject()->activeSelf());

  // A rejected selection: not tappable while it shakes, then tappable again and deselected.
  board->VibrationSelectPoints(selected);
  Bubble* shaking = board->bubbles.at({1, 0});
  EXPECT_FALSE(shaking->canvasGroup->interactable);
  scene.run(0.35);
  EXPECT_TRUE(shaking->canvasGroup->interactable);
  scene.run(0.3);
  EXPECT_NEAR(shaking->content->localScale().x, 1.0f, 1e-3f);
  EXPECT_FALSE(shaking->imageSelect->gameObject()->activeSelf());
}

TEST_F(BoardTest, GlowsComeAndGo) {
  BubbleArea* board = scene.makeBoard(wordsFrom({"ab|cd", "ef|gh"}));
  scene.run(0.3);
  Bubble* hinted = board->bubbles.at({0, 0});
  EXPECT_EQ(board->ShowHint({0, 0}), hinted->rectTransform.get());
  EXPECT_EQ(board->ShowHint({3, 3}), nullptr);
  EXPECT_TRUE(hinted->lightCanvas->gameObject()->activeSelf());
  scene.run(0.3);
  for (auto* image : hinted->rectHint->gameObject()->getComponentsInChildren<ui::Image>(true))
    EXPECT_NEAR(image->alpha(), 1.0f, 1e-4f);
  hinted->SetHint(false);
  scene.run(0.3);
  EXPECT_FALSE(hinted->lightCanvas->gameObject()->activeSelf());

  // The tips glow loops until turned off, and then ends with its pass; removing a bubble that
  // shows it turns it off on every bubble.
  board->ShowTips({{0, 1}, {1, 0}});
  Bubble* first = board->bubbles.at({0, 1});
  EXPECT_TRUE(first->IsTips);
  scene.run(2.1);
  Bubble* second = board->bubbles.at({1, 0});
  EXPECT_TRUE(second->IsTips);
  board->RemoveSelectPoints(PointSet{{0, 1}}, {}, 60.0f, 0.25f, {});
  EXPECT_FALSE(second->IsTips);
  scene.run(6.5);  // one pass: 0.25 + 2 s of glow and an interval of 4 s
  for (auto* image : second->rectTips->gameObject()->getComponentsInChildren<ui::Image>(true))
    EXPECT_EQ(image->alpha(), 0.0f);
}

TEST_F(BoardTest, CapsuleColliderWritesItsOutlineWhenEnabled) {
  engine::GameObject* o = engine::GameObject::create("Capsule");
  auto* edge = o->addComponent<physics2d::EdgeCollider2D>();
  o->setActive(false);
  auto* capsule = o->addComponent<CapsuleEdgeCollider2D>();
  capsule->size = {4.0f, 2.0f};
  capsule->direction = CapsuleEdgeCollider2D::kHorizontal;
  o->setActive(true);
  ASSERT_EQ(edge->pointCount(), 361);
  EXPECT_NEAR(edge->points().front().x, 2.0f, 1e-5f);
  capsule->Size({8.0f, 2.0f});  // stored only
  EXPECT_NEAR(edge->points().front().x, 2.0f, 1e-5f);
  capsule->SetDirty();
  EXPECT_NEAR(edge->points().front().x, 4.0f, 1e-5f);
  capsule->SetProperty(91, {8.0f, 2.0f}, CapsuleEdgeCollider2D::kHorizontal);
  EXPECT_EQ(edge->pointCount(), 91);
}

// The game screen drawn at four moments of a level, written to test-output/board_*.png for a look:
// the settled board with a selection, letters in flight, the found word, and the panel. The board
// shows where its bubbles are and is gone once hidden.
TEST_F(BoardTest, GameScreenPictures) {
  const std::filesystem::path out = std::filesystem::path(TESSALO_BIN_DIR) / "test-output";
  const auto words = wordsFrom(testing::thirtyPieceLevel());
  std::vector<std::string> texts;
  for (const auto& w : words) texts.push_back(w.content);
  scene.gameText->SetCompleteText(texts);
  scene.gameText->SetText(6, "Animals");
  scene.gameText->Display();
  BubbleArea* board = scene.makeBoard(words);
  scene.runUntilSettled(12.0);
  board->UpdateSelectPoints(PointSet{{2, 0}, {2, 1}});
  scene.gameText->SetSelectText("elep");
  scene.run(0.5);

  const core::Vector2 at = scene.referenceOf(board->bubbles.at({4, 0})->transform()->position());
  const std::size_t pixel = static_cast<std::size_t>(at.y) * 1080u + static_cast<std::size_t>(at.x);
  const auto settled = scene.render(out / "board_settled.png");
  ASSERT_EQ(settled.size(), 1080u * 1920u);

  GameCore game(0, words);
  game.Generate();
  for (int k = 0; k < 4; ++k) game.UpdateSelectPoints({7, k});
  std::vector<Vector3> targets;
  const float size = scene.gameText->GetCharPositionAndSize(7, targets);
  board->RemoveSelectPoints(game.SelectPoints(), targets, size, 0.25f, game.RemoveSelectWord());
  scene.gameText->ShowButton(7, false, 0.25f);
  scene.run(0.6);
  scene.render(out / "board_flight.png");
  scene.run(1.5);
  scene.render(out / "board_found.png");

  board->Hide();
  scene.gameText->HideTextLevel();
  scene.gameText->HideSelectTextNow();
  scene.gameText->isLevelUp = true;
  scene.gameText->ShowNext(7);
  scene.run(3.0);
  const auto panel = scene.render(out / "board_panel.png");
  EXPECT_NE(settled[pixel], panel[pixel]) << "the bubble at (4, 0) was not drawn, or the board did not go";
}

// The rectangle of the board the player sees, in world units: the face that the bottom image's tray
// draws, read from the sprite's own pixels and placed on the tray's rectangle, where sliced edges
// take one canvas unit per pixel. The face is white, laid over the dark drop shadow, which alone
// fills the band around it: a pixel with a quarter of full red or more is face.
core::Rect visibleBoard(const BoardScene& scene) {
  engine::GameObject* tray = scene.imageBottom->findChild("Tray");
  if (!tray) {
    ADD_FAILURE() << "the bottom image draws no tray";
    return ui::RectTransform::of(scene.imageBottom)->worldRect();
  }
  const auto sprite = tray->getComponent<ui::Image>()->spriteData();
  const render::Bitmap& b = *sprite->bitmap;
  auto white = [&](int x, int y) { return ((b.at(x, y) >> 16) & 0xffu) >= 0x40u && (b.at(x, y) >> 24) > 0u; };
  int left = 0, right = b.width - 1, top = 0, bottom = b.height - 1;
  while (left < right && !white(left, b.height / 2)) ++left;
  while (right > left && !white(right, b.height / 2)) --right;
  while (top < bottom && !white(b.width / 2, top)) ++top;  // rows run from the top
  while (bottom > top && !white(b.width / 2, bottom)) --bottom;
  const core::Rect r = ui::RectTransform::of(tray)->worldRect();
  const float unit = tray->transform()->lossyScale().x;
  const float xMin = r.xMin() + static_cast<float>(left) * unit;
  const float xMax = r.xMax() - static_cast<float>(b.width - 1 - right) * unit;
  const float yMin = r.yMin() + static_cast<float>(b.height - 1 - bottom) * unit;
  const float yMax = r.yMax() - static_cast<float>(top) * unit;
  return {xMin, yMin, xMax - xMin, yMax - yMin};
}

// How far the worst bubble's circle reaches past a rectangle, in canvas units (0 or less: every
// circle lies inside), and that bubble's piece.
struct Reach {
  float units = -1e9f;
  std::string piece;
};

Reach reachOutside(const BubbleArea& board, const core::Rect& area, float unit) {
  Reach worst;
  for (const auto& [point, b] : board.bubbles) {
    const Vector3 c = b->transform()->position();
    const float r = b->collider2d->radius() * b->collider2d->transform()->lossyScale().x;
    for (float past :
         {area.xMin() - (c.x - r), c.x + r - area.xMax(), area.yMin() - (c.y - r), c.y + r - area.yMax()}) {
      if (past / unit > worst.units) worst = {past / unit, b->bubbleData.content};
    }
  }
  return worst;
}

// Every level size, from level 1's three short words to seventy-odd pieces: the bubbles fall in,
// come to rest, are tilted right, left and up, and shuffled, and at every frame from the settle on
// each bubble's circle lies wholly on the board the player sees.
TEST(BoardEdges, EveryBubbleStaysWhollyOnTheVisibleBoard) {
  // Eight words of nine pieces, alternately two letters and one.
  std::vector<std::string> seventyTwo;
  for (int w = 0; w < 8; ++w) {
    std::string cut;
    for (int k = 0; k < 9; ++k) {
      if (k > 0) cut += '|';
      cut += static_cast<char>('A' + (w * 9 + k) % 26);
      if (k % 2 == 0) cut += static_cast<char>('A' + (w * 5 + k) % 26);
    }
    seventyTwo.push_back(cut);
  }
  struct Case {
    const char* name;
    std::vector<std::string> words;
  };
  const std::vector<Case> cases{
      {"level 1: three words, six pieces", {"NO|RTH", "SO|UTH", "EA|ST"}},
      {"four words, twelve pieces", {"FIR|EW|OOD", "KERO|SE|NE", "CH|ARCO|AL", "GASO|LI|NE"}},
      {"five words, eighteen pieces",
       {"ZO|OLO|GI|ST", "BOT|AN|IST", "ECO|LO|GI|ST", "NAT|URAL|IST", "GE|NETI|CI|ST"}},
      {"six words, seventy letters",
       {"PHO|NE|TICI|AN", "MI|NE|RALO|GIST", "PHON|OLOG|IST", "PSYC|HO|LO|GIST", "PHY|SI|OLOG|IST",
        "STAT|ISTI|CI|AN"}},
      {"seven words, eighty letters",
       {"COM|PLAC|ENCY", "FU|LFIL|LM|ENT", "TO|GE|THER|NESS", "INS|OUCI|ANCE", "SATI|SF|ACT|ION",
        "CON|TENT|MENT", "CHEE|RFU|LN|ESS"}},
      {"eight words, thirty pieces", testing::thirtyPieceLevel()},
      {"eight words, seventy-two pieces", seventyTwo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardScene scene;
    BubbleArea* board = scene.makeBoard(wordsFrom(c.words));
    const core::Rect face = visibleBoard(scene);
    const float unit = scene.imageBottom->transform()->lossyScale().x;
    Reach worst;
    auto watch = [&](double seconds) {
      for (double t = 0.0; t < seconds; t += BoardScene::kFrame) {
        scene.step();
        const Reach now = reachOutside(*board, face, unit);
        if (now.units > worst.units) worst = now;
      }
    };
    scene.runUntilSettled(12.0);
    ASSERT_EQ(scene.motionComplete, 1);
    worst = reachOutside(*board, face, unit);
    EXPECT_LE(worst.units, 0.0f) << "settled: " << worst.piece << " reaches out by " << worst.units;
    for (Vector2 tilt :
         {Vector2(0.9f, -0.4f), Vector2(-0.9f, -0.4f), Vector2(0.0f, 1.0f), Vector2(0.0f, -1.0f)}) {
      worst = {};
      board->OnAcceleration(tilt);
      watch(1.5);
      EXPECT_LE(worst.units, 0.0f) << "tilt (" << tilt.x << ", " << tilt.y << "): " << worst.piece
                                   << " reaches out by " << worst.units;
    }
    worst = {};
    board->Shuffle();
    watch(3.0);
    EXPECT_LE(worst.units, 0.0f) << "shuffle: " << worst.piece << " reaches out by " << worst.units;
  }
}

}  // namespace
}  // namespace tessalo::puzzle

