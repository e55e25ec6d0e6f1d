// The playground's bubbles, bonus, end, gravity, spawners and scene parts on a hand-stepped engine
// with the real 3D world.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "arcade/bubble_playground/bubble_play.hpp"
#include "arcade/bubble_playground/bubble_scenes.hpp"
#include "arcade/bubble_playground/demo_parts.hpp"
#include "arcade/bubble_playground/grid.hpp"
#include "arcade/bubble_playground/spawners.hpp"
#include "arcade/dragon_dodge/dragon_scenes.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/colliders.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace tessalo::arcade::bubble_playground {
namespace {

using core::Color;
using core::Vector3;
using engine::GameObject;

// Tests the bubble playground by building small scenes in code and stepping the engine by hand.
// The fixture sets up the templates, a stub end scene, the controller and the score, and its
// helpers place bubbles and walls. Most rule tests hand a contact straight to a bubble and check
// state and score at once, then step frames before checking what was destroyed, removed or loaded.
// Other tests let physics, input or timers run through the engine. The gravity test builds its own
// engines, because it compares separate runs.
class BubbleScene : public ::testing::Test {
 protected:
  BubbleScene() {
    // Input and the time scale are shared by the whole process, so they are put back here;
    // otherwise a pointer left down by one test would reach the next.
    input::Input::instance().reset();
    engine::Time::setTimeScale(1.0f);
    registerBubbleTemplates(engine_.registry());
    // A stub under the real scene's name, so that the end of a game shows as a change of the
    // active scene.
    engine_.registry().addScene("GameOver", [] { GameObject::create("The end"); });
    // Input moves on once per engine step, so a test has to step a frame before a pointer change
    // is acted on.
    engine_.addStageHook(engine::Stage::Input, [](float) { input::Input::instance().update(); });
    GameObject::create("TestControl")->addComponent<TestControl>();
    points_ = GameObject::create("HUD")->addComponent<Points>();
    // A fixed seed makes the random draws, and with them the spawner tests, the same on each run.
    playgroundRandom().seed(11);
  }
  ~BubbleScene() override { input::Input::instance().reset(); }

  // A bubble of a colour in a state, named as that state names it, at a local point.
  BubbleAnother* bubble(Color color, BubbleState state, Vector3 at) {
    GameObject* o = engine::Templates::instantiate("Bubble");
    auto* b = o->getComponent<BubbleAnother>();
    b->bubbleColor = color;
    b->currentState = state;
    std::string name = "Bubble " + colorText(color);
    if (state == BubbleState::Movement) {
      name += " Movement";
      // A flying bubble needs a body that forces and velocity can move.
      o->getComponent<physics3d::Rigidbody>()->setKinematic(false);
    }
    if (state == BubbleState::Stopped) {
      name += " Stopped";
      // Matches a bubble that has stuck, which keeps no body.
      o->removeComponent(o->getComponent<physics3d::Rigidbody>());
    }
    o->setName(name);
    o->transform()->setPosition(at);
    return b;
  }
  GameObject* wall(const std::string& name, Vector3 at) {
    GameObject* o = GameObject::create(name);
    o->transform()->setPosition(at);
    o->addComponent<physics3d::BoxCollider>();
    return o;
  }
  void frame() { engine_.step(1.0 / 60.0); }

