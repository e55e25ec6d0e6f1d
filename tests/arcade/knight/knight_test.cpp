// The knight and the skeletons: the sword's damage only inside a swing, the skeletons' chase, strike
// and hit reaction, the knight's wounds and the red screen, the fall.
#include <cmath>

#include "knight_fixture.hpp"
#include "platform/animation/state_look.hpp"
#include "platform/core/quaternion.hpp"
#include "platform/physics3d/collider.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"

namespace tessalo::arcade::knight {
namespace {

using core::Vector3;
using engine::GameObject;

// Plays out fights between the knight and skeletons on the hand-stepped engine, then checks how
// the mouse turns each view and how a skeleton's health bar is layered. Damage comes from real
// contacts between sword and body while the attack state lasts, so the tests place bodies exactly,
// step frames and read health and animator flags. Where movement would disturb a measurement, the
// skeleton's own script is switched off after its first frame. Distances assume the knight stands
// at the origin, where the world puts him.
class KnightTest : public KnightWorld {
 protected:
  KnightTest() { build(); }
  // A skeleton that stands where it is put (its chase off), facing the knight.
  SkeletonController* standingSkeleton(float x, float z) {
    SkeletonController* s = skeletonAt(x, z);
    frames(1);
    s->setEnabled(false);
    return s;
  }
  // Counts hits from the health lost, at 20 a hit. The 0.8 s lets a whole swing pass, so a blade
  // that hurt twice in one swing would return 2.
  int swingAndCount(SkeletonController* s) {
    const float before = s->currenthealth;
    knightController_->Swing();
    seconds(0.8);
    return static_cast<int>(std::lround((before - s->currenthealth) / 20.0f));
  }
};

TEST_F(KnightTest, ThreeSwingsKillASkeletonInReachAndNoSwingHurtsIt) {
  // Full health is 50, so the swings leave 30, then 10, and the third one kills.
  SkeletonController* s = standingSkeleton(0.3f, 2.0f);
  seconds(1.0);
  EXPECT_FLOAT_EQ(s->currenthealth, 50.0f) << "the resting sword does not reach";
  EXPECT_EQ(swingAndCount(s), 1);
  EXPECT_FALSE(animatorOf(s)->getBool("isDamage")) << "the sword left it after the swing";
  EXPECT_NE(GameObject::find("Blood(Clone)"), nullptr) << "blood where it was struck";
  EXPECT_NEAR(s->healthBar->fillAmount(), 30.0f / 50.0f, 1e-5f);
  EXPECT_EQ(swingAndCount(s), 1);
  EXPECT_TRUE(s->isAllive);
  EXPECT_EQ(swingAndCount(s), 1);
  EXPECT_FALSE(s->isAllive);
  EXPECT_TRUE(animatorOf(s)->getBool("isDead"));
  EXPECT_FALSE(s->skeletonCanvas->activeSelf()) << "its bar is hidden";
  EXPECT_EQ(swingAndCount(s), 0) << "a dead skeleton takes no more";
  // The fourth swing's 0.8 s and what was left of the third count too; together with these 3 s
  // they pass the 4 s.
  seconds(3.0);
  EXPECT_TRUE(GameObject::findGameObjectsWithTag("Skeleton").empty()) << "removed 4 s after its death";
}

TEST_F(KnightTest, ASwingThatStartsWhileTheSwordAlreadyTouchesDealsNothingUntilItComesAgain) {
  // The arm held still: the blade rests inside the skeleton the whole time.
  for (auto* look : knight_->getComponents<animation::StateLook>()) {
    // Only the arm's visible pose stops. The animator still enters and leaves the attack state, so
    // the swing is real while the blade stays put.
    if (look->part != nullptr && look->part->gameObject()->name() == "SwordArm") look->setEnabled(false);
  }
  // Lifted so that the raised blade stands inside it.
  SkeletonController* s = standingSkeleton(0.3f, 0.4f);
  const Vector3 inside{0.3f, 1.5f, 0.4f};
  s->transform()->setPosition(inside);
  // Lets the contact begin while no swing is on, which is the condition under test.
  frames(3);
  EXPECT_FLOAT_EQ(s->currenthealth, 50.0f) << "the contact began outside a swing";
  knightController_->Swing();
  frames(2);
  ASSERT_TRUE(animatorOf(knightController_)->isInState(kAttackState));
  seconds(0.4);
  EXPECT_FLOAT_EQ(s->currenthealth, 50.0f) << "still the same contact";
  // Out and back in while the swing lasts: a new contact inside "Attack".
  knightController_->Swing();
  // Moves the body clear of the blade, and the two frames let the physics see the contact end.
  // Without them the return would be the same contact and deal nothing.
  s->transform()->setPosition({4, 1.5f, 0.4f});
  frames(2);
  // Swings again so that the attack state is on when the blade meets the body anew; one hit then
  // takes 50 to 30.
  knightController_->Swing();
  frames(1);
  s->transform()->setPosition(inside);
  frames(2);
  EXPECT_FLOAT_EQ(s->currenthealth, 30.0f);
}

TEST_F(KnightTest, AFallenKnightsSwordDealsNothing) {
  SkeletonController* s = standingSkeleton(0.3f, 2.0f);
  knightController_->isAllive = false;
  // Forces the attack state through the animator, with the skeleton where a living knight's swing
  // does hit, so isAllive is the only thing that can hold the damage back.
  knightController_->animator->play(kAttackState);
  seconds(0.8);
  EXPECT_FLOAT_EQ(s->currenthealth, 50.0f);
}

struct ChaseCase {
  const char* what;
  Vector3 at;       // where the skeleton stands, the knight at the origin
  bool reacts;      // turns and is no longer idle
  bool advances;    // walks toward the knight
  bool attacks;
};

// Both limits are tested on the value itself: at exactly 10 nothing happens, and at exactly 2 the
// skeleton strikes and stops walking. In the raised case the full distance is about 3.6, yet it
// strikes, since only the 2 across the ground count.
TEST_F(KnightTest, SkeletonsReactOnlyCloserThanTenAndStrikeWithinTwoOnTheGround) {
  const ChaseCase cases[] = {
      {"exactly 10 away", {0, 0, 10}, false, false, false},
      {"9.9 away", {0, 0, 9.9f}, true, true, false},
      {"exactly 2 away", {0, 0, 2}, true, false, true},
      {"2 across and 3 up: the height does not count", {0, 3, 2}, true, false, true},
      {"2.1 away", {0, 0, 2.1f}, true, true, false},
  };
  for (const ChaseCase& c : cases) {
    // Facing 90 degrees while the knight lies at 180, so a skeleton that reacts has a turn to make
    // that can be measured.
    SkeletonController* s = skeletonAt(c.at.x, c.at.z, 90);
    s->transform()->setPosition(c.at);
    frames(1);
    const Vector3 before = s->transform()->position();
    const core::Quaternion turn = s->transform()->rotation();
    // The second frame is the one measured. Even after two steps of 1/30 the case at 2.1 is still
    // 2.03 away, so it keeps walking and does not yet strike.
    frames(1);
    ui::Animator* anim = animatorOf(s);
    EXPECT_EQ(!anim->getBool("isIdle"), c.reacts) << c.what;
    EXPECT_EQ(core::Quaternion::angle(turn, s->transform()->rotation()) > 0.5f, c.reacts) << c.what;
    const float moved = Vector3::distance(before, s->transform()->position());
    EXPECT_NEAR(moved, c.advances ? 1.0f / 30.0f : 0.0f, 1e-4f) << c.what << ": speed / 30 a frame";
    EXPECT_EQ(anim->getBool("isAttacking"), c.attacks) << c.what;
    EXPECT_EQ(anim->getBool("isWalking"), c.advances) << c.what;
    GameObject::destroy(s->gameObject());
    frames(1);
  }
}

TEST_F(KnightTest, ASkeletonInItsHitReactionTurnsButDoesNotAdvance) {
  // Placed with the knight 90 degrees to its side, which leaves more than the 20 degrees of
  // turning checked below.
  SkeletonController* s = skeletonAt(5, 0, 0);
  frames(1);
  ui::Animator* anim = animatorOf(s);
  anim->setBool("isDamage", true);
  frames(2);
  ASSERT_TRUE(anim->isInState(kDamageState));
  const Vector3 at = s->transform()->position();
  const core::Quaternion turn = s->transform()->rotation();
  frames(10);
  EXPECT_LT(Vector3::distance(at, s->transform()->position()), 1e-5f);
  EXPECT_GT(core::Quaternion::angle(turn, s->transform()->rotation()), 20.0f) << "it still turns to the knight";
  // Ends the reaction by hand. Three frames at 1/30 each allow up to 0.1, so 0.05 tolerates a
  // frame lost in leaving the state.
  s->ExitAttack();
  frames(3);
  EXPECT_GT(Vector3::distance(at, s->transform()->position()), 0.05f) << "the reaction over, it walks again";
}

TEST_F(KnightTest, AKnightStraightAboveLeavesTheSkeletonFacingAsItWas) {
  SkeletonController* s = skeletonAt(0, 0, 33);
  // Across the ground the direction to the knight is now zero. Normalising it or turning toward it
  // carelessly would give an undefined rotation, which the finite check would catch.
  knight_->transform()->setPosition({0, 4, 0});
  frames(1);
  const core::Quaternion turn = s->transform()->rotation();
  frames(5);
  EXPECT_LT(core::Quaternion::angle(turn, s->transform()->rotation()), 1e-3f);
  EXPECT_TRUE(std::isfinite(s->transform()->rotation().w));
}

TEST_F(KnightTest, SkeletonsStrikeTenAtATimeAndTheTenthBlowFellsTheKnight) {
  skeletonAt(0, 1.9f);
  int frame = 0;
  // Stops on the very frame of the first blow, so the red screen and the slash are checked while
  // fresh. The limit of 400 frames, 6.25 s, keeps a skeleton that does not strike from hanging the
  // test.
  while (knightController_->health > 90.0f && frame < 400) {
    frames(1);
    ++frame;
  }
  EXPECT_FLOAT_EQ(knightController_->health, 90.0f) << "the strike came within a swing's cycle";
  EXPECT_FLOAT_EQ(knightController_->healthbar->value(), 0.9f);
  EXPECT_TRUE(knightController_->bloodyScreen->enabled());
  EXPECT_TRUE(table_->isPlaying("SlashEnemy")) << "the slash sounds once a swing, 1.2 s after the strike began";
  // Nine more blows of 10 are needed to use up the 90 left, so this allows about 1.55 s for each.
  seconds(14.0);
  EXPECT_FALSE(knightController_->isAllive);
  EXPECT_LE(knightController_->health, 0.0f);
  // The fallen knight: no longer chased, the skeleton stands idle, the screen says so.
  frames(2);
  auto* fallen = GameObject::findObjectOfType<FallenScreen>();
  EXPECT_TRUE(fallen->shown());
  EXPECT_TRUE(fallen->panel->activeInHierarchy());
  EXPECT_TRUE(knightController_->animator->isInState("Dead"));
  auto* s = GameObject::findWithTag("Skeleton")->getComponent<SkeletonController>();
  EXPECT_TRUE(animatorOf(s)->getBool("isIdle"));
  const Vector3 at = knight_->transform()->position();
  // The key is held only now, after the fall, so any change of place would come from the movement
  // code.
  input::Input::instance().keyDown(input::KeyCode::D);
  frames(10);
  EXPECT_EQ(knight_->transform()->position(), at) << "a fallen knight does not move";
}

TEST_F(KnightTest, TheRedScreenGoesOffTwoSecondsAfterTheFirstOfTwoHits) {
  knightController_->BeAttack(10);
  seconds(1.0);
  knightController_->BeAttack(10);
  EXPECT_FLOAT_EQ(knightController_->health, 80.0f);
  // About 1.95 s after the first hit, so the screen is still red; the next step reaches 2.05 s.
  // Had the second hit renewed the time, it would stay on until 3 s.
  seconds(0.95);
  EXPECT_TRUE(knightController_->bloodyScreen->enabled());
  seconds(0.1);
  EXPECT_FALSE(knightController_->bloodyScreen->enabled()) << "the first hit's routine hid it";
}

TEST_F(KnightTest, TheKnightWalksInItsOwnFrameRunsWhileHeldAndOnlyInItsView) {
  knight_->transform()->setEulerAngles({0, 90, 0});
  // The look script writes its own summed yaw to the knight, so the sum has to agree with the 90
  // set above or the next frame would turn him back.
  knight_->getComponentInChildren<MouseLookKnight>()->mouseLook.x = 90;
  input::Input::instance().keyDown(input::KeyCode::W);
  frames(65);
  EXPECT_NEAR(knight_->transform()->position().x, 5.0f, 0.1f) << "forward is its own: east, 5 a second";
  knightController_->OnBtnFastHold();
  // From 5 to 20 in 64 frames: 15 a second while the fast button is held.
  frames(64);
  EXPECT_NEAR(knight_->transform()->position().x, 20.0f, 0.2f);
  knightController_->OnBtnFastRelease();
  EXPECT_FLOAT_EQ(knightController_->currentSpeed, 5.0f);
  camSwitch_->CamAirCraftActive();
  const Vector3 at = knight_->transform()->position();
  // W is still held from above, so only the change of view can be what stops him.
  frames(30);
  EXPECT_EQ(knight_->transform()->position(), at) << "the aircraft's view moves the aircraft, not the knight";
}

}  // namespace
}  // namespace tessalo::arcade::knight

