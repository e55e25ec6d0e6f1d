// The survival shooter's rules on its real yard, stepped by hand at 100 frames a second.
#include <gtest/gtest.h>

#include <cmath>

#include "arcade/survival_shooter/shooter_play.hpp"
#include "arcade/survival_shooter/shooter_scenes.hpp"
#include "platform/core/log.hpp"
#include "platform/core/quaternion.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/particles3d.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"

namespace tessalo::arcade::survival_shooter {
namespace {

using core::Vector3;
using engine::GameObject;

// Tests the shooter's rules on the yard that buildYard makes, with a real engine and physics world
// stepped by hand. The fixture finds the player by its tag and keeps plain pointers to its health
// and gun. Tests fire either through the pointer, which goes through the gun's timer, or by
// calling Shoot directly for an immediate shot. Time moves only through frames, 0.01 s a step, so
// frame counts read as hundredths of a second. Input and time scale are shared by the whole
// process, so they are reset both before and after each test.
class ShooterYard : public ::testing::Test {
 protected:
  ShooterYard() {
    input::Input::instance().reset();
    engine::Time::setTimeScale(1.0f);
    // The test engine has no window loop to pump input, so this hook updates it once a step, in
    // the Input stage.
    engine_.addStageHook(engine::Stage::Input, [](float) { input::Input::instance().update(); });
    registerShooterScenes(engine_.registry());
    buildYard(false);
    player_ = GameObject::findWithTag("Player");
    health_ = player_->getComponent<PlayerHealth>();
    gun_ = player_->getComponentInChildren<PlayerShooting>();
    // Aimed by hand: the pointer's turn is off.
    player_->getComponent<PlayerMovement>()->setEnabled(false);
  }
  ~ShooterYard() override {
    input::Input::instance().reset();
    engine::Time::setTimeScale(1.0f);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_.step(0.01);
  }
  void face(Vector3 direction) { player_->transform()->setRotation(core::Quaternion::lookRotation(direction)); }
  void fire(bool down) {
    if (down) input::Input::instance().pointerDown({1, 1});
    else input::Input::instance().pointerUp({1, 1});
  }
  // Spawns, steps one frame, then picks the new enemy out by its place: within 0.01 of the
  // requested x and z, with height ignored. Null means that no tagged enemy stands there, so
  // callers assert on the result before using it.
  EnemyHealth* enemyAt(float x, float z, const char* kind = "Crawler") {
    spawnEnemyAt(kind, x, z);
    frames(1);
    for (GameObject* o : GameObject::findGameObjectsWithTag("Enemy")) {
      if (std::fabs(o->transform()->position().x - x) < 0.01f && std::fabs(o->transform()->position().z - z) < 0.01f) {
        return o->getComponent<EnemyHealth>();
      }
    }
    return nullptr;
  }
  void holdStill(EnemyHealth* e) { e->getComponent<navigation::NavAgent>()->isStopped = true; }

