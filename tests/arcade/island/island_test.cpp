// The island adventure's rules on a hand-stepped engine and real Bullet: the generator door by charge,
// the door's cycle, the hint line's timer, the campfire, the pickups, throwing, and the coconut shy's
// prize once a visit.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "arcade/island/coconut_shy.hpp"
#include "arcade/island/island_models.hpp"
#include "arcade/island/island_play.hpp"
#include "arcade/island/title_menu.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/messages.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/character_controller.hpp"
#include "platform/physics3d/colliders.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/bitmap.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/legacy_animation.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::island {
namespace {

using core::Vector3;
using engine::GameObject;

// Counts the messages its object receives.
class Ear final : public engine::Component {
 public:
  // Messages are found by name at run time, so a method has to be bound to its name here before
  // sendMessage can reach it.
  Ear() {
    engine::answerMessage(*this, "HUDon", &Ear::HUDon);
    engine::answerMessage(*this, "GameOver", &Ear::GameOver);
  }
  // Each call adds its name to the list, so a test can compare repeats and order as well as
  // whether a message came.
  void HUDon() { heard.push_back("HUDon"); }
  void GameOver() { heard.push_back("GameOver"); }
  std::vector<std::string> heard;
};

// Gives each test a fresh engine with a Bullet world, and helpers that build the smallest objects
// the island scripts need. Time moves only through run(), so a test can look just before and just
// after a timer ends.
class IslandTest : public ::testing::Test {
 protected:
  IslandTest() {
    input::Input::instance().reset();
    engine::Time::setTimeScale(1.0f);
    engine_.addStageHook(engine::Stage::Input, [](float) { input::Input::instance().update(); });
    // The shy's result and the charge are static and outlive the engine, so without these lines a
    // test would begin with the cells and the prize of the one before it.
    CoconutWin::resetForVisit();
    Inventory::charge = 0;
  }
  ~IslandTest() override {
    CoconutWin::resetForVisit();
    input::Input::instance().reset();
  }
  // Steps at 60 frames a second until the engine's clock has moved on by the given time, rounded
  // up to a whole frame: 0.05 s is three steps. The small slack keeps a rounding error in the
  // clock from adding one more. The loop depends on the clock advancing, so it would not end while
  // engine time stands still.
  void run(double seconds) {
    const double until = engine::Time::time() + seconds;
    while (engine::Time::time() < until - 1e-9) engine_.step(1.0 / 60.0);
  }
  GameObject* hints() {
    GameObject* o = GameObject::create("TextHints");
    // The text starts disabled, as no hint is showing yet.
    o->addComponent<ui::Text>()->setEnabled(false);
    o->addComponent<TextHints>();
    return o;
  }
  // A hidden line counts as an empty string whatever text it still holds, so tests can compare
  // with "" for no hint.
  std::string hintShown(GameObject* h) {
    auto* text = h->getComponent<ui::Text>();
    return text->enabled() ? text->text() : std::string();
  }
  // The player as the island has it: tagged, a kinematic body and the controller's capsule.
  GameObject* player(Vector3 at) {
    GameObject* p = GameObject::create("Player");
    p->setTag("Player");
    p->transform()->setPosition(at);
    p->addComponent<physics3d::Rigidbody>()->setKinematic(true);
    // The capsule's centre is one unit above the object's position, so a player placed at y 0 has
    // its body above the ground and not half below it.
    p->addComponent<physics3d::CharacterController>()->setCenter({0, 1, 0});
    return p;
  }
  // The generator zone with its "door" child; the door's clips are on the zone.
  TriggerZone* generatorZone(GameObject* hintLine) {
    GameObject* zone = GameObject::create("Generator zone");
    zone->transform()->setPosition({0, 1.5f, 0});
    // The trigger reaches 1.5 units from the centre along x and z and from y 0 to 3. A player at z
    // -6 is outside and one at the origin is inside.
    auto* box = zone->addComponent<physics3d::BoxCollider>();
    box->setSize({3, 3, 3});
    box->setTrigger(true);
    auto* anim = zone->addComponent<ui::Animation>();
    anim->addClip("dooropen", 1.0f);
    anim->addClip("doorshut", 1.0f);
    GameObject* door = GameObject::create("door", zone);
    // Three units along z puts the door outside the trigger, so entering the zone and meeting the
    // door are separate things.
    door->transform()->setLocalPosition({0, 0, 3});
    door->addComponent<DoorManager>();
    auto* z = zone->addComponent<TriggerZone>();
    z->textHints = hintLine;
    // Each zone gets its own red material, so a door light turned cyan in one case does not colour
    // the next.
    z->doorLight = std::make_shared<render::Material>();
    z->doorLight->color = core::Color(1, 0, 0, 1);
    return z;
  }
  int cellsInScene() { return static_cast<int>(GameObject::findObjectsOfType<PowerCell>().size()); }

