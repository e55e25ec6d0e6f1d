// The boss, its bottles, the boulders, the moving platforms and the ending on real Box2D.
#include <cmath>
#include <string>
#include <vector>

#include "arcade/side_scroller/boss.hpp"
#include "arcade/side_scroller/boulders.hpp"
#include "arcade/side_scroller/congratulate.hpp"
#include "arcade/side_scroller/enemy.hpp"
#include "arcade/side_scroller/facing.hpp"
#include "arcade/side_scroller/moving_platforms.hpp"
#include "arcade/side_scroller/player.hpp"
#include "platform/core/quaternion.hpp"
#include "platform/physics2d/box_collider2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "side_scroller_fixture.hpp"

namespace tessalo::arcade::side_scroller {
namespace {

using core::Vector2;
using core::Vector3;
using engine::GameObject;

// The tests build small scenes from bare objects, kit pieces and templates, or open a whole level,
// and then advance the game with frames(), at 60 frames to the second. Most expectations are
// therefore distances or times worked out from a frame count. Tests that loop over a table destroy
// their objects and run a frame between cases, because objects are looked up by tag or type across
// the whole scene. Where an object is expected to disappear, the test holds an engine::Handle and
// asks alive() instead of keeping a raw pointer.
class BossTest : public testing::SideScrollerTest {
 protected:
  // A boss standing at x 0 with its hand, and a stand-in player held still at (px, py).
  Boss* boss(float px, float py) {
    engine::CreationBatch batch;
    GameObject* target = GameObject::create("Player");
    target->setTag("Player");
    target->transform()->setPosition({px, py, 0});
    GameObject* b = GameObject::create("Boss");
    b->setTag("Boss");
    b->transform()->setPosition({0, 1.5f, 0});
    auto* body = b->addComponent<physics2d::Rigidbody2D>();
    // There is no floor under this boss, and the aiming cases count on its height staying at 1.5.
    body->setGravityScale(0);
    b->addComponent<physics2d::BoxCollider2D>()->setSize({2, 3});
    GameObject* hand = GameObject::create("Hand", b);
    // The hand is off the boss's centre, so the aiming cases can tell an aim taken from the boss
    // from one taken from the hand.
    hand->transform()->setLocalPosition({-1.6f, 0.6f, 0});
    auto* brain = b->addComponent<Boss>();
    brain->JalluPullo = "Prefabs/JalluPullo";
    brain->JalluSpawnPoint = hand;
    return brain;
  }
  std::vector<GameObject*> bottles() { return GameObject::findGameObjectsWithTag("JalluPullo"); }
  float bossX(const Boss* b) const { return b->transform()->position().x; }
};

TEST_F(BossTest, TheFirstBottleComesAtTwoSecondsAndTheNextEveryFive) {
  boss(-30.0f, 0.0f);  // far away: the boss stands still while it throws
  struct Mark {
    double at;
    std::size_t thrown;
  };
  // Each pair of marks lies 0.05 s, or three frames, either side of a throw at 2, 7 and 12
  // seconds.
  const Mark marks[] = {{1.95, 0}, {2.05, 1}, {6.95, 1}, {7.05, 2}, {11.95, 2}, {12.05, 3}};
  double now = 0;
  for (const Mark& m : marks) {
    // Stops at the first frame at or past the mark, so a check comes at most about one frame late,
    // well inside that margin.
    while (now < m.at) {
      frames(1);
      now += 1.0 / 60.0;
    }
    EXPECT_EQ(bottles().size(), m.thrown) << "at " << m.at << " s";
  }
  EXPECT_FLOAT_EQ(bossX(GameObject::findObjectOfType<Boss>()), 0.0f);
}

TEST_F(BossTest, BottlesAreAimedAtAPlayerFromYFiveAndThrownFlatBelowIt) {
  struct Case {
    const char* what;
    Vector2 player;
    Vector2 velocity;
  };
  // Aimed throws use the player's place minus the boss's as the velocity: (3, 7) minus (0, 1.5)
  // gives (3, 5.5). Flat throws take only the side from the player, with 15 across and 5 up.
  // Height 5 itself still counts as aimed.
  const Case cases[] = {
      {"at y 5, aimed: the offset from the boss", {-4, 5}, {-4, 3.5f}},
      {"high on the right, aimed", {3, 7}, {3, 5.5f}},
      {"at 4.99 on the left, flat", {-4, 4.99f}, {-15, 5}},
      {"low on the right, flat", {6, 1}, {15, 5}},
      {"at the boss's x, flat toward +x", {0, 1}, {15, 5}},
  };
  for (const Case& c : cases) {
    Boss* b = boss(c.player.x, c.player.y);
    frames(1);
    // Called directly, long before the two-second timer, so exactly one bottle exists. Its
    // velocity is read before another frame can let gravity change it.
    b->ThrowJallu();
    const auto made = bottles();
    ASSERT_EQ(made.size(), 1u) << c.what;
    const Vector2 v = made[0]->getComponent<physics2d::Rigidbody2D>()->velocity();
    // The boss may have stepped 0.1 before the throw; the aim uses its place then.
    EXPECT_NEAR(v.x, c.velocity.x, 0.15f) << c.what;
    EXPECT_NEAR(v.y, c.velocity.y, 1e-4f) << c.what;
    // Bottles are roots as well and must go, since the next case expects to find just one.
    for (GameObject* o : GameObject::roots()) GameObject::destroy(o);
    frames(1);
  }
}

TEST_F(BossTest, TheBossFacesThePlayerAndBacksAwayWithinTenUnits) {
  struct Case {
    float player;
    bool flipped;
    float step;  // world x per frame
  };
  // A player at 8 is still within ten units at the end: after 11 steps of 0.1 the boss is 9.1
  // away. One placed closer to the limit would leave the range during the measurement.
  const Case cases[] = {{5, true, -0.1f}, {-5, false, 0.1f}, {8.0f, true, -0.1f}, {12, true, 0}, {-12, false, 0}};
  for (const Case& c : cases) {
    // The player stands at the boss's own height, so the distance between them is purely
    // horizontal.
    Boss* b = boss(c.player, 1.5f);
    frames(1);
    const float before = bossX(b);
    frames(10);
    EXPECT_EQ(b->isFlipped, c.flipped) << c.player;
    // facesRight reads the transform and not the picture, so a boss turned to a player on its
    // right gives false.
    EXPECT_EQ(facesRight(*b->transform()), !c.flipped) << c.player;  // the picture faces left unflipped
    EXPECT_NEAR(bossX(b) - before, 10 * c.step, 0.02f) << c.player;
    for (GameObject* o : GameObject::roots()) GameObject::destroy(o);
    frames(1);
  }
}

TEST_F(BossTest, TenBoulderHitsEndTheFightInTheCongratulations) {
  open("BossScene");
  auto* b = GameObject::findObjectOfType<Boss>();
  auto* p = GameObject::findObjectOfType<GPlayer>();
  ASSERT_NE(b, nullptr);
  // The player waits high and far, out of the bottles' way.
  p->rb2d->setGravityScale(0);
  p->rb2d->setPosition({-14.0f, 12.0f});
  // The boss is destroyed during the last round, where a raw pointer would be left dangling.
  engine::Handle<Boss> held = b;
  const Vector3 top = b->transform()->position();
  for (int hit = 1; hit <= 10; ++hit) {
    GameObject* boulder = engine::Templates::instantiate("Prefabs/PlayerBoulder");
    boulder->transform()->setPosition({top.x, top.y + 1.9f, 0});  // just over its head, under the ledge
    // The boss counts the hit in its contact step and goes at its next frame once no life is left.
    for (int i = 0; i < 60 && held.alive() && held->life > 10.0f - static_cast<float>(hit); ++i) frames(1);
    // After the tenth hit the boss may already be gone, so only the first nine rounds look at it.
    if (hit < 10) {
      ASSERT_TRUE(held.alive());
      EXPECT_FLOAT_EQ(held->life, 10.0f - static_cast<float>(hit));
      frames(1);
      EXPECT_TRUE(GameObject::findGameObjectsWithTag("PlayerBoulder").empty()) << "a hit boulder is gone";
      EXPECT_EQ(scene(), "BossScene");
    }
  }
  frames(1);
  EXPECT_EQ(scene(), "CongratulationsScene");
}

TEST_F(BossTest, BottlesSpinAndBreakOnTheFloorAndBouldersRollToTheFallCollider) {
  arena();
  GameObject* bottle = engine::Templates::instantiate("Prefabs/JalluPullo");
  bottle->transform()->setPosition({0, 4, 0});
  auto* rb = bottle->getComponent<physics2d::Rigidbody2D>();
  // Clears any spin from the physics, so the angle measured is the bottle's own turn of five
  // degrees a frame.
  rb->setAngularVelocity(0);
  frames(1);
  const float a0 = bottle->transform()->eulerAngles().z;
  frames(1);
  // Wraps the difference into -180 to 180: from 358 to 3 degrees is -355 by subtraction, but 5
  // after the wrap.
  const float turned = std::remainder(bottle->transform()->eulerAngles().z - a0, 360.0f);
  EXPECT_NEAR(turned, 5.0f, 0.5f);
  engine::Handle<GameObject> held = bottle;
  frames(120);
  EXPECT_FALSE(held.alive()) << "broken on the floor";

  {
    engine::CreationBatch batch;
    kit::fallCollider(-30.0f, -20.0f, 0.5f);
  }
  GameObject* rolling = engine::Templates::instantiate("Prefabs/Boulder");
  rolling->transform()->setPosition({-10, 0.7f, 0});
  engine::Handle<GameObject> boulder = rolling;
  frames(30);
  EXPECT_LT(rolling->transform()->position().x, -10.05f);  // pushed toward -x every frame
  frames(600);
  EXPECT_FALSE(boulder.alive()) << "gone at the fall collider";
}

TEST_F(BossTest, TheSpawnerDropsABoulderAtTheFixedPointOnItsTimer) {
  GameObject* s = GameObject::create("Spawner");
  // Far from the drop point, to show that boulders do not appear at the spawner's own position.
  s->transform()->setPosition({-5, -5, 0});
  auto* spawner = s->addComponent<BoulderSpawner>();
  spawner->Boulder = "Prefabs/Boulder";
  spawner->spawnTimer = 1.0f;
  spawner->timer = 1.0f;
  // One second is 60 frames, so 59 is just too early. The three frames after that leave room for
  // rounding in the summed frame times.
  frames(59);
  EXPECT_TRUE(GameObject::findGameObjectsWithTag("Boulder").empty());
  frames(3);
  const auto made = GameObject::findGameObjectsWithTag("Boulder");
  ASSERT_EQ(made.size(), 1u);
  EXPECT_NEAR(made[0]->transform()->position().x, 21.0f, 0.01f);
  // The looser tolerance allows for the short fall since the boulder appeared.
  EXPECT_NEAR(made[0]->transform()->position().y, 17.5f, 0.05f);
  EXPECT_FLOAT_EQ(spawner->x, 21.0f);
  EXPECT_FLOAT_EQ(spawner->y, 17.5f);
  // After 62 frames the angle is still a single frame's time, about 0.0167 degrees; a turn added
  // up on each frame would be near one degree.
  EXPECT_NEAR(s->transform()->eulerAngles().z, 1.0f / 60.0f, 1e-3f);  // turned by the frame time in degrees
}

TEST_F(BossTest, PlatformsShuttleEightEitherSideFromTheirStart) {
  struct Case {
    const char* what;
    int kind;      // 0 horizontal, 1 vertical, 2 wall
    float turn;    // degrees about z
    int axis;      // 0 x, 1 y: the world axis it moves along
    float first;   // the sign of its first move
    bool turns;
  };
  const Case cases[] = {
      {"MovingHorizontal goes toward -x first", 0, 0, 0, -1, true},
      {"MovingVertical goes down first", 1, 0, 1, -1, true},
      {"WallMovingHorizontal turned a quarter goes toward +x first", 2, 90, 0, 1, true},
      {"WallMovingHorizontal unturned slides along y and never turns", 2, 0, 1, -1, false},
  };
  for (const Case& c : cases) {
    GameObject* o = GameObject::create("Platform");
    // The wall platform moves along its own y axis: a quarter turn makes own -y point toward world
    // +x, while unturned it points down.
    o->transform()->setRotation(core::Quaternion::euler({0, 0, c.turn}));
    if (c.kind == 0) o->addComponent<MovingHorizontal>();
    if (c.kind == 1) o->addComponent<MovingVertical>();
    if (c.kind == 2) o->addComponent<WallMovingHorizontal>();
    auto along = [&] { return c.axis == 0 ? o->transform()->position().x : o->transform()->position().y; };
    float lowest = 0, highest = 0;
    // Five seconds at 9 units a second is 45 units. Going to one end and then the other takes 8 +
    // 16 = 24, so both are reached, while a platform that never turns ends beyond -40.
    for (int i = 0; i < 300; ++i) {
      frames(1);
      lowest = std::min(lowest, along());
      highest = std::max(highest, along());
      if (i == 10) {
        // Eleven frames in, the platform has gone about 1.65 units, enough to show its first
        // direction and far from its first turn.
        EXPECT_GT(along() * c.first, 0.5f) << c.what;
      }
    }
    if (c.turns) {
      // Each end is passed by at most one step (9 units a second).
      EXPECT_NEAR(lowest, -8.0f, 0.35f) << c.what;
      EXPECT_NEAR(highest, 8.0f, 0.35f) << c.what;
    } else {
      EXPECT_LT(lowest, -40.0f) << c.what;
    }
    GameObject::destroy(o);
    frames(1);
  }
}

TEST_F(BossTest, AMovingHorizontalPlatformCarriesWhatLiesOnItButNotThePlayer) {
  {
    engine::CreationBatch batch;
    kit::camera(kit::kDaySky, false);
    kit::movingHorizontal(0.0f, 0.0f, 6.0f, 3.0f, 20.0f);
    // A flipped enemy on it: it is carried the platform's way, not its own.
    GameObject* crate = GameObject::create("Crate");
    crate->transform()->setPosition({-1.5f, 0.7f, 0});
    crate->transform()->setLocalScale({-1, 1, 1});
    auto* body = crate->addComponent<physics2d::Rigidbody2D>();
    // Keeps the crate from tipping, so its x changes only by being carried.
    body->setFreezeRotation(true);
    crate->addComponent<physics2d::BoxCollider2D>()->setSize({1, 1});
    // Zero friction means the plank cannot drag the crate along by contact; any shared motion
    // comes from the platform's own carrying.
    crate->getComponent<physics2d::BoxCollider2D>()->setMaterial({0, 0});
    kit::hud("Test", "");
    kit::player(1.5f, 0.8f, false);
  }
  GameObject* crate = GameObject::find("Crate");
  GameObject* player = GameObject::find("Player");
  GameObject* plank = GameObject::find("MovingHorizontal");
  // Lets the crate and the player settle before the starting positions are taken.
  frames(20);
  const float plank0 = plank->transform()->position().x;
  const float crate0 = crate->transform()->position().x;
  const float player0 = player->transform()->position().x;
  // One second, in which the plank should go about 3 units.
  frames(60);
  const float moved = plank->transform()->position().x - plank0;
  EXPECT_LT(moved, -2.5f);  // 3 a second toward -x
  EXPECT_NEAR(crate->transform()->position().x - crate0, moved, 0.15f);
  // The plank slides away under the player, who keeps its place in the world.
  EXPECT_NEAR(player->transform()->position().x - player0, 0.0f, 0.1f);
}

TEST_F(BossTest, TheStompRuleKillsOnlyFromMoreThanOneUnitAbove) {
  struct Case {
    float above;
    bool killed;
  };
  GameObject* e = GameObject::create("Enemy");
  auto* enemy = e->addComponent<Enemy>();
  GameObject* g = GameObject::create("G");
  // The enemy is at the origin, so the height is the whole difference. The limit is strict, as 1.0
  // spares it and 1.001 kills, and signed, as two units below does not count.
  for (const Case& c : {Case{1.0f, false}, Case{1.001f, true}, Case{0.5f, false}, Case{3.0f, true}, Case{-2.0f, false}}) {
    g->transform()->setPosition({0, c.above, 0});
    EXPECT_EQ(enemy->IsKilled(*g), c.killed) << c.above;
  }
  // TurnAround takes 0 and 1 and flips on each call; other values do nothing.
  const float sx = e->transform()->localScale().x;
  enemy->TurnAround(0);
  EXPECT_EQ(e->transform()->localScale().x, -sx);
  enemy->TurnAround(1);
  EXPECT_EQ(e->transform()->localScale().x, sx);
  enemy->TurnAround(2);
  EXPECT_EQ(e->transform()->localScale().x, sx);
}

TEST_F(BossTest, AnEnemyPatrolsBetweenItsTriggersAndFallsToAStompNotToASideTouch) {
  arena();
  {
    engine::CreationBatch batch;
    kit::enemy(0.0f, 0.0f, -3.0f, 3.0f, 2.0f);
  }
  GameObject* e = GameObject::find("Enemy");
  float lowest = 0, highest = 0;
  // Ten seconds, long enough to touch both triggers.
  for (int i = 0; i < 600; ++i) {
    frames(1);
    lowest = std::min(lowest, e->transform()->position().x);
    highest = std::max(highest, e->transform()->position().x);
  }
  // The margin is wide because the enemy turns on touching a trigger, not at an exact x.
  EXPECT_NEAR(highest, 3.0f, 0.8f);
  EXPECT_NEAR(lowest, -3.0f, 0.8f);

  // Walked into from the side: it stays. Landed on from above: it goes.
  engine::Handle<GameObject> held = e;
  const float at = e->transform()->position().x;
  GPlayer* p = nullptr;
  {
    engine::CreationBatch batch;
    kit::hud("Test", "");
    // Placed to the left of wherever the patrol has stopped, so holding the right arrow runs it
    // into the enemy's side.
    p = kit::player(at - 1.5f, 0.6f, false);
  }
  p->getComponent<physics2d::Rigidbody2D>()->setVelocity({0, 0});
  // Stops the patrol, so the enemy neither walks into the player nor leaves the spot it will be
  // landed on.
  e->getComponent<Enemy>()->speed = 0;
  input::Input::instance().keyDown(input::KeyCode::RightArrow);
  frames(30);
  input::Input::instance().keyUp(input::KeyCode::RightArrow);
  frames(30);  // the run eases to a stop
  EXPECT_TRUE(held.alive());
  // Straight above the enemy and high enough that the landing meets the more-than-one-unit rule.
  p->rb2d->setPosition({e->transform()->position().x, 3.5f});
  frames(60);
  EXPECT_FALSE(held.alive());
}

TEST_F(BossTest, TheEndingsButtonsSitWhereTheyShouldAndLeadOn) {
  // The odd width shows the whole-number halving: 1921 / 2 gives 960, and less half the button's
  // 200 that is 860, where a fraction would give 860.5.
  const core::Rect menu = Congratulate::mainMenuRect(1921, 1080);
  EXPECT_FLOAT_EQ(menu.x, 860.0f);  // W / 2 in whole pixels
  EXPECT_FLOAT_EQ(menu.y, 594.0f);
  EXPECT_FLOAT_EQ(menu.width, 200.0f);
  EXPECT_FLOAT_EQ(menu.height, 108.0f);
  const core::Rect exit = Congratulate::exitGameRect(1920, 1080);
  EXPECT_FLOAT_EQ(exit.y, 756.0f);

  open("CongratulationsScene");
  const core::Rect at = Congratulate::mainMenuRect(kReferenceWidth, kReferenceHeight);
  input::Input& in = input::Input::instance();
  // The rectangle's y counts down from the top and the pointer's up from the bottom, hence the
  // subtraction. On a screen 1080 high, a centre at 648 is pressed at 432.
  in.pointerDown({at.center().x, static_cast<float>(kReferenceHeight) - at.center().y});
  frames(1);
  in.pointerUp({at.center().x, static_cast<float>(kReferenceHeight) - at.center().y});
  // The press and the release fall in separate frames; the extra frame here lets the scene change
  // take effect.
  frames(2);
  EXPECT_EQ(scene(), "MainMenu");

  open("CongratulationsScene");
  const core::Rect out = Congratulate::exitGameRect(kReferenceWidth, kReferenceHeight);
  in.pointerDown({out.center().x, static_cast<float>(kReferenceHeight) - out.center().y});
  frames(1);
  in.pointerUp({out.center().x, static_cast<float>(kReferenceHeight) - out.center().y});
  frames(1);
  // Quitting is only a request that can be read back, so the test process keeps running.
  EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace
}  // namespace tessalo::arcade::side_scroller
