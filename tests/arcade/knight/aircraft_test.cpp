// The aircraft's side and what both views share: the guns' tap and hold rules, the missile's
// cooldown and blast, the rays on live and dead skeletons, the spawner's cap, the joystick, the
// camera switch by scene and the sound table.
#include <cmath>

#include "knight_fixture.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/quaternion.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/templates.hpp"
#include "platform/physics3d/colliders.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo::arcade::knight {
namespace {

using core::Vector2;
using core::Vector3;
using engine::GameObject;

// Steps a small game world by hand, 1/64 s a frame, and checks the guns, missiles, spawner,
// joystick, view switch and sound table through their counters, the scene's objects and the sounds
// playing. A test places what it needs, acts by calling a component or by feeding the input
// singleton, steps frames so the engine can react, then looks at the result. The world's pointers
// are filled only by a build or an opened scene, so that step comes first. The fixtures differ in
// what they prepare before the test body starts.
class AircraftTest : public KnightWorld {
 protected:
  // build() has to come first, because it fills camSwitch_ and gun_. The view is then switched and
  // one frame stepped, so each test begins with the aircraft's view already in use.
  AircraftTest() {
    build();
    camSwitch_->CamAirCraftActive();
    frames(1);
    cam_ = gun_->transform();
  }
  // The gun's camera looking straight down from above a point.
  void aimDownAt(float x, float z) {
    // The rig is the camera's parent, so posing it carries the camera along. Both scripts that
    // steer them are turned off first, or the next frame's input step could overwrite the pose. A
    // pitch of 90 degrees looks straight down from 20 up; later tests use -90 for the sky.
    GameObject* rig = cam_->parent()->gameObject();
    rig->getComponent<AircraftController>()->setEnabled(false);
    cam_->gameObject()->getComponent<MouseLookAircraft>()->setEnabled(false);
    rig->transform()->setPosition({x, 20, z});
    rig->transform()->setRotation(core::Quaternion::euler({90, 0, 0}));
  }
  // Counts root objects only, by exact name. Objects made from a template carry the "(Clone)"
  // suffix, so a plain "Blood" would not match one.
  static int count(const char* name) {
    int n = 0;
    for (GameObject* o : GameObject::roots()) n += o->name() == name ? 1 : 0;
    return n;
  }
  engine::Transform* cam_ = nullptr;
};

struct HoldCase {
  double held;       // seconds between press and release
  int onRelease;     // shots the release fires
  bool firesWhileHeld;
};

// Covers both sides of the 0.2 s limit and the limit itself: shorter fires once on release, longer
// fires each frame while held, and exactly 0.2 s does neither.
TEST_F(AircraftTest, ATapFiresOnReleaseAHoldFiresEveryFrameAndExactlyATapsLimitFiresNothing) {
  aimDownAt(30, 30);
  // The limit first, while the clock is small enough that now - 0.2 s is held exactly.
  while (engine::Time::time() < 0.375) frames(1);
  // No frame is stepped between this press and its release, so the hold step cannot fire and only
  // the release's own decision is tested.
  gun_->OnGunButtonHold();
  // Backdates the press. At 0.375 s the result, 0.175, lies between 0.125 and 0.25 as 0.2 does, so
  // the subtraction drops no bits and the difference comes back as exactly 0.2. Later in the run
  // it could be off by a rounding step and land on one side of the limit.
  gun_->timeTempGun = engine::Time::time() - 0.2;
  ASSERT_EQ(engine::Time::time() - gun_->timeTempGun, 0.2);
  gun_->OnGunButtonRelease();
  EXPECT_EQ(gun_->shotsFired, 0) << "held exactly 0.2 s: neither a tap nor a hold";
  const HoldCase cases[] = {
      {3 * kFrame, 1, false},   // 0.047 s
      {12 * kFrame, 1, false},  // 0.1875 s
      {16 * kFrame, 0, true},   // 0.25 s
  };
  for (const HoldCase& c : cases) {
    frames(40);
    gun_->OnGunButtonHold();
    // Read after the press, so a shot fired by the press call itself would not be taken for one
    // fired while holding.
    const int pressed = gun_->shotsFired;
    // Turns the time back into whole frames: 0.1875 s over 1/64 s gives 12, the last frame count
    // still under 0.2 s.
    frames(static_cast<int>(std::lround(c.held / kFrame)));
    const int beforeRelease = gun_->shotsFired;
    EXPECT_EQ(beforeRelease > pressed, c.firesWhileHeld) << c.held;
    if (c.firesWhileHeld) {
      // Every frame past the limit: frames 13 (0.203 s) to 16.
      EXPECT_EQ(beforeRelease - pressed, 4) << c.held;
    }
    gun_->OnGunButtonRelease();
    EXPECT_EQ(gun_->shotsFired - beforeRelease, c.onRelease) << c.held;
    // Five more frames would show a hold that the release failed to end, as each would add a shot.
    frames(5);
    EXPECT_EQ(gun_->shotsFired - beforeRelease, c.onRelease) << c.held << ": nothing after the release";
  }
  EXPECT_TRUE(table_->isPlaying("ShotHandGun"));
}

TEST_F(AircraftTest, TheMouseGunKeepsTheSameRulesAndLeavesAPressOnTheButtonsToThem) {
  aimDownAt(30, 30);
  // The mouse gun sits on the same object as the touch gun but keeps its own shot counter, which
  // lets the test tell which of the two answered.
  auto* mouse = cam_->gameObject()->getComponent<GunHelicopter>();
  input::Input& in = input::Input::instance();
  const Vector2 open = in.referenceToScreen({480, 200});
  in.pointerDown(open);
  frames(3);
  in.pointerUp(open);
  // The release is only read when a frame is stepped, so the count is checked after one more.
  frames(1);
  EXPECT_EQ(mouse->shotsFired, 1) << "a click is a tap";
  in.pointerDown(open);
  // The first of these 20 frames reads the press. The 14th is 13 frames later, 0.203 s, and is the
  // first past the limit; frames 14 to 20 make 7 shots and the release's frame the 8th.
  frames(20);
  in.pointerUp(open);
  frames(1);
  // Held 20 frames (0.31 s): the frames past 0.2 s, and the frame of the release, whose hold step
  // comes before the release is read.
  EXPECT_EQ(mouse->shotsFired, 1 + 8);
  // The on-screen gun button: the touch gun fires, the mouse gun does not.
  const Vector2 button = in.referenceToScreen({870, 450});
  in.pointerDown(button);
  // Two frames are 0.031 s, a tap, so the touch gun adds one shot on release while the mouse gun
  // stays at 9.
  frames(2);
  in.pointerUp(button);
  frames(1);
  EXPECT_EQ(mouse->shotsFired, 9);
  EXPECT_EQ(gun_->shotsFired, 1);
}

TEST_F(AircraftTest, MissilesWaitHalfASecondFromTheLastAndFromTheStart) {
  auto* mouse = cam_->gameObject()->getComponent<GunHelicopter>();
  // Guards the premise: if building the world ever took half a second of game time, the refusal
  // below would test nothing.
  ASSERT_LT(engine::Time::time(), 0.5);
  gun_->OnMissileButtonClick();
  EXPECT_EQ(gun_->missilesFired, 0) << "the first half second of the game refuses even the first";
  EXPECT_FALSE(table_->isPlaying("MissileFire"));
  seconds(0.5);
  gun_->OnMissileButtonClick();
  EXPECT_EQ(gun_->missilesFired, 1);
  EXPECT_TRUE(table_->isPlaying("MissileFire"));
  // Silences the first missile's sound. Otherwise it could still be playing at the next check and
  // hide whether the refused click made a sound.
  table_->Pause("MissileFire");
  seconds(0.25);
  gun_->OnMissileButtonClick();
  EXPECT_EQ(gun_->missilesFired, 1) << "0.25 s after the last";
  EXPECT_FALSE(table_->isPlaying("MissileFire")) << "a refusal makes no sound";
  // This is 19 frames, 0.297 s, which with the 0.25 s before makes 0.547 s since the first missile
  // but under 0.5 s since the refused click. The missile that follows shows that a refusal does
  // not start the wait again.
  seconds(0.3);
  gun_->OnMissileButtonClick();
  EXPECT_EQ(gun_->missilesFired, 2);
  // Space fires the mouse gun's, on its own clock.
  input::Input::instance().keyDown(input::KeyCode::Space);
  // Only a frame has passed since the touch gun's second missile. If the two guns shared a
  // cooldown, this one would be refused.
  frames(1);
  input::Input::instance().keyUp(input::KeyCode::Space);
  frames(1);
  EXPECT_EQ(mouse->missilesFired, 1);
}

TEST_F(AircraftTest, ARayShowsBloodOnALiveSkeletonAndTheImpactOnADeadOne) {
  SkeletonController* s = skeletonAt(30, 30);
  frames(1);
  // Disabling the skeleton stops its chase, so it stays under the gun. Its damage handling and
  // timed reaction go on working, as the checks below rely on.
  s->setEnabled(false);
  aimDownAt(30, 30);
  frames(1);
  // Calls the shot directly, past the buttons and their timing, so exactly one ray is cast. It
  // takes 10 from a full health of 50.
  gun_->ShootGun();
  EXPECT_FLOAT_EQ(s->currenthealth, 40.0f);
  EXPECT_EQ(count("Blood(Clone)"), 1);
  EXPECT_EQ(count("Impact(Clone)"), 0);
  EXPECT_TRUE(animatorOf(s)->getBool("isDamage"));
  seconds(0.3);
  EXPECT_FALSE(animatorOf(s)->getBool("isDamage")) << "a shot's reaction ends after 0.25 s";
  EXPECT_EQ(count("Blood(Clone)"), 1);
  // With the 0.3 s before, about 1.09 s have passed since the shot, just over the blood's second.
  seconds(0.8);
  EXPECT_EQ(count("Blood(Clone)"), 0) << "the blood goes after 1 s";
  // Kills it without removing it: the body stays in the scene for a few seconds, so the next ray
  // still has something to strike. Health is not held at zero, hence 40 - 1500 = -1460.
  s->BeMissileAttack(1500);
  ASSERT_FALSE(s->isAllive);
  gun_->ShootGun();
  EXPECT_FLOAT_EQ(s->currenthealth, -1460.0f) << "no damage to the dead";
  EXPECT_EQ(count("Blood(Clone)"), 0);
  EXPECT_EQ(count("Impact(Clone)"), 1);
  seconds(0.6);
  EXPECT_EQ(count("Impact(Clone)"), 0) << "the impact goes after 0.5 s";
  // Into the sky: no hit, nothing made.
  cam_->parent()->setRotation(core::Quaternion::euler({-90, 0, 0}));
  gun_->ShootGun();
  // The earlier blood and impact were both seen gone, so a sum of 0 means that this shot made
  // nothing.
  EXPECT_EQ(count("Impact(Clone)") + count("Blood(Clone)"), 0);
}

TEST_F(AircraftTest, AShotPushesTheBodyItHitsAlongTheRay) {
  GameObject* crate = GameObject::create("Crate");
  crate->transform()->setPosition({30, 5.0f, 30});  // afloat: the ground does not push back
  crate->addComponent<physics3d::BoxCollider>();
  auto* body = crate->addComponent<physics3d::Rigidbody>();
  // Without gravity, a downward speed can only come from the shot.
  body->setUseGravity(false);
  aimDownAt(30, 30);
  // Steps the physics world with the crate in it before the ray is cast, and again after the shot
  // so that the push shows as velocity.
  frames(3);
  gun_->ShootGun();
  frames(3);
  EXPECT_LT(body->velocity().y, -0.1f) << "pushed down, away from the gun";
  EXPECT_EQ(count("Impact(Clone)"), 1);
}

TEST_F(AircraftTest, AMissileKillsWhatLiesWithinFiveAndSparesWhatLiesBeyond) {
  // Blasts at the origin of a clear patch; skeletons whose capsule's nearest side is 4.9 or 5.1 off.
  const float radius = 0.4f;
  // The edge is the distance from the blast to the capsule's nearest side. The centre is placed
  // one radius further: 30 + 4.9 + 0.4 = 35.3 for the skeleton that dies, 35.5 for the one that
  // lives.
  struct Case {
    float edge;
    bool dies;
  };
  for (const Case c : {Case{4.9f, true}, Case{5.1f, false}}) {
    SkeletonController* s = skeletonAt(30 + c.edge + radius, 30);
    frames(1);
    // Turned off so that it cannot walk and change the distance under test.
    s->setEnabled(false);
    GameObject* crate = GameObject::create("Crate");
    // Three to the left of the blast and well within its reach, so the push must give a negative x
    // speed.
    crate->transform()->setPosition({27, 0.9f, 30});
    crate->addComponent<physics3d::BoxCollider>();
    auto* body = crate->addComponent<physics3d::Rigidbody>();
    body->setUseGravity(false);
    // Tagged as a skeleton but none: the blast passes it by.
    GameObject* impostor = GameObject::create("Scarecrow");
    // The tag alone must not be enough: this object has no SkeletonController, and the blast has
    // to pass over it without using one.
    impostor->setTag("Skeleton");
    impostor->transform()->setPosition({30, 0.5f, 31});
    impostor->addComponent<physics3d::BoxCollider>();
    GameObject* m = engine::Templates::instantiate("Missile");
    m->transform()->setPosition({30, 0.9f, 30});
    frames(1);
    // Reports the contact by hand, so the blast goes off near the chosen point rather than
    // wherever a flight would end.
    m->getComponent<MissileController>()->onTriggerEnter(*crate->getComponent<physics3d::Collider>());
    EXPECT_EQ(!s->isAllive, c.dies) << c.edge;
    EXPECT_TRUE(table_->isPlaying("Explosion"));
    frames(3);
    EXPECT_LT(body->velocity().x, -0.1f) << "the blast pushes bodies away";
    EXPECT_EQ(count("Missile(Clone)"), 0) << "spent";
    EXPECT_EQ(count("Explosion(Clone)"), 1);
    // The explosion lasts about 2 s, well short of the 4 s after which a dead skeleton is removed,
    // so s still points at a live object when it is destroyed below.
    seconds(2.1);
    EXPECT_EQ(count("Explosion(Clone)"), 0);
    // Clears the scene for the next case. The frame at the end lets the removals take effect, or
    // the counts and the blast of the second pass would include the first pass's objects.
    GameObject::destroy(s->gameObject());
    GameObject::destroy(crate);
    GameObject::destroy(impostor);
    frames(1);
  }
}

TEST_F(AircraftTest, AMissileFromTheAircraftExplodesOnTheGroundAndOneThatMeetsNothingGoesAfterTwentySeconds) {
  SkeletonController* s = skeletonAt(30, 30);
  frames(1);
  s->setEnabled(false);
  // Aims one unit beside the skeleton, so it is the blast's reach that kills it and not a direct
  // hit.
  aimDownAt(30, 29);
  // Waits out the opening half second in which missiles are refused.
  seconds(0.6);
  gun_->OnMissileButtonClick();
  seconds(2.0);
  EXPECT_FALSE(s->isAllive) << "the missile fell on it";
  EXPECT_EQ(count("Missile(Clone)"), 0);
  // Up into the empty sky.
  cam_->parent()->setRotation(core::Quaternion::euler({-90, 0, 0}));
  seconds(0.6);
  gun_->OnMissileButtonClick();
  frames(1);
  GameObject* missile = GameObject::find("Missile(Clone)");
  ASSERT_NE(missile, nullptr);
  const Vector3 at = missile->transform()->position();
  // With the frame before it, this reaches 19.52 s of flight, just short of the 20 s life; the 0.6
  // s below carries it to about 20.1 s.
  seconds(19.5);
  ASSERT_EQ(count("Missile(Clone)"), 1);
  EXPECT_GT(missile->transform()->position().y, at.y + 50.0f) << "it flew on";
  seconds(0.6);
  EXPECT_EQ(count("Missile(Clone)"), 0);
  // An explosion stays for about 2 s, so one set off by the missile's timed end would still be
  // here to count.
  EXPECT_EQ(count("Explosion(Clone)"), 0) << "it never exploded";
}

// ---- the spawner ----

TEST(SpawnerCap, IsTheDensityOverTheGroundCutTowardZero) {
  // The rows show cutting rather than rounding: half the density of the first row would give at
  // least 12.5 but must yield 12, and a quarter of the ground gives 6. A radius of 0 has to give a
  // cap of 0 instead of a division by zero.
  struct Case {
    float density, w, d, radius;
    int cap;
  } cases[] = {{0.1f, 100, 100, 2, 25}, {0.1f, 50, 50, 2, 6}, {1.0f, 10, 10, 2, 2}, {0.05f, 100, 100, 2, 12}, {0.1f, 100, 100, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(RandomSkeleton::capFor(c.density, c.w, c.d, c.radius), c.cap) << c.density << " " << c.w << " " << c.radius;
  }
}

// Builds nothing in advance, because one test needs a world without a spawner and the other the
// scene's own spawner and skeletons.
class SpawnerTest : public KnightWorld {};

// The accepted range leaves out 0 and includes 1: a density of 0 is replaced, while 1.0 is kept as
// given.
TEST_F(SpawnerTest, ADensityOutsideZeroToOneIsDrawnAgain) {
  build();
  struct Case {
    float density;
    bool redrawn;
  } cases[] = {{0.0f, true}, {-0.3f, true}, {1.5f, true}, {1.0f, false}, {0.1f, false}};
  for (const Case& c : cases) {
    GameObject* o = GameObject::create("Spawner");
    auto* r = o->addComponent<RandomSkeleton>();
    // The ground, the knight and the density are set before the first frame, in which the spawner
    // checks the density and works out its cap.
    r->plan = GameObject::find("Ground");
    r->player = knight_;
    r->density = c.density;
    frames(1);
    EXPECT_GE(r->density, 0.0f) << c.density;
    EXPECT_LE(r->density, 1.0f) << c.density;
    EXPECT_EQ(r->density != c.density, c.redrawn) << c.density;
    // The cap must come from the density after the redraw. One taken from the value first given
    // would not match.
    EXPECT_EQ(r->maxSkeleton, RandomSkeleton::capFor(r->density, 100, 100, 2));
    GameObject::destroy(o);
    frames(1);
  }
}

TEST_F(SpawnerTest, FillsTheDesertToTwentyFiveAwayFromTheKnightOneAFrameAndCountsTheDying) {
  // Calls the builder directly because build() leaves out the spawner and removes the skeletons.
  // The frame and findParts() that build() would have done follow by hand.
  buildKnightWorld(true, true);
  frames(1);
  findParts();
  auto* spawner = GameObject::findObjectOfType<RandomSkeleton>();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->maxSkeleton, 25) << "a 100 x 100 ground at 0.1";
  EXPECT_NEAR(spawner->boundsMax.x - spawner->boundsMin.x, 100.0f, 1e-3f);
  std::size_t last = GameObject::findGameObjectsWithTag("Skeleton").size();
  // 23 are needed besides the scene's own two. 200 frames leave ample room for frames that add
  // none.
  for (int i = 0; i < 200; ++i) {
    frames(1);
    const std::size_t now = GameObject::findGameObjectsWithTag("Skeleton").size();
    EXPECT_LE(now, last + 1) << "at most one a frame";
    last = now;
  }
  std::vector<GameObject*> all = GameObject::findGameObjectsWithTag("Skeleton");
  ASSERT_EQ(all.size(), 25u);
  for (GameObject* o : all) {
    const Vector3 p = o->transform()->position();
    EXPECT_LE(std::fabs(p.x), 50.0f);
    EXPECT_LE(std::fabs(p.z), 50.0f);
    EXPECT_EQ(p.y, 0.0f);
    // The scene's own first two stand nearer; every spawned one came up beyond 10.
    if (std::fabs(p.x) > 0.01f) {
      EXPECT_GT(Vector3::distance(p, knight_->transform()->position()), 10.0f);
    }
  }
  // One dies: it still counts until it is gone 4 s later, then another takes its place.
  auto* victim = all.back()->getComponent<SkeletonController>();
  victim->BeMissileAttack(1500);
  seconds(3.5);
  // The dying skeleton is one of these 25. A spawner that counted only the living would have added
  // a 26th by now.
  EXPECT_EQ(GameObject::findGameObjectsWithTag("Skeleton").size(), 25u);
  seconds(1.0);
  EXPECT_EQ(GameObject::findGameObjectsWithTag("Skeleton").size(), 25u) << "refilled";
  EXPECT_EQ(GameObject::find("Skeleton(Clone)") != nullptr, true);
}

// ---- the joystick ----

TEST(JoystickVector, IsTwiceThePointOverTheSizeAndNeverLongerThanOne) {
  struct Case {
    Vector2 local;
    Vector3 want;
  } cases[] = {{{75, 75}, {0.70710678f, 0, 0.70710678f}},   // a corner: length 1, not 1.41
               {{-75, 0}, {-1, 0, 0}},
               {{37.5f, -18.75f}, {0.5f, 0, -0.25f}},
               {{0, 0}, {0, 0, 0}},
               {{300, 0}, {1, 0, 0}}};
  for (const Case& c : cases) {
    // The stick's y becomes the vector's z and y stays 0. For {37.5, -18.75} on a 150 square, 2 *
    // 37.5 / 150 = 0.5 and 2 * -18.75 / 150 = -0.25; being shorter than 1 it is left as it is,
    // while {300, 0} gives 4 and is cut to 1.
    const Vector3 v = VirtualJoystick::vectorFor(c.local, {150, 150});
    EXPECT_NEAR(v.x, c.want.x, 1e-5f) << c.local.x << "," << c.local.y;
    EXPECT_NEAR(v.z, c.want.z, 1e-5f) << c.local.x << "," << c.local.y;
    EXPECT_EQ(v.y, 0.0f);
    EXPECT_LE(v.length(), 1.0f + 1e-6f);
  }
}

class JoystickTest : public KnightWorld {
 protected:
  JoystickTest() {
    build();
    stick_ = GameObject::findWithTag("Joystick")->getComponent<VirtualJoystick>();
  }
  VirtualJoystick* stick_ = nullptr;
};

TEST_F(JoystickTest, APressAtTheUpperRightCornerGivesLengthOneMovesTheKnobAndTheReleaseCentresIt) {
  input::Input& in = input::Input::instance();
  // The base: 150 x 150 centred 105 px in from the lower-left corner.
  in.pointerDown(in.referenceToScreen({105 + 74, 540 - 105 - 74}));
  frames(2);
  // The press is 74 right and 74 up, about 0.987 on each axis and 1.4 long, so it is scaled down
  // to 1. Reference y grows downward, which is why up is subtracted.
  EXPECT_NEAR(stick_->inputVector.length(), 1.0f, 1e-4f);
  EXPECT_NEAR(stick_->inputVector.x, stick_->inputVector.z, 0.02f);
  const Vector2 knob = ui::RectTransform::of(stick_->joystick)->anchoredPosition();
  EXPECT_NEAR(knob.x, stick_->inputVector.x * 50.0f, 0.01f) << "a third of the width sideways";
  EXPECT_NEAR(knob.y, stick_->inputVector.z * 75.0f, 0.01f) << "half the height up";
  const Vector3 at = knight_->transform()->position();
  // At 5 a second and about 0.707 on each axis, 30 frames carry the knight some 1.66 each way,
  // enough for both checks.
  frames(30);
  EXPECT_GT(knight_->transform()->position().x, at.x + 1.0f);
  EXPECT_GT(knight_->transform()->position().z, at.z + 1.0f);
  // Dragged left of centre.
  in.pointerMove(in.referenceToScreen({105 - 37.5f, 540 - 105}));
  frames(2);
  EXPECT_NEAR(stick_->inputVector.x, -0.5f, 0.02f);
  EXPECT_NEAR(stick_->inputVector.z, 0.0f, 0.02f);
  // Released at the dragged point, so the return to centre can only come from the release and not
  // from the pointer's place.
  in.pointerUp(in.referenceToScreen({105 - 37.5f, 540 - 105}));
  frames(2);
  EXPECT_EQ(stick_->inputVector, Vector3{});
  EXPECT_EQ(ui::RectTransform::of(stick_->joystick)->anchoredPosition(), Vector2{});
}

TEST_F(JoystickTest, CentredTheKeyboardAxesDriveTheKnightAndTheAircraft) {
  input::Input& in = input::Input::instance();
  in.keyDown(input::KeyCode::D);
  in.keyDown(input::KeyCode::W);
  frames(2);
  EXPECT_EQ(stick_->Horizontal(), 1.0f);
  EXPECT_EQ(stick_->Vertical(), 1.0f);
  // Pushed straight up, the stick's x is exactly 0: the axis stands in for it alone.
  stick_->inputVector = {0, 0, 0.5f};
  // Each axis falls back to the keyboard by itself: x is 0, so the held D gives 1, while the
  // stick's own 0.5 wins over the held W.
  EXPECT_EQ(stick_->Horizontal(), 1.0f);
  EXPECT_EQ(stick_->Vertical(), 0.5f);
  stick_->inputVector = {};
  GameObject* rig = GameObject::findWithTag("WrapAircraftCamera");
  const Vector3 at = rig->transform()->position();
  camSwitch_->CamAirCraftActive();
  // 64 frames are one second. Both keys are still down and the stick is centred again, so the rig
  // moves 10 along each axis, 14.14 in all: the diagonal is not shortened.
  frames(64);
  const Vector3 moved = rig->transform()->position() - at;
  EXPECT_NEAR(moved.length(), 10.0f * std::sqrt(2.0f), 0.4f) << "10 a second along both axes of its own frame";
}

// ---- the views and the sounds ----

class ViewsTest : public KnightWorld {
 protected:
  ViewsTest() {
    // Adds a scene whose name the view switch has no ambient sound for, to reach the case where
    // sounds are left alone.
    engine_.registry().addScene("Arena", [] { buildKnightWorld(true, false); });
  }
  bool playing(const char* name) { return table_->isPlaying(name); }
};

TEST_F(ViewsTest, TheSwitchTradesViewsButtonsAndTheAmbientSoundByTheScenesName) {
  struct Case {
    const char* scene;
    const char* ambient;  // null: no sound changes
  } cases[] = {{"Level1", "DesertWind"}, {"Level2", "Cemetery"}, {"Arena", nullptr}};
  for (const Case& c : cases) {
    // Opening a scene replaces its objects, so the cameras are looked up again here and open()
    // refreshes camSwitch_ and table_.
    open(c.scene);
    auto* knightCam = GameObject::findWithTag("KnightCamera")->getComponent<render::Camera>();
    auto* airCam = GameObject::findWithTag("AircraftCamera")->getComponent<render::Camera>();
    EXPECT_TRUE(knightCam->isActiveAndEnabled()) << c.scene;
    EXPECT_FALSE(airCam->isActiveAndEnabled()) << c.scene;
    if (c.ambient != nullptr) {
      EXPECT_TRUE(playing(c.ambient)) << c.scene << ": played at the start";
    }
    EXPECT_FALSE(playing("DesertWind") && playing("Cemetery"));
    camSwitch_->SwitchPlayerButtonClick();
    EXPECT_FALSE(knightCam->isActiveAndEnabled()) << c.scene;
    EXPECT_TRUE(airCam->isActiveAndEnabled()) << c.scene;
    EXPECT_FALSE(camSwitch_->attackButton->activeSelf());
    EXPECT_FALSE(camSwitch_->runfastButton->activeSelf());
    EXPECT_TRUE(camSwitch_->gunButton->activeSelf());
    EXPECT_TRUE(camSwitch_->missileButton->activeSelf());
    EXPECT_TRUE(camSwitch_->crosshair->activeSelf());
    // The helicopter's sound follows the same rule as the ambient one: in "Arena" the views and
    // buttons change but nothing starts to play.
    EXPECT_EQ(playing("Helicopter"), c.ambient != nullptr) << c.scene;
    if (c.ambient != nullptr) {
      EXPECT_FALSE(playing(c.ambient)) << c.scene;
    }
    camSwitch_->SwitchPlayerButtonClick();
    EXPECT_TRUE(knightCam->isActiveAndEnabled()) << c.scene;
    EXPECT_TRUE(camSwitch_->attackButton->activeSelf());
    EXPECT_FALSE(camSwitch_->gunButton->activeSelf());
    EXPECT_FALSE(camSwitch_->crosshair->activeSelf());
    EXPECT_FALSE(playing("Helicopter")) << c.scene;
    if (c.ambient != nullptr) {
      EXPECT_TRUE(playing(c.ambient)) << c.scene;
    } else {
      EXPECT_FALSE(playing("DesertWind") || playing("Cemetery")) << c.scene;
    }
  }
}

TEST_F(ViewsTest, TheBarsFaceTheCameraInUseAndTheMinimapFollowsTheKnightFromAbove) {
  open("Arena");
  // More than 10 from the knight, so the skeleton does not react and only the bar turns.
  SkeletonController* s = skeletonAt(8, 30);
  frames(2);
  engine::Transform* bar = s->skeletonCanvas->transform();
  // The cosine of the angle between the bar's forward and the target: 1 is dead on, and 0.999
  // allows about 2.6 degrees.
  auto facing = [&](const Vector3& target) {
    const Vector3 to = (target - bar->position()).normalized();
    return Vector3::dot(bar->forward(), to);
  };
  EXPECT_GT(facing(knight_->transform()->position()), 0.999f) << "toward the knight in his view";
  camSwitch_->CamAirCraftActive();
  frames(1);
  EXPECT_GT(facing(GameObject::findWithTag("WrapAircraftCamera")->transform()->position()), 0.999f);

  auto* minimap = GameObject::findObjectOfType<MinimapScript>();
  knight_->transform()->setPosition({7, 0, -3});
  // The knight is turned as well as moved, to show that the minimap takes his x and z but neither
  // his height nor a tilt.
  knight_->transform()->setEulerAngles({0, 40, 0});
  camSwitch_->CamKnightActive();
  frames(1);
  const Vector3 at = minimap->transform()->position();
  EXPECT_NEAR(at.x, 7.0f, 1e-4f);
  EXPECT_NEAR(at.z, -3.0f, 1e-4f);
  EXPECT_NEAR(at.y, 60.0f, 1e-4f) << "its own height";
  EXPECT_NEAR(Vector3::dot(minimap->transform()->forward(), {0, -1, 0}), 1.0f, 1e-4f) << "straight down";
  auto* camera = minimap->getComponent<render::Camera>();
  EXPECT_TRUE(camera->isActiveAndEnabled());
  EXPECT_GT(camera->depth, GameObject::findWithTag("KnightCamera")->getComponent<render::Camera>()->depth);
  EXPECT_GT(camera->pixelRect().width, 100.0f) << "a corner of the screen, seen";
}

class SoundTableTest : public KnightWorld {
 protected:
  // Needs no game world: the table stands alone on one object. The name "Long" appears twice on
  // purpose, to show which entry a name finds. The frame is stepped before any test uses the
  // sources.
  SoundTableTest() {
    GameObject* o = GameObject::create("Table");
    table_ = o->addComponent<AudioManager>(std::vector<Sound>{
        {"Long", "knight_desert_wind", false}, {"Short", "knight_shot"}, {"Long", "knight_slash"}});
    frames(1);
  }
  audio::AudioSource* source(int i) { return table_->sounds[static_cast<std::size_t>(i)].source; }
};

TEST_F(SoundTableTest, PlayLeavesAPlayingSoundRestartStartsAgainPauseStopsAndUnknownNamesDoNothing) {
  EXPECT_EQ(table_->getComponents<audio::AudioSource>().size(), 3u) << "a source per entry";
  EXPECT_FLOAT_EQ(source(0)->spatialBlend, 0.8f);
  table_->Play("Long");
  EXPECT_TRUE(source(0)->isPlaying());
  EXPECT_FALSE(source(2)->isPlaying()) << "the first entry of a name is the one";
  // Half a second of playing gives a position that a needless restart would visibly reset to 0.
  frames(32);
  const float into = source(0)->time();
  EXPECT_GT(into, 0.4f);
  table_->Play("Long");
  EXPECT_FLOAT_EQ(source(0)->time(), into) << "already playing: left alone";
  table_->PlayCountinuous("Long");
  EXPECT_LT(source(0)->time(), 0.01f) << "restarted";
  table_->Pause("Long");
  EXPECT_FALSE(table_->isPlaying("Long"));
  table_->Play("Long");
  EXPECT_TRUE(table_->isPlaying("Long")) << "a paused sound plays again";
  table_->Play("Nothing");
  table_->Pause("Nothing");
  table_->PlayCountinuous("Nothing");
  table_->PlayDelayed("Nothing", 1.0f);
  EXPECT_FALSE(table_->isPlaying("Nothing"));
}

TEST_F(SoundTableTest, ADelayedSoundCountsAsPlayingSoItsStartIsNotPushedBack) {
  // 40 frames are 0.625 s. If each ask set the delay anew, the sound would not start during the
  // loop; counted from the first ask it is 0.125 s in.
  for (int i = 0; i < 40; ++i) {
    table_->PlayDelayed("Long", 0.5f);  // as a skeleton in reach asks each frame
    frames(1);
  }
  EXPECT_TRUE(source(0)->isPlaying());
  EXPECT_NEAR(source(0)->time(), 0.125f, 0.02f) << "it started 0.5 s after the first ask";
}

TEST_F(SoundTableTest, CallersWithoutATableInTheSceneHearNothingAndGoOn) {
  // table_ is left pointing at a destroyed object, so from here on the test goes only through
  // AudioManager::find() and the free functions.
  GameObject::destroy(table_->gameObject());
  frames(1);
  ASSERT_EQ(AudioManager::find(), nullptr);
  sounds::play("Long");
  sounds::playDelayed("Short", 1.0f);
  sounds::restart("Short");
  sounds::pause("Long");
  SUCCEED();
}

}  // namespace
}  // namespace tessalo::arcade::knight