  // The order matters: the world is built on the engine, so the engine must be constructed before
  // it and destroyed after it.
  engine::Engine engine_;
  physics3d::World world_{engine_};
  Points* points_ = nullptr;
  const Color red_ = colorList()[0];
  const Color blue_ = colorList()[1];
};

// Three red bubbles at 10 points each make the 30. The mover needs two listed neighbours of its
// colour before anything bursts, so the test feeds it the contacts one by one and checks the score
// between them.
TEST_F(BubbleScene, OneSameColouredNeighbourBurstsNothingASecondBurstsAllThreeFor30) {
  BubbleAnother* first = bubble(red_, BubbleState::Stopped, {2.5f, 12.12f, 0});
  BubbleAnother* second = bubble(red_, BubbleState::Stopped, {3.5f, 12.12f, 0});
  BubbleAnother* other = bubble(blue_, BubbleState::Stopped, {4.5f, 12.12f, 0});
  // Contacts are handed in here; the bodies stay apart so that Bullet adds none of its own.
  BubbleAnother* mover = bubble(red_, BubbleState::Movement, {3.1f, 5.3f, 0});
  // Handles turn false once their object is destroyed, so they can still be asked after the burst,
  // when the raw pointers would dangle.
  engine::Handle<GameObject> a = first->gameObject(), b = second->gameObject(), c = other->gameObject(),
                             m = mover->gameObject();

  mover->contact(*c, {0, 1, 0});  // another colour: it sticks, lists nothing
  EXPECT_EQ(mover->currentState, BubbleState::Stopped);
  EXPECT_EQ(m->name(), "Bubble " + colorText(red_) + " Stopped");
  EXPECT_TRUE(mover->hadACollision);
  EXPECT_TRUE(mover->sameColorConnectedBubbles.empty());
  mover->contact(*a, {0, 1, 0});
  EXPECT_EQ(mover->sameColorConnectedBubbles.size(), 1u);
  frame();
  EXPECT_EQ(points_->score, 0);
  EXPECT_TRUE(a && b && m) << "one neighbour bursts nothing";

  mover->contact(*b, {0, 1, 0});
  EXPECT_EQ(points_->score, 30);
  // Reading the mover here is still valid, because destruction waits for the next frame.
  EXPECT_EQ(mover->pointsToScore, 10);
  frame();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(m);
  EXPECT_TRUE(c) << "the other colour stays";
  EXPECT_EQ(GameObject::findObjectsOfType<BurstEffect>().size(), 3u);
  EXPECT_EQ(GameObject::findObjectsOfType<PointsPopup>().size(), 3u);
  // The effects and popups live half a second.
  for (int i = 0; i < 40; ++i) frame();
  EXPECT_TRUE(GameObject::findObjectsOfType<BurstEffect>().empty());
  EXPECT_TRUE(GameObject::findObjectsOfType<PointsPopup>().empty());
}

TEST_F(BubbleScene, ABonusHitBurstsEveryBubbleOfTheColourFor70WithThree) {
  BubbleAnother* r1 = bubble(red_, BubbleState::Stopped, {-3, 12.12f, 0});
  BubbleAnother* blue = bubble(blue_, BubbleState::Stopped, {-2, 12.12f, 0});
  BubbleAnother* r2 = bubble(red_, BubbleState::Waiting, {0.25f, 0.9f, 0});  // the cannon's goes too
  BubbleAnother* hitter = bubble(red_, BubbleState::Movement, {5, 3, 0});
  GameObject* bonus = engine::Templates::instantiate("BombBonus");
  bonus->transform()->setPosition({-5, 9, 0});
  // Bubbles enter the controller's list as they are created, before any frame has run. The bonus
  // finds its victims there, so all four must be present.
  ASSERT_EQ(TestControl::Instance->bubbleList.size(), 4u);
  engine::Handle<GameObject> h1 = r1->gameObject(), h2 = r2->gameObject(), hb = blue->gameObject(), hh = hitter->gameObject();
  hitter->contact(*bonus, {0, 1, 0});
  EXPECT_EQ(points_->score, 70);  // 5, then 10, 15, 20, then 20 for the hitting bubble
  frame();
  EXPECT_FALSE(h1);
  EXPECT_FALSE(h2);
  EXPECT_FALSE(hh);
  EXPECT_TRUE(hb);
  // The first frame destroys the objects; the list is checked after one more, when only the blue
  // bubble is left in it.
  frame();
  EXPECT_EQ(TestControl::Instance->bubbleList.size(), 1u) << "destroyed entries are dropped";
}

// Here the contact comes from the physics world and is not handed in, which shows that the
// colliders and bodies of both templates really meet.
TEST_F(BubbleScene, ARealFlightIntoABonusBurstsItsColourAndTakesTheBonus) {
  BubbleAnother* hitter = bubble(red_, BubbleState::Movement, {1, 4, 0});
  hitter->getComponent<physics3d::Rigidbody>()->setVelocity({0, 20, 0});
  GameObject* bonus = engine::Templates::instantiate("BombBonus");
  bonus->transform()->setPosition({1, 8, 0});
  engine::Handle<GameObject> hb = bonus;
  // The centres are 4 units apart and the speed is 20 units a second, so the hit is due within
  // about 12 frames. The limit of 30 keeps a miss from looping for ever.
  for (int i = 0; i < 30 && hb; ++i) frame();
  EXPECT_FALSE(hb);
  // 5 for the hit, 10 as the only listed bubble of its colour, and 10 again for itself.
  EXPECT_EQ(points_->score, 25);
}

TEST_F(BubbleScene, StickingOnRowThreeOrBelowEndsTheGameAndRowFourPlaysOn) {
  struct Case {
    float y;
    bool ends;
  };
  // The case that plays on must come first: once GameOver is the active scene it would stay so,
  // and a later case expecting no end would fail.
  for (const Case c : {Case{4.1f, false}, Case{3.7f, true}}) {
    GameObject* up = wall("Up", {0, 20, 0});
    BubbleAnother* mover = bubble(red_, BubbleState::Movement, {0.3f, c.y, 0});
    mover->contact(*up, {0, 1, 0});
    // Two frames give the bubble time to ask for the scene and the scene manager time to load it.
    frame();
    frame();
    EXPECT_EQ(engine::SceneManager::activeScene().name == "GameOver", c.ends) << c.y;
  }
}

TEST_F(BubbleScene, AStickingBubbleTakesTheFirstFreeSpotAroundItsSnap) {
  core::LogCapture log;
  // Lowered before the contact, so that a message at debug level also reaches the capture.
  core::Log::setMinLevel(core::LogLevel::Debug);
  bubble(blue_, BubbleState::Stopped, {3.5f, 9.48f, 0});  // takes the snap of (3.4, 9.3)
  GameObject* up = wall("Up", {0, 20, 0});
  BubbleAnother* mover = bubble(red_, BubbleState::Movement, {3.4f, 9.3f, 0});
  mover->contact(*up, {0, 1, 0});
  // The blue bubble holds the snap point (3.5, 9.48), so the mover goes to the neighbouring spot
  // half a unit to the left and 0.88 lower in y, at (3.0, 8.6).
  const Vector3 at = mover->transform()->position();
  EXPECT_NEAR(at.x, 3.0f, 1e-4f);
  EXPECT_NEAR(at.y, 8.6f, 1e-4f);
  EXPECT_TRUE(log.contains("<color=red>[returnCorretPosition]</color>: Top left is available."));
  // The body is gone only after a frame, so it is not checked straight after the contact.
  frame();
  EXPECT_EQ(mover->getComponent<physics3d::Rigidbody>(), nullptr) << "a stopped bubble has no body";
}

// The new velocity comes from the position, not from the old velocity, which is never set here.
// Reflecting (-7, 8) about the normal (-1, 0) has a dot product of 7, and taking away 2 * 7 * (-1,
// 0) gives (7, 8).
TEST_F(BubbleScene, ASideWallSendsTheBubbleBackAlongItsPositionReflected) {
  GameObject* left = wall("Left", {-9, 8, 0});
  BubbleAnother* mover = bubble(red_, BubbleState::Movement, {-7, 8, 0});
  mover->contact(*left, {-1, 0, 0});
  const Vector3 v = mover->getComponent<physics3d::Rigidbody>()->velocity();
  EXPECT_NEAR(v.x, 7.0f, 1e-3f);
  EXPECT_NEAR(v.y, 8.0f, 1e-3f);
}

TEST_F(BubbleScene, FireSendsEveryWaitingBubbleTowardsThePointerAndTheCannonReloads) {
  engine::Screen::setReference({1280, 720});
  GameObject* cam = GameObject::create("Main Camera");
  cam->setTag("MainCamera");
  cam->transform()->setPosition({0.25f, 6.4f, -19.5f});
  auto* camera = cam->addComponent<render::Camera>();
  // With a perspective camera the pointer's world point depends on the camera's distance from the
  // playfield, so the camera position above is part of the test.
  camera->orthographic = false;
  GameObject* cannon = GameObject::create("Cannon");
  cannon->transform()->setPosition({0.25f, -0.6f, 0});
  auto* gun = cannon->addComponent<Cannon>();
  gun->bubbleSpawnPosition = {0.25f, 0.9f, 0};
  gun->rotationOffset = -90;
  BubbleAnother* extra = bubble(blue_, BubbleState::Waiting, {2, 0.9f, 0});
  // The cannon makes its bubble during this frame, which brings the list to two together with the
  // extra one.
  frame();
  ASSERT_EQ(TestControl::Instance->bubbleList.size(), 2u) << "the cannon made its first bubble";
  auto* first = TestControl::Instance->bubbleList.front()->getComponent<BubbleAnother>();

  input::Input& in = input::Input::instance();
  // Reference coordinates are turned into screen ones, so the test does not depend on the actual
  // window size.
  const core::Vector2 top = in.referenceToScreen({640, 40});
  in.pointerMove(top);
  frame();
  const Vector3 to = pointerWorldPoint() - cannon->transform()->position();
  // The factor turns radians into degrees, and 90 is taken off for the rotationOffset of -90: a
  // pointer straight above the cannon gives 90 - 90 = 0, an unturned barrel.
  EXPECT_NEAR(cannon->transform()->localEulerAngles().z, std::atan2(to.y, to.x) * 57.29578f - 90.0f, 0.01f);
  EXPECT_GT(to.y, 10.0f);
  in.pointerDown(top);
  frame();
  for (BubbleAnother* b : {first, extra}) {
    EXPECT_EQ(b->currentState, BubbleState::Movement);
    EXPECT_TRUE(b->gameObject()->name().ends_with(" Movement"));
    const Vector3 v = b->getComponent<physics3d::Rigidbody>()->velocity();
    // The tolerance leaves room for what the physics step of the same frame does to the launch
    // speed of 30.
    EXPECT_NEAR(v.length(), 30.0f, 0.5f);
    const Vector3 aim = (pointerWorldPoint() - b->transform()->position()).normalized();
    // A dot product of 0.99 allows about 8 degrees. The aim is measured from where the bubble is
    // now, after it has begun to move, so an exact match cannot be expected.
    EXPECT_GT(Vector3::dot(v.normalized(), aim), 0.99f);
    EXPECT_GT(v.y, 25.0f);
  }
  in.pointerUp(top);
  // Eight frames are about 0.13 s, just past the reload delay.
  for (int i = 0; i < 8; ++i) frame();
  EXPECT_EQ(TestControl::Instance->bubbleList.size(), 3u) << "a new waiting bubble 0.1 s after the press";
  EXPECT_EQ(TestControl::Instance->bubbleList.back()->getComponent<BubbleAnother>()->currentState, BubbleState::Waiting);
}

TEST_F(BubbleScene, OneControllerLivesAcrossSceneLoads) {
  TestControl* first = TestControl::Instance;
  // The new scene brings a controller of its own, so for a moment there are two; the test demands
  // that the older one stays and the newcomer goes.
  engine_.registry().addScene("Again", [] { GameObject::create("TestControl")->addComponent<TestControl>(); });
  engine::SceneManager::loadScene("Again");
  frame();
  frame();
  EXPECT_EQ(TestControl::Instance, first);
  EXPECT_EQ(GameObject::findObjectsOfType<TestControl>().size(), 1u);
  EXPECT_EQ(world_.gravity(), kUpwardGravity);
}

// Uses no fixture, since that would already hold an engine with the playground's controller. The
// inner blocks end the first engine and world before the second pair is built.
TEST(BubbleRunTest, GravityIsUpwardsForThePlaygroundsRunAndNormalInANewRun) {
  {
    engine::Engine engine;
    physics3d::World world(engine);
    registerBubbleScenes(engine.registry());
    engine::SceneManager::loadScene("Game");
    engine.step(1.0 / 60.0);
    EXPECT_EQ(world.gravity(), kUpwardGravity);
    engine::SceneManager::loadScene("MainMenu");
    engine.step(1.0 / 60.0);
    EXPECT_EQ(world.gravity(), kUpwardGravity) << "it stays through the run's scene loads";
  }
  {
    engine::Engine engine;
    physics3d::World world(engine);
    EXPECT_EQ(world.gravity(), physics3d::World::kDefaultGravity);
    // Set upwards by hand first, so that the last check proves that registering the dragon scenes
    // resets gravity, even though no scene is loaded.
    world.setGravity(kUpwardGravity);
    dragon_dodge::registerDragonScenes(engine.registry());
    EXPECT_EQ(world.gravity(), physics3d::World::kDefaultGravity) << "another game sets its own";
  }
}

TEST_F(BubbleScene, TheFloatingSpawnerMakes300OnWholeNumbersFromMinus9To8ThenStops) {
  // An empty object takes the bubble's place, so counting and placing are tested without filling
  // the world with hundreds of bodies.
  engine_.registry().addTemplate("Plain", [](GameObject* parent) { return GameObject::create("Plain", parent); });
  auto* spawner = GameObject::create("Spawner")->addComponent<SpawnBubbleGravity>();
  spawner->BubbleGravity = "Plain";
  std::set<float> xs;
  // More steps than the 300 spawns, so the run goes on past the limit and would show a spawner
  // that did not stop.
  for (int i = 0; i < 320; ++i) {
    engine_.step(0.5);
    xs.insert(spawner->spawnPosition.x);
    EXPECT_EQ(spawner->spawnPosition.y, 9.6f);
  }
  EXPECT_EQ(spawner->objectSpawneds, kMaxFloatingBubbles);
  EXPECT_FALSE(spawner->isInvoking());
  // The whole numbers from -9 to 8 are 18 values, and each must turn up at least once; the fixed
  // seed keeps this from failing by chance.
  EXPECT_EQ(xs.size(), 18u);
  EXPECT_EQ(*xs.begin(), -9.0f);
  EXPECT_EQ(*xs.rbegin(), 8.0f);
  for (float x : xs) EXPECT_EQ(x, static_cast<float>(static_cast<int>(x)));
}

TEST_F(BubbleScene, TheBonusSpawnerGivesUpAfterItsTriesAndTakesTheFirstFreePoint) {
  int asked = 0;
  // The comma counts the question and then answers no, so the counter ends up as the number of
  // tries made.
  EXPECT_FALSE(SpawnBombBonus::findSpot([&](Vector3) { return ++asked, false; }));
  EXPECT_EQ(asked, kBonusSpotTries);
  asked = 0;
  // Accepts the third point only, which shows that the search ends at the first yes. The point
  // must also lie within the playfield limits, edges included.
  const auto spot = SpawnBombBonus::findSpot([&](Vector3) { return ++asked == 3; });
  ASSERT_TRUE(spot);
  EXPECT_EQ(asked, 3);
  EXPECT_GE(spot->x, kMinimumHorizontal);
  EXPECT_LE(spot->x, kMaximumHorizontal);
  EXPECT_GE(spot->y, kMinimumVertical);
  EXPECT_LE(spot->y, kMaximumVertical);
  // A playfield packed full: every spawn is given up, none loops for ever.
  GameObject* full = GameObject::create("Full");
  full->transform()->setPosition({0.25f, 7.7f, 0});
  // Centred at (0.25, 7.7), the box spans x from -14.75 to 15.25 and y from -7.3 to 22.7, so no
  // bonus finds a free point.
  full->addComponent<physics3d::BoxCollider>()->setSize({30, 30, 3});
  GameObject::create("Bonus spawner")->addComponent<SpawnBombBonus>();
  // Twelve seconds of game time in four long steps, to give the spawner's timer chances to fire.
  for (int i = 0; i < 4; ++i) engine_.step(3.0);
  EXPECT_TRUE(GameObject::findObjectsOfType<Collectable>().empty());
}

TEST_F(BubbleScene, VertexColoursPaintTheObjectsOwnMeshEveryVertex) {
  auto shared = render::Mesh::sphere(8, 6);
  GameObject* a = GameObject::create("A");
  a->addComponent<render::MeshRenderer>()->mesh = shared;
  auto* paint = a->addComponent<UpdateVerts>();
  paint->newColor = Color(0.2f, 0.6f, 0.3f, 1);
  frame();
  auto* renderer = a->getComponent<render::MeshRenderer>();
  // Compares pointers: the object must have received its own copy before painting, or every other
  // user of the shared mesh would change colour too.
  ASSERT_NE(renderer->mesh, shared);
  ASSERT_EQ(renderer->mesh->colors.size(), shared->vertices.size());
  for (const Color& c : renderer->mesh->colors) EXPECT_EQ(c, Color(0.2f, 0.6f, 0.3f, 1));
  EXPECT_TRUE(shared->colors.empty()) << "the shared mesh is untouched";
  // Checked without stepping a frame, so this is the colour a new component starts with.
  auto* grey = GameObject::create("B")->addComponent<UpdateVerts>();
  EXPECT_EQ(grey->newColor, Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(BubbleScene, SelfRotateTurnsAboutYThenXThenZ) {
  GameObject* o = GameObject::create("Spinner");
  o->addComponent<SelfRotate>();
  // One step of a full second makes the turn equal to the speeds in degrees per second: 10 about
  // y, then 5 about x and 5 about z.
  engine_.step(1.0);
  GameObject* expected = GameObject::create("Expected");
  // Rotations do not commute, so the same three turns in another order would end in a different
  // orientation.
  expected->transform()->rotate({0, 1, 0}, 10);
  expected->transform()->rotate({1, 0, 0}, 5);
  expected->transform()->rotate({0, 0, 1}, 5);
  EXPECT_LT(core::Quaternion::angle(o->transform()->rotation(), expected->transform()->rotation()), 0.01f);
}

}  // namespace
}  // namespace tessalo::arcade::bubble_playground