  // Must stay above world_, which is built from it and has to be destroyed before it.
  engine::Engine engine_;
  physics3d::World world_{engine_};
  GameObject* player_ = nullptr;
  PlayerHealth* health_ = nullptr;
  PlayerShooting* gun_ = nullptr;
};

TEST_F(ShooterYard, HoldingFireShootsEveryFifteenHundredthsAndTheEffectsShowForThreeThousandths) {
  face({-1, 0, 0});
  fire(true);
  frames(1);
  int shotsSeen = 0;
  int lineFrames = 0;
  // With the frame above this makes 100 frames, or 1 s. Six intervals of 0.15 s end at 0.90 and a
  // seventh would need 1.05. Even if rounding cost each shot one extra frame, six would take 96.
  for (int i = 0; i < 99; ++i) {
    const int before = gun_->shotsFired;
    frames(1);
    if (gun_->shotsFired != before) ++shotsSeen;
    if (gun_->gunLine->enabled()) ++lineFrames;
  }
  EXPECT_EQ(gun_->shotsFired, 6) << "1 s of holding: shots at 0.15, 0.30 ... 0.90";
  EXPECT_EQ(shotsSeen, 6);
  // At 0.01 s a frame, 0.03 s is 3 frames. The bounds allow 2 to 4 a shot, so 12 to 24 in all, to
  // absorb rounding.
  EXPECT_LE(lineFrames, 6 * 4) << "the line shows about 0.03 s a shot";
  EXPECT_GE(lineFrames, 6 * 2);
  fire(false);
  // Half a second is more than three firing intervals, so a trigger still held would show up in
  // the count.
  frames(50);
  EXPECT_EQ(gun_->shotsFired, 6) << "released: no more shots";
  EXPECT_FALSE(gun_->gunLine->enabled());
  EXPECT_FALSE(gun_->gunLight->enabled());
}

TEST_F(ShooterYard, NoShotWhileTheGameIsPaused) {
  fire(true);
  engine::Time::setTimeScale(0.0f);
  frames(100);
  EXPECT_EQ(gun_->shotsFired, 0);
  engine::Time::setTimeScale(1.0f);
  // 0.2 s of running time holds one 0.15 s interval but not two, so exactly one shot is due after
  // the pause.
  frames(20);
  EXPECT_EQ(gun_->shotsFired, 1);
}

TEST_F(ShooterYard, AMissDrawsTheFullRangeAndAWallStopsTheLineAndHurtsNobody) {
  // Up and over the walls: nothing to hit.
  player_->transform()->setRotation(core::Quaternion::lookRotation(Vector3{0, 1, 0.2f}.normalized()));
  gun_->Shoot();
  const Vector3 from = gun_->gunLine->position(0);
  // Point 0 is the muzzle end of the line and point 1 its far end; a miss puts the far end at the
  // gun's full range of 100.
  EXPECT_NEAR(Vector3::distance(from, gun_->gunLine->position(1)), 100.0f, 1e-3f);
  // East: the pillar at x = 10 stands 9.4 off.
  player_->transform()->setRotation(core::Quaternion::identity());
  player_->transform()->setPosition({9.7f, 0, -4});
  face({0, 0, 1});
  // Gives the moved and turned player one step before the shot is cast from its new place.
  frames(1);
  gun_->Shoot();
  // The player stands at z = -4 and the line stops at -1.6, only 2.4 units ahead instead of 100.
  EXPECT_NEAR(gun_->gunLine->position(1).z, -1.6f, 0.05f) << "ends on the pillar's face";
  EXPECT_NE(gun_->shootHit.collider, nullptr);
}

TEST_F(ShooterYard, FiveShotsKillTheClipEventsSinkAndRemoveAndTheScoreCountsTheKill) {
  EnemyHealth* e = enemyAt(0, 6);
  ASSERT_NE(e, nullptr);
  // A walking enemy would leave the line of fire and change the distances checked below.
  holdStill(e);
  face({0, 0, 1});
  frames(1);
  for (int i = 0; i < 4; ++i) gun_->Shoot();
  EXPECT_EQ(e->currentHealth, 20);
  EXPECT_FALSE(e->isDead);
  EXPECT_TRUE(e->hitParticles->isPlaying());
  gun_->Shoot();
  EXPECT_TRUE(e->isDead);
  EXPECT_EQ(ScoreManager::score, 10);
  gun_->Shoot();
  EXPECT_EQ(e->currentHealth, 0) << "a dead enemy takes no more";
  // The enemy stood at z = 6, so a line reaching past 14 has gone through the place of its body.
  EXPECT_GT(gun_->gunLine->position(1).z, 14.0f) << "its body no longer stops shots: the wall does";
  auto* anim = e->getComponent<ui::Animator>();
  frames(2);
  EXPECT_EQ(anim->currentState(), "Death");
  // With the 2 frames above this is 0.97 s after the death, just short of the event at 1 s; the 6
  // frames below carry it to 1.03 s.
  frames(95);
  EXPECT_FALSE(e->isSinking) << "the clip's event comes 1 s into the fall";
  frames(6);
  EXPECT_TRUE(e->isSinking);
  const float y = e->transform()->position().y;
  frames(100);
  EXPECT_NEAR(e->transform()->position().y, y - 2.5f, 0.05f) << "2.5 units a second";
  // Sinking began by 1.03 s after the death and 2 s more have now been stepped, so the removal is
  // due.
  frames(100);
  EXPECT_TRUE(GameObject::findGameObjectsWithTag("Enemy").empty()) << "removed 2 s after it began to sink";
}

TEST_F(ShooterYard, AnEnemyChasesAroundTheCratesAndBitesTenEveryHalfSecond) {
  player_->transform()->setPosition({-6, 0, 1.5f});  // just south of the crate at (-6, 4)
  EnemyHealth* e = enemyAt(-6, 7);                     // just north of it
  ASSERT_NE(e, nullptr);
  auto* attack = e->getComponent<EnemyAttack>();
  int frame = 0;
  // The limit of 1000 frames, 10 s, ends the loop if the enemy never arrives; the assertion below
  // then reports it.
  while (!attack->playerInRange && frame < 1000) {
    frames(1);
    ++frame;
  }
  ASSERT_TRUE(attack->playerInRange) << "it reached the player";
  EXPECT_GT(frame, 100) << "around the crate, not through it";
  frames(1);
  EXPECT_EQ(health_->currentHealth, 90) << "after a long walk the first bite comes at once";
  EXPECT_FLOAT_EQ(health_->healthSlider->value(), 90.0f);
  EXPECT_EQ(health_->damageImage->color().a, 0.1f) << "the red flash";
  frames(50);
  EXPECT_EQ(health_->currentHealth, 80);
  EXPECT_LT(health_->damageImage->color().a, 0.1f) << "fading";
  // From 80, eight more bites of 10 are needed, 400 frames at one every 0.5 s; the other 20 leave
  // room for rounding.
  frames(420);
  EXPECT_TRUE(health_->isDead);
  frames(200);
  EXPECT_EQ(health_->currentHealth, 0) << "no bites once the player is dead";
  EXPECT_FALSE(player_->getComponent<PlayerMovement>()->enabled());
  EXPECT_EQ(player_->getComponent<ui::Animator>()->currentState(), "Death");
}

TEST_F(ShooterYard, SpawnersCallEveryThreeSecondsOnlyWhileThePlayerLivesAndWarnWithoutPoints) {
  GameObject* point = GameObject::create("Point");
  point->transform()->setPosition({0, 0, 12});
  GameObject* host = GameObject::create("EnemyManager");
  auto* manager = host->addComponent<EnemyManager>();
  manager->playerHealth = health_;
  manager->enemy = "Brute";
  manager->spawnPoints = {point->transform()};
  // This second manager is given no spawn points, so its calls can only warn.
  auto* empty = host->addComponent<EnemyManager>();
  empty->playerHealth = health_;
  empty->enemy = "Crawler";
  // Added outside a scene build, a manager schedules as it is added: it spawns from the fields set
  // since when the calls fall due.
  core::LogCapture log;
  frames(299);
  EXPECT_TRUE(GameObject::findGameObjectsWithTag("Enemy").empty());
  frames(2);
  EXPECT_EQ(GameObject::findGameObjectsWithTag("Enemy").size(), 1u);
  frames(300);
  EXPECT_EQ(GameObject::findGameObjectsWithTag("Enemy").size(), 2u);
  // Six seconds have passed, so the manager without points has come due twice, at 3 s and at 6 s.
  EXPECT_EQ(log.count("no spawn points"), 1u) << "warned once, not at every call";
  health_->currentHealth = 0;
  // Two more calls fall due in these 6 s, and neither may add an enemy now that health is 0.
  frames(600);
  EXPECT_EQ(GameObject::findGameObjectsWithTag("Enemy").size(), 2u);
}

}  // namespace
}  // namespace tessalo::arcade::survival_shooter