  engine::Engine engine_;
  physics3d::World world_{engine_};
};

TEST_F(IslandTest, TheGeneratorDoorOpensAtAFullChargeAndHintsBelowIt) {
  struct Case {
    int charge;
    bool opens;
    const char* hint;
    bool hudOn;
  };
  const Case cases[] = {
      {0, false, kNoPowerHint, true},
      {1, false, kMoreCellsHint, false},
      {3, false, kMoreCellsHint, false},
      {4, true, "", false},
      // More cells than a full charge never lock the island's only way to the matches.
      {5, true, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.charge);
    GameObject* line = hints();
    TriggerZone* zone = generatorZone(line);
    // Held by handle because a full charge removes this object during the case, and the clean-up
    // at the end still refers to it.
    engine::Handle<GameObject> gui = GameObject::create("PowerGUI");
    // Set directly on the static, and the player gets no Inventory here, because adding one would
    // put the charge back to 0.
    Inventory::charge = c.charge;
    // The player starts outside and is moved in after a short run, so the zone sees it enter.
    GameObject* p = player({0, 0, -6});
    auto* ear = p->addComponent<Ear>();
    run(0.1);
    p->transform()->setPosition({0, 0.5f, 0});  // into the zone
    run(0.1);
    auto* door = zone->gameObject()->findChild("door")->getComponent<DoorManager>();
    EXPECT_EQ(door->doorIsOpen, c.opens);
    // Comparing with the expected flag checks both directions: the door must play its clip at 4
    // and 5, and must not at 0, 1 and 3.
    EXPECT_EQ(zone->gameObject()->getComponent<ui::Animation>()->isPlaying("dooropen"), c.opens);
    EXPECT_EQ(hintShown(line), c.hint);
    // Only an empty charge turns the meter on; with 1 or 3 cells the player gets the hint alone.
    EXPECT_EQ(ear->heard, c.hudOn ? std::vector<std::string>{"HUDon"} : std::vector<std::string>{});
    // The first full charge takes the meter off the screen and turns the door's light cyan.
    EXPECT_EQ(GameObject::find("PowerGUI") == nullptr, c.opens);
    EXPECT_EQ(zone->doorLight->color == core::Color(0, 1, 1, 1), c.opens);
    // All objects of the case are removed, because a PowerGUI left over from a low charge would
    // still be found by name in a later case that expects it gone.
    for (engine::Handle<GameObject> o : {engine::Handle<GameObject>(line), engine::Handle<GameObject>(zone->gameObject()),
                                         gui, engine::Handle<GameObject>(p)})
      GameObject::destroy(o.get());
    run(0.05);
  }
}

TEST_F(IslandTest, ADoorStaysOpenThreeSecondsIgnoringChecksThenShutsAndOpensAgainOnTheNextCheck) {
  GameObject* frame = GameObject::create("Frame");
  auto* anim = frame->addComponent<ui::Animation>();
  anim->addClip("dooropen", 1.0f);
  anim->addClip("doorshut", 1.0f);
  GameObject* door = GameObject::create("door", frame);
  auto* manager = door->addComponent<DoorManager>();
  EXPECT_EQ(door->sendMessage("DoorCheck"), 1);
  EXPECT_TRUE(manager->doorIsOpen);
  run(1.5);
  door->sendMessage("DoorCheck");  // already open: nothing starts
  // One routine is the wait begun by the first check; a second would shut the door again at a time
  // of its own.
  EXPECT_EQ(manager->runningRoutineCount(), 1u);
  run(1.45);
  EXPECT_TRUE(manager->doorIsOpen);
  run(0.1);
  EXPECT_FALSE(manager->doorIsOpen) << "shut 3 s after it opened, not after the later check";
  EXPECT_TRUE(anim->isPlaying("doorshut"));
  // The shutting clip lasts 1 s and has only just begun, so this also shows that a check need not
  // wait for it to end.
  door->sendMessage("DoorCheck");
  EXPECT_TRUE(manager->doorIsOpen);
  EXPECT_TRUE(anim->isPlaying("dooropen"));
}

TEST_F(IslandTest, TheDoorRayOpensAPlayerDoorFacedFromThreeUnitsOrCloser) {
  GameObject* frame = GameObject::create("Frame");
  frame->addComponent<ui::Animation>()->addClip("dooropen", 1.0f);
  GameObject* door = GameObject::create("door", frame);
  door->setTag("playerDoor");
  door->transform()->setPosition({0, 1.6f, 5});
  // The box is 0.2 deep around z 5, so its near face is at 4.9. From z 0 that is out of reach, and
  // from 2.2 it is 2.7 away.
  door->addComponent<physics3d::BoxCollider>()->setSize({2, 3, 0.2f});
  auto* manager = door->addComponent<DoorManager>();
  GameObject* p = player({0, 0, 0});
  GameObject* view = GameObject::create("View", p);
  // The view is a child of the player and moves with it. Its height of 1.6 matches the door's
  // centre, so a level ray meets the door.
  view->transform()->setLocalPosition({0, 1.6f, 0});
  auto* ray = view->addComponent<PlayerCollisions>();
  run(0.1);
  EXPECT_FALSE(manager->doorIsOpen) << "4.9 units away";
  p->transform()->setPosition({0, 0, 2.2f});
  run(0.05);
  EXPECT_TRUE(manager->doorIsOpen);
  EXPECT_EQ(ray->currentDoor, door);
}

TEST_F(IslandTest, AHintShowsForFourSecondsAndAReplacementEndsWhenTheFirstWould) {
  GameObject* line = hints();
  line->sendMessage("ShowHint", std::string("first"));
  EXPECT_EQ(hintShown(line), "first");
  run(2.0);
  line->sendMessage("ShowHint", std::string("second"));
  EXPECT_EQ(hintShown(line), "second");
  // 3.95 s after the first hint the second still shows, and by 4.05 s it is gone, though it had
  // been up for only about 2 s. The running timer is kept and only the text changes.
  run(1.95);
  EXPECT_EQ(hintShown(line), "second");
  run(0.1);
  EXPECT_EQ(hintShown(line), "") << "hidden 4 s after the first was shown";
  line->sendMessage("ShowHint", std::string("third"));
  // Once the line was hidden, a new hint gets a full 4 s of its own.
  run(3.95);
  EXPECT_EQ(hintShown(line), "third");
  run(0.1);
  EXPECT_EQ(hintShown(line), "");
}

TEST_F(IslandTest, PickupsCountForThePlayerOnlyAndTheMeterShowsTheChargeUpToItsLastPicture) {
  GameObject* p = player({0, 0, -10});
  auto* inventory = p->addComponent<Inventory>();
  GameObject* meter = GameObject::create("Meter");
  inventory->meter = meter->addComponent<render::MeshRenderer>();
  // Five different pictures, for charges 0 to 4. The fifth cell brings the charge to 5, one past
  // the last index, and the meter has to stay on the last picture.
  for (int i = 0; i <= 4; ++i) inventory->meterCharge.push_back(std::make_shared<render::Bitmap>(i + 1, 1));
  GameObject* other = GameObject::create("Crab");
  other->setTag("Untagged");
  // The crab has a body and a collider like the player, so the tag is what keeps it from taking
  // the cell it is moved onto.
  other->addComponent<physics3d::Rigidbody>()->setKinematic(true);
  other->addComponent<physics3d::SphereCollider>();
  for (float x : {0.0f, 3.0f, 6.0f, 9.0f, 12.0f}) makePowerCell({x, 1, 0});
  makeMatches({15, 1, 0});
  other->transform()->setPosition({0, 0.5f, 0});
  run(0.1);
  EXPECT_EQ(cellsInScene(), 5) << "a crab takes nothing";
  // The items are 3 units apart, so the player takes one at each stop. The stop at 15 is the
  // matches, which leave the charge alone.
  for (float x : {0.0f, 3.0f, 6.0f, 9.0f, 12.0f, 15.0f}) {
    p->transform()->setPosition({x, 0, 0});
    run(0.1);
  }
  EXPECT_EQ(cellsInScene(), 0);
  EXPECT_EQ(Inventory::charge, 5);
  EXPECT_TRUE(inventory->haveMatches);
  EXPECT_EQ(inventory->meter->material->texture, inventory->meterCharge.back()) << "no picture past the last";
}

TEST_F(IslandTest, InventoryCountsFromZeroOnEachVisit) {
  Inventory::charge = 3;
  GameObject* p = player({0, 0, 0});
  p->addComponent<Inventory>();
  // The reset happens when the component is added, before any step. A test that wants a charge
  // with an Inventory has to set it afterwards.
  EXPECT_EQ(Inventory::charge, 0);
}

TEST_F(IslandTest, TheCampfireHintsWithoutMatchesAndWithThemLightsOnceAndSendsGameOverOnce) {
  GameObject* line = hints();
  GameObject* winner = GameObject::create("Win");
  auto* ear = winner->addComponent<Ear>();
  GameObject* fire = GameObject::create("campfire");
  fire->transform()->setPosition({0, 0, 3});
  // A solid box, not a trigger: the fire notices the player when the character controller runs
  // into it. Its near face is at z 3 - 0.8 = 2.2.
  fire->addComponent<physics3d::BoxCollider>()->setSize({1.6f, 1, 1.6f});
  GameObject* p = player({0, 0, 0});
  auto* inventory = p->addComponent<Inventory>();
  inventory->textHints = line;
  inventory->winObj = winner;
  GameObject* matchGui = GameObject::create("MatchGUI");
  inventory->matchGUI = matchGui;
  auto* controller = p->getComponent<physics3d::CharacterController>();
  // Twenty moves of 0.1 would bring the player's centre to z 2.0, near enough for the capsule to
  // meet the face at 2.2. The hits are reported from within move(), so the hint can be read
  // without stepping the engine.
  for (int i = 0; i < 20; ++i) controller->move({0, -0.05f, 0.1f});
  EXPECT_EQ(hintShown(line), kCampfireHint);
  EXPECT_TRUE(ear->heard.empty());
  inventory->MatchPickup();
  // Two moves against the fire in a row: the first contact lights it and uses up the matches, and
  // later contact must not send the message again.
  controller->move({0, 0, 0.1f});
  controller->move({0, 0, 0.1f});
  EXPECT_TRUE(inventory->fireIsLit);
  EXPECT_FALSE(inventory->haveMatches);
  EXPECT_EQ(ear->heard, std::vector<std::string>{"GameOver"});
  run(0.05);
  EXPECT_EQ(GameObject::find("MatchGUI"), nullptr);
  // Hidden by hand so that a new hint from the lit fire would be noticed; the old one would
  // otherwise still be showing.
  line->getComponent<ui::Text>()->setEnabled(false);
  for (int i = 0; i < 5; ++i) controller->move({0, 0, 0.1f});
  EXPECT_EQ(ear->heard.size(), 1u) << "a lit fire ignores the player";
  EXPECT_EQ(hintShown(line), "");
}

TEST_F(IslandTest, WinningPlaysTheRescueAndFadesAfterEightSeconds) {
  GameObject* win = GameObject::create("Win");
  auto* game = win->addComponent<WinGame>();
  int rescues = 0, fades = 0;
  // Both factories are set before the message is sent, and they count their calls. The rescue has
  // to be made at once, without a step, and the fader only after the wait.
  game->winSequence = [&] {
    ++rescues;
    return GameObject::create("Rescue");
  };
  game->fader = [&] {
    ++fades;
    return GameObject::create("Fader");
  };
  win->sendMessage("GameOver");
  EXPECT_EQ(rescues, 1);
  run(7.95);
  EXPECT_EQ(fades, 0);
  run(0.1);
  EXPECT_EQ(fades, 1);
}

// ---- the coconut shy ----

class ShyTest : public IslandTest {
 protected:
  // Builds a stall at the origin with its prize on show and three targets. Nothing here has a
  // rigidbody, so contacts come only from hit() and each test decides their exact moment.
  ShyTest() {
    stall_ = GameObject::create("Stall");
    GameObject* prize = GameObject::create("powerCell", stall_);
    // The prize's place matters: the cell that is won appears one unit from it along x, at (0, 1,
    // 0).
    prize->transform()->setLocalPosition({1, 1, 0});
    auto* win = stall_->addComponent<CoconutWin>();
    win->cellPrefab = [] { return makePowerCell({}); };
    for (int i = 0; i < 3; ++i) {
      GameObject* root = GameObject::create("Target root", stall_);
      auto* anim = root->addComponent<ui::Animation>();
      anim->addClip("down", 0.3f);
      anim->addClip("up", 0.3f);
      // The target hangs two levels below the object with the clips. The test never hands it that
      // object, so the script has to find it through this hierarchy.
      GameObject* hinge = GameObject::create("Hinge", root);
      GameObject* target = GameObject::create("Target", hinge);
      target->addComponent<physics3d::BoxCollider>();
      targets_.push_back(target->addComponent<TargetCollision>());
    }
    // The coconut and the stone differ only in name, so the name is what makes a target count one
    // and ignore the other.
    coconut_ = GameObject::create("coconut");
    coconut_->addComponent<physics3d::SphereCollider>();
    stone_ = GameObject::create("stone");
    stone_->addComponent<physics3d::SphereCollider>();
  }
  // Calls the target's collision callback directly with both colliders filled in, without physics.
  // Without a second argument the coconut is the one that hits.
  void hit(int target, GameObject* by = nullptr) {
    physics3d::Collision c;
    c.collider = targets_[static_cast<std::size_t>(target)]->getComponent<physics3d::Collider>();
    c.other = (by ? by : coconut_)->getComponent<physics3d::Collider>();
    targets_[static_cast<std::size_t>(target)]->onCollisionEnter(c);
  }
  GameObject* stall_ = nullptr;
  GameObject* coconut_ = nullptr;
  GameObject* stone_ = nullptr;
  std::vector<TargetCollision*> targets_;
};

TEST_F(ShyTest, ATargetFallsForThreeSecondsAndIgnoresHitsWhileDown) {
  hit(0, stone_);
  EXPECT_FALSE(targets_[0]->beenHit) << "only coconuts count";
  hit(0);
  EXPECT_TRUE(targets_[0]->beenHit);
  EXPECT_TRUE(targets_[0]->targetRoot->isPlaying("down"));
  hit(0);
  // The count is of targets that are down now. A second hit on a fallen target leaves it at 1, and
  // it returns to 0 when the target rises.
  EXPECT_EQ(CoconutWin::targets, 1);
  run(2.95);
  EXPECT_TRUE(targets_[0]->beenHit);
  run(0.1);
  EXPECT_FALSE(targets_[0]->beenHit);
  EXPECT_EQ(CoconutWin::targets, 0);
}

TEST_F(ShyTest, ThreeDownAtOncePayOneCellOnceAVisit) {
  // All three are hit before any step, so they are down together. The short run after it lets the
  // stall notice and pay.
  for (int i = 0; i < 3; ++i) hit(i);
  run(0.05);
  // Stops the test if no cell was made, because the position below is read through the cell found.
  ASSERT_EQ(cellsInScene(), 1);
  EXPECT_TRUE(CoconutWin::haveWon);
  EXPECT_EQ(stall_->findChild("powerCell"), nullptr) << "the prize on show is gone";
  const Vector3 at = GameObject::findObjectOfType<PowerCell>()->transform()->position();
  EXPECT_NEAR(at.x, 0.0f, 1e-4f) << "moved one unit along the prize's x";
  EXPECT_NEAR(at.y, 1.0f, 1e-4f);
  // Up again, and all three down again: the stall has paid.
  run(3.1);
  for (int i = 0; i < 3; ++i) hit(i);
  run(0.05);
  EXPECT_EQ(cellsInScene(), 1);
  // A new visit of the island starts a fresh stall.
  run(3.1);
  CoconutWin::resetForVisit();
  // The first win removed the prize on show, so the new visit needs another for the stall to place
  // its cell by. The first cell was never picked up, which makes the total 2.
  GameObject* prize = GameObject::create("powerCell", stall_);
  (void)prize;
  for (int i = 0; i < 3; ++i) hit(i);
  run(0.05);
  EXPECT_EQ(cellsInScene(), 2);
}

TEST_F(ShyTest, TwoDownAndTheFirstUpBeforeTheThirdFallsPaysNothing) {
  hit(0);
  run(1.0);
  hit(1);
  // The first target fell at 0 s and rises at 3 s; the third is hit at 3.1 s. By then only the
  // second is still down, so the count goes to 2 and never reaches 3.
  run(2.1);  // the first is up again
  hit(2);
  run(0.05);
  EXPECT_EQ(cellsInScene(), 0);
  EXPECT_FALSE(CoconutWin::haveWon);
}

TEST_F(IslandTest, CoconutsFlyOnlyFromTheZoneAtThirtyAUnitsASecondAndMissTheThrower) {
  GameObject* line = hints();
  GameObject* zone = GameObject::create("Throw zone");
  zone->transform()->setPosition({0, 1.5f, 0});
  auto* box = zone->addComponent<physics3d::BoxCollider>();
  box->setSize({4, 3, 4});
  box->setTrigger(true);
  zone->addComponent<ThrowTrigger>()->textHints = line;
  GameObject* p = player({0, 0, -10});
  GameObject* view = GameObject::create("View", p);
  view->transform()->setLocalPosition({0, 1.6f, 0});
  view->addComponent<CoconutThrower>()->coconutPrefab = makeCoconut;
  input::Input& in = input::Input::instance();
  // A whole click, with the press and the release 0.05 s apart so that the scripts see both. It
  // takes 0.1 s of game time, which counts towards a coconut's 3 s.
  auto fire = [&] {
    in.pointerDown({480, 270});
    run(0.05);
    in.pointerUp({480, 270});
    run(0.05);
  };
  auto coconuts = [] {
    int n = 0;
    // Looks only at root objects named coconut, which is how a thrown one appears in the scene.
    for (GameObject* r : GameObject::roots()) n += r->name() == "coconut" ? 1 : 0;
    return n;
  };
  fire();
  EXPECT_EQ(coconuts(), 0) << "outside the zone";
  p->transform()->setPosition({0, 0, 0});
  run(0.1);
  EXPECT_TRUE(CoconutThrower::canThrow);
  EXPECT_EQ(hintShown(line), kShyHint);
  fire();
  // Ends the test if there is not exactly one, since the search below would otherwise leave a null
  // pointer to read from.
  ASSERT_EQ(coconuts(), 1);
  GameObject* nut = nullptr;
  for (GameObject* r : GameObject::roots())
    if (r->name() == "coconut") nut = r;
  // The view looks along +z, so the throw's speed is read there. Gravity changes only y and does
  // not disturb it.
  EXPECT_NEAR(nut->getComponent<physics3d::Rigidbody>()->velocity().z, 30.0f, 1.0f);
  // The coconut starts at the thrower's own view, so without the ignored pair it could strike the
  // player's capsule on the way out.
  EXPECT_TRUE(world_.isIgnored(p->getComponent<physics3d::Collider>(), nut->getComponent<physics3d::Collider>()));
  p->transform()->setPosition({0, 0, 10});
  run(0.1);
  EXPECT_FALSE(CoconutThrower::canThrow) << "leaving the zone stops throwing at once";
  fire();
  // Still one: the second click threw nothing, and the first coconut is only about 0.2 s old and
  // not yet cleared.
  EXPECT_EQ(coconuts(), 1);
  run(3.0);
  EXPECT_EQ(coconuts(), 0) << "cleared away 3 s after the throw";
}

}  // namespace
}  // namespace tessalo::arcade::island