namespace tessalo::arcade::knight {
namespace {

using core::Vector2;
using core::Vector3;
using engine::GameObject;

class MouseLookTest : public KnightWorld {
 protected:
  MouseLookTest() { build(); }
};

TEST_F(MouseLookTest, MovesAreEasedHalfWayEachFrameSummedUnclampedAndAppliedByClass) {
  auto* look = knight_->getComponentInChildren<MouseLookKnight>();
  // Clears what the frames of the build may have left, so that the sums below start from zero.
  look->mouseLook = {};
  look->smoothV = {};
  // Sensitivity 5 times smoothing 2: a raw 1 wants 10 a frame; the ease goes half way each time.
  struct Step {
    // Traced along x: half way from 0 to 10 is 5, half way from 5 to 10 is 7.5, then with no input
    // 7.5 halves to 3.75, and the sum runs 5, 12.5, 16.25. On the last row y goes half way to 20,
    // which is 10.
    Vector2 raw;
    Vector2 smooth;
    Vector2 sum;
  } steps[] = {{{1, 0}, {5, 0}, {5, 0}}, {{1, 0}, {7.5f, 0}, {12.5f, 0}}, {{0, 0}, {3.75f, 0}, {16.25f, 0}},
               {{0, 2}, {1.875f, 10}, {18.125f, 10}}};
  for (const Step& s : steps) {
    // Calls the step directly with no frame between, so the pointer adds nothing of its own.
    look->look(s.raw);
    EXPECT_NEAR(look->smoothV.x, s.smooth.x, 1e-4f);
    EXPECT_NEAR(look->smoothV.y, s.smooth.y, 1e-4f);
    EXPECT_NEAR(look->mouseLook.x, s.sum.x, 1e-4f);
    EXPECT_NEAR(look->mouseLook.y, s.sum.y, 1e-4f);
  }
  EXPECT_NEAR(knight_->transform()->eulerAngles().y, 18.125f, 1e-3f) << "the knight turns";
  // The pitch is the sum's y negated: 10 becomes -10, read back as 350. It goes on the camera
  // alone, while the yaw goes on the knight's body.
  EXPECT_NEAR(std::fmod(look->transform()->localEulerAngles().x + 360.0f, 360.0f), 350.0f, 1e-3f)
      << "the camera looks up 10 degrees";
  // Each call nears 20 more, so the sum ends around 800.
  for (int i = 0; i < 40; ++i) look->look({0, 2});
  EXPECT_GT(look->mouseLook.y, 90.0f) << "nothing is clamped";

  auto* air = GameObject::findWithTag("AircraftCamera")->getComponent<MouseLookAircraft>();
  air->mouseLook = {30, 20};
  air->smoothV = {};
  // A zero move from rest adds nothing and only applies the sums. Here both angles go on the
  // camera's parent, unlike the knight's split between body and camera.
  air->look({});
  const Vector3 e = air->transform()->parent()->eulerAngles();
  EXPECT_NEAR(e.y, 30.0f, 1e-3f) << "the rig turns";
  EXPECT_NEAR(e.x > 180.0f ? e.x - 360.0f : e.x, -20.0f, 1e-3f) << "and pitches";
  EXPECT_NEAR(std::fmod(e.z + 360.0f, 360.0f), 0.0f, 1e-3f) << "no roll";
}

TEST_F(MouseLookTest, ThePointerTurnsTheViewInUseButNotWhileOverTheOnScreenControls) {
  input::Input& in = input::Input::instance();
  auto* look = knight_->getComponentInChildren<MouseLookKnight>();
  in.pointerMove(in.referenceToScreen({480, 200}));
  // Lets the jump to the starting point be taken in, so the difference measured next comes from
  // the 40 px alone.
  frames(2);
  const float before = look->mouseLook.x;
  in.pointerMove(in.referenceToScreen({520, 200}));
  frames(1);
  EXPECT_GT(look->mouseLook.x, before + 1.0f) << "40 px right: a turn right";
  // The easing carries on after the pointer stops, halving each frame; after ten frames about a
  // thousandth is left, so the value counts as settled.
  frames(10);
  const float settled = look->mouseLook.x;
  // Over the sword button and on it: no turn.
  in.pointerMove(in.referenceToScreen({860, 450}));
  frames(1);
  in.pointerMove(in.referenceToScreen({880, 455}));
  frames(1);
  // Covers both the move onto the button and the one across it. Either would add far more than
  // 0.05 if it were let through.
  EXPECT_NEAR(look->mouseLook.x, settled, 0.05f);
}

// The bar turns to the view in use, so its red fill must lie on the near side of its dark back, or a
// player sees a black bar whatever the health.
TEST_F(KnightTest, ASkeletonsHealthFillLiesInFrontOfItsBackInEitherView) {
  SkeletonController* s = standingSkeleton(0, 6);
  ASSERT_NE(s, nullptr);
  GameObject* canvas = nullptr;
  // Finds the canvas by name among the skeleton's children, and below it the fill, so the test
  // does not depend on the order in which they were added.
  for (std::size_t i = 0; i < s->gameObject()->childCount(); ++i) {
    if (s->gameObject()->child(i)->name() == "SkeletonCanvas") canvas = s->gameObject()->child(i);
  }
  ASSERT_NE(canvas, nullptr);
  ASSERT_EQ(canvas->childCount(), 2u);
  GameObject* fill = canvas->child(0)->name() == "HealthBar" ? canvas->child(0) : canvas->child(1);
  GameObject* back = fill == canvas->child(0) ? canvas->child(1) : canvas->child(0);
  ASSERT_EQ(fill->name(), "HealthBar");
  // The knight's view must come first, as the world starts in it and the loop only ever switches
  // to the aircraft.
  for (const bool aircraft : {false, true}) {
    if (aircraft) camSwitch_->CamAirCraftActive();
    // The bar turns toward the view in use as frames are stepped, so the distances hold only after
    // it has followed the switch.
    frames(2);
    const render::Camera* view = aircraft ? camSwitch_->camAirCraft : camSwitch_->camKnight;
    ASSERT_NE(view, nullptr);
    const Vector3 eye = view->transform()->position();
    EXPECT_LT(Vector3::distance(eye, fill->transform()->position()),
              Vector3::distance(eye, back->transform()->position()))
        << (aircraft ? "aircraft" : "knight") << " view";
  }
}

}  // namespace
}  // namespace tessalo::arcade::knight
