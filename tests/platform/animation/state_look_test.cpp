// An animator's bool parameters, its layer-0 state, its events calling methods at their times, and
// what the state look does to the drawn model, all on the engine's hand-stepped clock.
#include "platform/animation/state_look.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/animator.hpp"

namespace tessalo::animation {
namespace {

using core::Color;
using core::Vector3;
using engine::GameObject;
using Kind = ui::Animator::Condition::Kind;

// A swordsman: idle, walking while "isWalking", attacking while "isAttacking"; the swing's event
// calls the method that deals the blow.
struct Swordsman {
  // Counts calls of DealBlow, so a test can tell an event that fired once from one that never
  // fired or fired twice.
  int blows = 0;
  void DealBlow() { ++blows; }
};

// The animator and the look sit on the root, while the mesh is on a child, so what the look does
// is read from the child's transform and from shownColor().
class StateLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = GameObject::create("Knight");
    body = GameObject::create("Body", root);
    // The rest position is not zero, so the tests can tell "back at rest" (y = 1) from "reset to
    // the origin".
    body->transform()->setLocalPosition({0, 1, 0});
    auto* r = body->addComponent<render::MeshRenderer>();
    r->mesh = render::Mesh::box();
    r->material->color = Color(0.2f, 0.3f, 0.9f, 1);
    // Kept aside so a test can check that a flash leaves this material's own colour alone.
    shared = r->material;
    anim = root->addComponent<ui::Animator>();
    anim->addState("Idle", 1.0f, true);
    anim->addState("Walk", 0.8f, true);
    anim->addState("Attack", 0.6f);
    // The empty source name lets the attack begin from whatever state is playing; the first test
    // enters it from Walk.
    anim->addTransition("", "Attack", {{"isAttacking", Kind::IfTrue}});
    anim->addTransition("Idle", "Walk", {{"isWalking", Kind::IfTrue}, {"isAttacking", Kind::IfFalse}});
    anim->addTransition("Walk", "Idle", {{"isWalking", Kind::IfFalse}});
    // The final true holds this transition back until the state has played out, so clearing
    // isAttacking in mid-swing does not cut the swing short.
    anim->addTransition("Attack", "Idle", {{"isAttacking", Kind::IfFalse}}, true);
    anim->addEvent("Attack", 0.3f, "DealBlow", [this] { man.DealBlow(); });
    look = root->addComponent<StateLook>();
    StatePose walk;
    walk.bob = {0, 0.2f, 0};
    walk.cycle = 0.8f;
    look->setPose("Walk", walk);
    StatePose attack;
    attack.turn = {0, 0, 0};
    attack.swing = {60, 0, 0};
    attack.cycle = 0.6f;
    attack.flash = Color(1, 1, 1, 1);
    attack.flashTime = 0.1f;
    look->setPose("Attack", attack);
  }
  // Each step is 0.01 s, so n frames are n hundredths of a second; the counts in the tests are
  // times written this way.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.step(0.01);
  }
  engine::Engine engine;
  GameObject* root = nullptr;
  GameObject* body = nullptr;
  std::shared_ptr<render::Material> shared;
  ui::Animator* anim = nullptr;
  StateLook* look = nullptr;
  Swordsman man;
};

TEST_F(StateLookTest, BoolParametersMoveTheStateAndTheEventCallsItsMethodAtItsTime) {
  frames(1);
  EXPECT_EQ(anim->currentState(), "Idle");
  anim->setBool("isWalking", true);
  frames(1);
  EXPECT_EQ(anim->currentState(), "Walk");
  EXPECT_TRUE(anim->getBool("isWalking"));
  anim->setBool("isAttacking", true);
  frames(1);
  EXPECT_EQ(anim->currentState(), "Attack");
  frames(28);  // 0.29 s into the swing
  EXPECT_EQ(man.blows, 0);
  // Two frames go from 0.29 s to 0.31 s, so the check does not depend on rounding at exactly 0.3
  // s.
  frames(2);
  EXPECT_EQ(man.blows, 1) << "the blow lands 0.3 s into the swing, once";
  anim->setBool("isAttacking", false);
  // The swing is now at 0.51 s of its 0.6 s, still inside the state although its condition to
  // leave already holds.
  frames(20);
  EXPECT_EQ(anim->currentState(), "Attack") << "the swing plays to its end";
  EXPECT_EQ(man.blows, 1);
  // This reaches 0.66 s, past the end. isWalking was never cleared, so Idle passes straight on to
  // Walk.
  frames(15);
  EXPECT_EQ(anim->currentState(), "Walk") << "back to idle at the end, then walking on";
}

TEST_F(StateLookTest, TheModelBobsWhileWalkingSwingsAndFlashesInTheAttackAndRestsWhenIdle) {
  frames(2);
  EXPECT_EQ(body->transform()->localPosition(), Vector3(0, 1, 0)) << "idle: at rest";
  anim->setBool("isWalking", true);
  frames(21);  // a quarter of the 0.8 s cycle: the top of the bob
  // The rest height 1 plus the full bob of 0.2 gives 1.2; the tolerance covers the frame or so
  // around the peak.
  EXPECT_NEAR(body->transform()->localPosition().y, 1.2f, 0.02f);
  anim->setBool("isWalking", false);
  anim->setBool("isAttacking", true);
  frames(1);
  EXPECT_EQ(look->shownState(), "Attack");
  EXPECT_NEAR(look->shownColor().r, 1.0f, 0.01f) << "the swing starts with a white flash";
  EXPECT_NEAR(shared->color.r, 0.2f, 1e-6f) << "a shared material stays as it was";
  frames(15);  // a quarter of the 0.6 s swing
  EXPECT_NEAR(body->transform()->localEulerAngles().x, 60.0f, 3.0f);
  EXPECT_NEAR(look->shownColor().r, 0.2f, 0.01f) << "the flash is over after 0.1 s";
  anim->setBool("isAttacking", false);
  // 0.8 s is enough for the rest of the swing and for the pose to settle back to rest.
  frames(80);
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_NEAR(body->transform()->localPosition().y, 1.0f, 1e-3f);
  EXPECT_NEAR(body->transform()->localEulerAngles().x, 0.0f, 0.5f);
}

TEST_F(StateLookTest, AHitFlashFadesLinearly) {
  frames(1);
  look->flash(Color(1, 0, 0, 1), 0.1f);
  // Five frames are 0.05 s, half of the 0.1 s flash: red is (1 + 0.2) / 2 = 0.6 and blue is (0 +
  // 0.9) / 2 = 0.45.
  frames(5);
  EXPECT_NEAR(look->shownColor().r, 0.6f, 0.02f);  // halfway from 1 to 0.2
  EXPECT_NEAR(look->shownColor().b, 0.45f, 0.02f);
  // Eleven frames in all, 0.11 s, put the flash past its end, so the tolerance can be much tighter
  // here.
  frames(6);
  EXPECT_NEAR(look->shownColor().r, 0.2f, 1e-4f);
}

}  // namespace
}  // namespace tessalo::animation
