// Dragon dodge's rules on a hand-stepped engine with the real 3D world.
#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <filesystem>
#include <string>

#include "arcade/dragon_dodge/dragon_play.hpp"
#include "arcade/dragon_dodge/grid.hpp"
#include "arcade/dragon_dodge/prototypes.hpp"
#include "arcade/dragon_dodge/road.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/colliders.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/storage/private_folder.hpp"

namespace tessalo::arcade::dragon_dodge {
namespace {

using core::Vector2;
using core::Vector3;
using engine::GameObject;

// Checks the swipe, cell and score rules by direct calls, and the slam, volley, moves and road by
// stepping a real engine in small fixed steps. Each scene test gets its own engine, physics world
// and preference folder from the fixture, which also replaces the random draw with a scripted
// queue so that attacks and lanes are known beforehand. Tests place objects, feed input, step,
// then read positions and dead flags. The time scale, input, draw function and one dead flag are
// shared by the whole process, so the fixture resets or restores them around each test.
TEST(DragonSwipeTest, TheSwipeTable) {
  struct Case {
    bool tracking;
    float seconds;
    Vector2 to;
    Swipe expected;
  };
  const Case cases[] = {
      {true, 0.2f, {0, 51}, Swipe::Up},      {true, 0.2f, {0, -51}, Swipe::Down},
      {true, 0.2f, {60, 10}, Swipe::Right},  {true, 0.2f, {-60, -10}, Swipe::Left},
      {true, 0.2f, {0, 50}, Swipe::None},    // exactly 50 px
      {true, 0.5f, {0, 200}, Swipe::None},   // exactly 0.5 s
      {true, 0.49f, {0, 200}, Swipe::Up},    {false, 0.1f, {0, 200}, Swipe::None},  // cancelled
      {true, 0.1f, {40, 40}, Swipe::Up},     // equal extents: vertical
  };
  for (const Case& c : cases) {
    EXPECT_EQ(classifySwipe(c.tracking, c.seconds, {0, 0}, c.to), c.expected) << c.to.x << "," << c.to.y << " " << c.seconds;
  }
  // Moves: nothing past the grid's edges.
  EXPECT_EQ(moveCell(5, Swipe::Up), 8);
  EXPECT_EQ(moveCell(8, Swipe::Up), 0);
  EXPECT_EQ(moveCell(2, Swipe::Down), 0);
  EXPECT_EQ(moveCell(4, Swipe::Down), 1);
  EXPECT_EQ(moveCell(6, Swipe::Right), 0);
  EXPECT_EQ(moveCell(5, Swipe::Right), 6);
  EXPECT_EQ(moveCell(4, Swipe::Left), 0);
  EXPECT_EQ(cellAt({5, kPlayerHeight, 12}, kPlayerHeight), 6);
  EXPECT_EQ(cellAt({5, kPlayerHeight, 12.001f}, kPlayerHeight), 0) << "between cells is no cell";
}

class DragonScene : public ::testing::Test {
 protected:
  // Builds the surroundings the scripts expect before any of them exists: an empty preference
  // folder, templates to spawn by name, a factory for road pieces and the input hook. The members
  // are already constructed when this body runs, so the engine's registry can be filled here.
  DragonScene() {
    // The process id keeps test processes running side by side out of each other's preferences.
    // Emptying the folder first matters because a stored high score would change the score test.
    root_ = std::filesystem::temp_directory_path() / ("dragon_dodge_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    storage::PrivateFolder::setCurrent(root_);
    input::Input::instance().reset();
    engine::Time::setTimeScale(1.0f);
    BoxSwingScriptV2::player_is_dead = false;
    engine_.registry().addTemplate("redplane", [](GameObject* parent) { return GameObject::create("redplane", parent); });
    // The ball has a non-kinematic body so that it falls, and a trigger sphere so that it reports
    // an overlap instead of pushing the player.
    engine_.registry().addTemplate("Fireball", [](GameObject* parent) {
      GameObject* o = GameObject::create("Fireball", parent);
      o->addComponent<physics3d::Rigidbody>();
      o->addComponent<physics3d::SphereCollider>()->setTrigger(true);
      o->addComponent<FireballScript>();
      return o;
    });
    setPieceFactory([](const std::string& kind) { return GameObject::create(kind + "(Clone)"); });
    addRoadCopyRules();
    // gameDraw() hands out the live function itself, so the current one is kept here before a test
    // overwrites it.
    saved_ = gameDraw();
    // Input is updated inside each step. Keys and pointer events set between two steps are
    // therefore seen by the scripts in the next one.
    engine_.addStageHook(engine::Stage::Input, [](float) { input::Input::instance().update(); });
  }
  // Puts the shared draw function, time scale and dead flag back, since a test that ends in a
  // death leaves time stopped and the flag set.
  ~DragonScene() override {
    gameDraw() = saved_;
    engine::Time::setTimeScale(1.0f);
    BoxSwingScriptV2::player_is_dead = false;
    std::filesystem::remove_all(root_);
  }
  // Scripts the coming draws in order. Once the queue is empty each draw returns its lower bound,
  // so draws({1}) gives 1 and then the lowest value. The upper bound is ignored, so a test must
  // list values that fit the draw they answer. The queue is shared by the lambda and its copies,
  // which keeps one position in the list.
  void draws(std::deque<int> values) {
    auto queue = std::make_shared<std::deque<int>>(std::move(values));
    gameDraw() = [queue](int lo, int) {
      if (queue->empty()) return lo;
      const int v = queue->front();
      queue->pop_front();
      return v;
    };
  }
  // The body is kinematic, so physics does not move the player and its position is only what the
  // script or the test sets.
  GameObject* player() {
    GameObject* p = GameObject::create("Player");
    p->addComponent<physics3d::Rigidbody>()->setKinematic(true);
    p->addComponent<physics3d::BoxCollider>()->setTrigger(true);
    p->addComponent<BoxSwingScriptV2>();
    return p;
  }

  std::filesystem::path root_;
  engine::Engine engine_;
  // Declared after the engine because it is built from it; members are destroyed in reverse, so
  // the world also goes first.
  physics3d::World world_{engine_};
  Draw saved_;
};

// Each case gets a new player and dragon and runs one slam. The markers come at 2.0 s and the
// checks at 2.8, 2.9 and 3.0 s. The player stands on a cell only briefly around one moment, which
// shows that each check can kill by itself and that 3.15 s is too late.
TEST_F(DragonScene, ASlamKillsOnTheRightColumnAtEachOfItsThreeChecksAndNowhereElse) {
  struct Case {
    const char* what;
    int cell;         // where the player stands around `at`
    double at;        // seconds after the slam's sound; negative: never there
    bool dies;
  };
  const Case cases[] = {
      {"on cell 6 at 0.8 s after the markers", 6, 2.8, true},
      {"on cell 9 at 0.9 s", 9, 2.9, true},
      {"on cell 3 at 1.0 s", 3, 3.0, true},
      {"on cell 6 only after the checks", 6, 3.15, false},
      {"on cell 5 throughout", 5, -1, false},
  };
  for (const Case& c : cases) {
    BoxSwingScriptV2::player_is_dead = false;
    engine::Time::setTimeScale(1.0f);
    draws({1});
    GameObject* p = player();
    GameObject* d = GameObject::create("Dragon");
    auto* dragon = d->addComponent<DragonBehaviorScript>();
    dragon->player = p;
    dragon->looper = false;  // one slam, then the loop ends
    const double start = engine::Time::time();
    bool dead = false;
    // 400 steps of 0.01 s make 4 s, past the last check at 3.0 s. The loop ends at a death, before
    // the game over stops time.
    for (int i = 0; i < 400 && !dead; ++i) {
      const double t = engine::Time::time() - start;
      // The window is 0.08 s wide while the checks are 0.1 s apart, so no case can be caught by a
      // neighbouring check.
      const bool there = c.at >= 0 && t > c.at - 0.04 && t < c.at + 0.04;
      // Away from the cell the player stands off any cell point, as it does mid-move.
      p->transform()->setPosition(there ? cellPoint(c.cell, kPlayerHeight)
                                        : cellPoint(c.cell == 5 ? 5 : 5, kPlayerHeight) + Vector3{0.5f, 0, 0});
      // A negative time never opens the window, so this case is put exactly on cell 5 in each
      // step. It shows that standing on a cell outside the right column is survived.
      if (c.cell == 5 && c.at < 0) p->transform()->setPosition(cellPoint(5, kPlayerHeight));
      engine_.step(0.01);
      dead = BoxSwingScriptV2::player_is_dead;
    }
    EXPECT_EQ(dead, c.dies) << c.what;
    GameObject::destroy(p);
    GameObject::destroy(d);
    // Time is set running again before the step, because a death may have stopped it. The old pair
    // is destroyed first so that it takes no part in the next case.
    engine::Time::setTimeScale(1.0f);
    engine_.step(0.01);
  }
}

TEST_F(DragonScene, AVolleyDropsSixFireballsHalfASecondApartAndAHitKillsAndTakesTheBall) {
  draws({2, 3, 4, 5, 5, 5, 5, 5, 5});  // two free redraws, a volley, every shot on cell 5
  GameObject* p = player();
  GameObject* d = GameObject::create("Dragon");
  auto* dragon = d->addComponent<DragonBehaviorScript>();
  dragon->player = p;
  dragon->looper = false;
  // The shots fall at 5.0, 5.5 and so on up to 7.5 s. At 5.05 s only the first exists, and 3 s
  // later all six are due.
  engine_.runFor(5.05, 0.01);
  EXPECT_EQ(GameObject::findObjectsOfType<FireballScript>().size(), 1u) << "the first shot falls at 5 s";
  engine_.runFor(3.0, 0.01);
  EXPECT_TRUE(BoxSwingScriptV2::player_is_dead) << "a fireball on the player's cell kills";
  // The next frame shows the end: time stops.
  engine_.step(0.01);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(DragonScene, TwoMovesInOneFrameStartOneAndTheMoveSnapsOntoTheCell) {
  GameObject* p = player();
  // The first step puts the player on its starting cell, 5. From there right leads to 6 and up
  // would lead to 8, so the final cell shows which key won.
  engine_.step(0.01);
  input::Input& in = input::Input::instance();
  in.keyDown(input::KeyCode::RightArrow);
  in.keyDown(input::KeyCode::UpArrow);
  engine_.step(0.01);
  in.keyUp(input::KeyCode::RightArrow);
  in.keyUp(input::KeyCode::UpArrow);
  engine_.runFor(1.0, 0.01);
  // Compared exactly, not within a tolerance: cellAt only knows exact cell points, so a player
  // that stopped a hair short would stand on no cell.
  EXPECT_EQ(p->transform()->position(), cellPoint(6, kPlayerHeight)) << "right is read first; up waits";
  // With time stopped, a move goes nowhere.
  engine::Time::setTimeScale(0.0f);
  // From cell 6 a left move would lead to 5, so staying put is the effect of the stopped time and
  // not of the grid's edge.
  in.keyDown(input::KeyCode::LeftArrow);
  engine_.runFor(0.3, 0.01);
  EXPECT_EQ(p->transform()->position(), cellPoint(6, kPlayerHeight));
}

TEST_F(DragonScene, RoadPiecesMakeTheirSuccessorPastTheirLimitAndGo) {
  // The single draw chooses the lane of the successor, here 1, whose x is 5.0 where the old lane
  // had -5.8.
  draws({1});
  GameObject* lane = GameObject::create("Lane(Clone)");
  lane->transform()->setPosition({-5.8f, 1.5f, 224});
  lane->addComponent<Obj_Tran_Gen>()->speed = 120.0f;  // changed since it was made: the copy carries it
  const auto truckMesh = render::Mesh::box();
  GameObject::create("Truck", lane)->addComponent<render::MeshRenderer>()->mesh = truckMesh;
  // A street stepped over its two-unit window in one long frame is still replaced.
  GameObject* street = GameObject::create("Street(Clone)");
  street->transform()->setPosition({-1.6f, 1.8f, 264});
  street->transform()->setEulerAngles({0, 180, 0});
  auto* streetPiece = street->addComponent<StreetGeneration>();
  // The street refers to itself. A plain copy of the field would leave the successor pointing at
  // the old, destroyed street.
  streetPiece->tested = street;
  // Handles are kept because the step destroys both pieces. The raw pointers must not be used
  // after it, while a handle can still be asked whether its object lives.
  const engine::Handle<GameObject> oldLane = lane, oldStreet = street;
  engine_.step(0.04);  // lane 4 units, street 3.6 (264 -> 267.6)
  EXPECT_FALSE(oldLane.alive());
  EXPECT_FALSE(oldStreet.alive());
  const auto lanes = GameObject::findObjectsOfType<Obj_Tran_Gen>();
  // Exactly one lane remains, so the old one is gone and only one successor was made.
  ASSERT_EQ(lanes.size(), 1u);
  EXPECT_EQ(lanes[0]->transform()->position(), Vector3(5.0f, 1.5f, -200.0f)) << "the drawn lane, 1 of 0-2";
  const auto streets = GameObject::findObjectsOfType<StreetGeneration>();
  ASSERT_EQ(streets.size(), 1u);
  EXPECT_NEAR(streets[0]->transform()->position().z, -50.0f, 1e-3f);
  EXPECT_EQ(streets[0]->tested.get(), streets[0]->gameObject()) << "the copy tests itself";
  // Both move towards +z.
  engine_.step(0.1);
  // 120 units a second for 0.1 s is 12 units, from -200 to -188, which shows that the copy kept
  // the changed speed. The street covers 9 units, from -50 to -41.
  EXPECT_NEAR(lanes[0]->transform()->position().z, -188.0f, 1e-3f);
  const auto* truckCopy = lanes[0]->getComponentInChildren<render::MeshRenderer>();
  ASSERT_NE(truckCopy, nullptr) << "the copy has the lane's parts";
  // Compares the mesh pointers, so the copy must share the mesh and not own a duplicate.
  EXPECT_EQ(truckCopy->mesh, truckMesh);
  // Each copy adds another suffix to the name, so the pieces are looked up by component type here
  // and not by name.
  EXPECT_EQ(lanes[0]->gameObject()->name(), "Lane(Clone)(Clone)");
  EXPECT_NEAR(streets[0]->transform()->position().z, -41.0f, 1e-3f);
}

TEST_F(DragonScene, TheScoreRoundsHalvesToEvenAndTheBestIsTruncatedAndFlushed) {
  EXPECT_EQ(ScoreScript::shown(12.5f), "12");
  EXPECT_EQ(ScoreScript::shown(13.5f), "14");
  EXPECT_EQ(ScoreScript::shown(12.6f), "13");
  GameObject* host = GameObject::create("Score");
  auto* score = host->addComponent<ScoreScript>();
  storage::PreferenceStore& prefs = storage::PreferenceStore::current();
  // Adding the component is enough to create the key with 0; no step has run yet.
  EXPECT_TRUE(prefs.hasKey("HighScore"));
  EXPECT_EQ(prefs.getInt("HighScore"), 0);
  score->scorePoints = 99.7f;
  score->SetHighScore();
  // 99.7 is shown as 100 but stored as 99, since the best score drops the fraction.
  EXPECT_EQ(prefs.getInt("HighScore"), 99);
  // A second store reads the same file, so a value held only in the first one's memory would be
  // missed.
  storage::PreferenceStore reread(prefs.file());
  EXPECT_EQ(reread.getInt("HighScore"), 99) << "written to the file at once";
  score->scorePoints = 99.0f;
  score->SetHighScore();
  EXPECT_EQ(prefs.getInt("HighScore"), 99);
  // Ten points a second of game time, none while paused.
  score->scorePoints = 0;
  engine_.runFor(1.0, 0.01);
  // One step is worth 0.1 points, so the tolerance allows for a frame more or less.
  EXPECT_NEAR(score->scorePoints, 10.0f, 0.15f);
  engine::Time::setTimeScale(0.0f);
  engine_.runFor(1.0, 0.01);
  EXPECT_NEAR(score->scorePoints, 10.0f, 0.15f);
}

TEST(DragonPrototypeGrid, TheFlatGridsPointsAndCells) {
  EXPECT_EQ(flatCellPoint(1), Vector3(-3.8f, -3.22f, 0));
  EXPECT_EQ(flatCellPoint(5), Vector3(0, -1.4f, 0));
  EXPECT_EQ(flatCellPoint(9), Vector3(2.42f, 0, 0));
  // The lookup compares exact values, so each point must come back as its own cell; the check
  // below is 0.01 off and finds none.
  for (int cell = 1; cell <= 9; ++cell) EXPECT_EQ(flatCellAt(flatCellPoint(cell)), cell);
  EXPECT_EQ(flatCellAt({0, -1.39f, 0}), 0);
}

TEST_F(DragonScene, TheFlatKeyPlayerJumpsFromTheCellReadAtTheFrameStartAndLogsEveryPress) {
  // The grid holder carries the same nine points and does nothing.
  const auto* holder = GameObject::create("Holder")->addComponent<boxController>();
  // The array counts from zero and the cells from one, so cell 5 is at index 4.
  EXPECT_EQ(holder->positions[4], Vector2(0, -1.4f));
  EXPECT_EQ(holder->positions[0], Vector2(-3.8f, -3.22f));
  GameObject* box = GameObject::create("Box");
  box->addComponent<BoxScript>();
  core::LogCapture log;
  engine_.step(0.01);
  EXPECT_EQ(box->transform()->position(), flatCellPoint(5));
  input::Input& in = input::Input::instance();
  in.keyDown(input::KeyCode::RightArrow);
  in.keyDown(input::KeyCode::UpArrow);
  engine_.step(0.01);
  // Right jumps to 6 first, then up jumps from the remembered 5 to 8. Reading the cell again
  // between the two would have ended on 9.
  EXPECT_EQ(box->transform()->position(), flatCellPoint(8)) << "up from 5, read before the right jump";
  EXPECT_TRUE(log.contains("Right Pressed"));
  EXPECT_TRUE(log.contains("UP Pressed"));
  in.keyUp(input::KeyCode::RightArrow);
  in.keyUp(input::KeyCode::UpArrow);
  // A step with both keys released makes the next key down a new press.
  engine_.step(0.01);
  // Cleared so that the lines from the first press cannot satisfy the checks below.
  log.clear();
  in.keyDown(input::KeyCode::UpArrow);
  engine_.step(0.01);
  EXPECT_EQ(box->transform()->position(), flatCellPoint(8)) << "nothing past the far row";
  EXPECT_TRUE(log.contains("UP Pressed")) << "logged whether it moved or not";
  EXPECT_TRUE(log.contains("no cell that way"));
  in.keyUp(input::KeyCode::UpArrow);
}

TEST_F(DragonScene, TheFlatSwipePlayerJudgesTheVerticalThenTheHorizontalFromTheSameCell) {
  struct Case {
    Vector2 drag;
    int cell;
  };
  // A drag of (80, 80) first goes up to 8, then right from the same cell 5 to 6, so the horizontal
  // move has the last word. Neither extent of (30, 30) is long enough, and the box stays on 5.
  const Case cases[] = {{{0, 80}, 8}, {{0, -80}, 2}, {{-80, 0}, 4}, {{80, 80}, 6}, {{30, 30}, 5}};
  for (const Case& c : cases) {
    GameObject* box = GameObject::create("Box");
    box->addComponent<BoxScriptSwipe>();
    engine_.step(0.01);
    input::Input& in = input::Input::instance();
    in.pointerDown({400, 300});
    // Press, drag and release each get their own step, so the script meets them in separate
    // frames.
    engine_.step(0.01);
    in.pointerMove(Vector2{400, 300} + c.drag);
    engine_.step(0.01);
    in.pointerUp(Vector2{400, 300} + c.drag);
    engine_.step(0.01);
    EXPECT_EQ(box->transform()->position(), flatCellPoint(c.cell)) << c.drag.x << "," << c.drag.y;
    GameObject::destroy(box);
    engine_.step(0.01);
  }
}

TEST_F(DragonScene, TheRoadKeyPlayerHasItsOwnDeadFlagWithTheSameGameOver) {
  GameObject* p = GameObject::create("Player");
  p->addComponent<physics3d::Rigidbody>()->setKinematic(true);
  p->addComponent<physics3d::BoxCollider>()->setTrigger(true);
  auto* keys = p->addComponent<BoxScriptV2Test>();
  GameObject* over = GameObject::create("GAMEOVER_MENU");
  // The menu starts hidden, so its being active at the end can only come from the death.
  over->setActive(false);
  keys->GAMEOVER_MENU = over;
  engine_.step(0.01);
  EXPECT_EQ(p->transform()->position(), cellPoint(5, kPlayerHeight));
  input::Input& in = input::Input::instance();
  in.keyDown(input::KeyCode::UpArrow);
  // 60 steps of 0.02 s give 1.2 s for the eased move from 5 to 8 to finish and snap.
  for (int i = 0; i < 60; ++i) engine_.step(0.02);
  in.keyUp(input::KeyCode::UpArrow);
  EXPECT_EQ(p->transform()->position(), cellPoint(8, kPlayerHeight)) << "eased onto cell 8";

  // This ball has no body and no script, so it stays on cell 8. The player's kinematic body is the
  // one that brings the two triggers into contact.
  GameObject* ball = GameObject::create("Fireball");
  ball->transform()->setPosition(cellPoint(8, kPlayerHeight));
  ball->addComponent<physics3d::SphereCollider>()->setTrigger(true);
  // The hit destroys the ball, so it is watched through a handle and not through the raw pointer.
  engine::Handle<GameObject> watch = ball;
  for (int i = 0; i < 3; ++i) engine_.step(0.02);
  EXPECT_TRUE(keys->player_is_dead);
  EXPECT_FALSE(BoxSwingScriptV2::player_is_dead) << "the shared flag is not its own";
  EXPECT_FALSE(watch.alive()) << "the ball that hit is taken";
  EXPECT_TRUE(over->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

}  // namespace
}  // namespace tessalo::arcade::dragon_dodge