// ---- the title menu ----

namespace tessalo::arcade::island {
namespace {

class MenuTest : public IslandTest {
 protected:
  // A fixed screen size makes the menu's place computable. The step after loadScene lets the menu
  // scene come up before a test adds its own objects to it.
  MenuTest() {
    engine::Screen::setSize(960, 540);
    engine_.registry().addScene("Menu", [] { GameObject::create("Title"); });
    engine_.registry().addScene("Island", [] { GameObject::create("Beach"); });
    engine::SceneManager::loadScene("Menu");
    engine_.step(1.0 / 60.0);
  }
  std::string scene() { return engine::SceneManager::activeScene().name; }
};

// The pages and their buttons are played through by the end-to-end run (tests/e2e/scripts/island_play.txt).
TEST_F(MenuTest, TheMenuIsCentredAsGivenAndPlayLoadsTheIslandAfterTheClickSound) {
  GameObject* o = GameObject::create("Menu");
  o->addComponent<audio::AudioSource>();
  auto* gui = o->addComponent<MainMenuGUI>();
  // The centre is given as a share of the screen and the size in pixels: 0.5 x 960 = 480, less
  // half the width, is the left edge. It is worked out when the component is added, with no step
  // needed.
  EXPECT_EQ(gui->menuAreaNormalized.x, 0.5f * 960 - gui->menuArea.width / 2);
  EXPECT_EQ(gui->menuAreaNormalized.y, gui->menuArea.y * 540 - gui->menuArea.height / 2);
  EXPECT_EQ(gui->menuAreaNormalized.width, gui->menuArea.width);
  // ButtonAction only returns the routine; startRoutine sets it going. The scene is still the menu
  // at 0.3 s and has changed by 0.4 s.
  gui->startRoutine(gui->ButtonAction("Island"));
  run(0.3);
  EXPECT_EQ(scene(), "Menu");
  run(0.1);
  EXPECT_EQ(scene(), "Island");
}

TEST_F(MenuTest, QuitAndTheThreeDItemsActAfterTheClickSound) {
  core::LogCapture log;
  GameObject* o = GameObject::create("Menu");
  auto* gui = o->addComponent<MainMenuGUI>();
  // This name asks the application to end instead of loading a scene. The request also waits: not
  // yet there at 0.2 s, there by 0.4 s.
  gui->startRoutine(gui->ButtonAction("quit"));
  run(0.2);
  EXPECT_FALSE(engine::Application::quitRequested());
  run(0.2);
  EXPECT_TRUE(engine::Application::quitRequested());
  bool said = false;
  for (const auto& r : log.records()) said = said || r.message == "Have Quit";
  EXPECT_TRUE(said);

  auto* item = GameObject::create("Sign")->addComponent<MainMenuBtns>();
  item->levelToLoad = "Island";
  // The release is called directly in place of a real click. The sign starts a wait of its own,
  // and the scene can still change because the quit above was only a request.
  item->onPointerUp();
  run(0.3);
  EXPECT_EQ(scene(), "Menu");
  run(0.1);
  EXPECT_EQ(scene(), "Island");
}

}  // namespace
}  // namespace tessalo::arcade::island
