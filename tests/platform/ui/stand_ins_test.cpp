// The animator, clip animation and particle stand-ins on the hand-stepped clock.
#include <gtest/gtest.h>

#include "platform/engine/time.hpp"
#include "platform/render/frame.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/legacy_animation.hpp"
#include "platform/ui/particle_system.hpp"
#include "tests/platform/ui/ui_test_scene.hpp"

namespace tessalo::ui {
namespace {

using Kind = Animator::Condition::Kind;

// Each test gets its own fixture, and so a scene and engine of its own. runTo only moves time
// forward; its 1e-9 tolerance keeps the rounding gathered over many 0.01 s steps from adding one
// step too many.
class StandInsTest : public ::testing::Test {
 protected:
  // Steps of 0.01 s until game time reaches t.
  void runTo(double t) {
    while (engine::Time::time() < t - 1e-9) scene.engine.step(0.01);
  }
  testing::UiScene scene;
};

TEST_F(StandInsTest, AnimatorTransitionsOnParametersFiresEventsAndEnds) {
  Animator* a = engine::GameObject::create("Gift")->addComponent<Animator>();
  a->addState("Idle", 1.0f, true);
  a->addState("Open", 0.5f);
  a->addState("Shown", 0.0f);
  // Both conditions must hold together: setting GiftStatus alone leaves the animator in Idle, and
  // Open follows only once Go is set as well.
  a->addTransition("", "Open", {{"GiftStatus", Kind::Equals, 1}, {"Go", Kind::IfTrue}});
  a->addTransition("Open", "Shown", {}, true);
  std::vector<std::string> calls;
  a->addEvent("Open", 0.3f, "ShowButton", [&calls] { calls.push_back("ShowButton"); });
  a->addEvent("Open", 0.5f, "PlayParticleSystem", [&calls] { calls.push_back("PlayParticleSystem"); });
  std::vector<std::string> ends;
  a->onStateEnd.subscribe([&ends](const std::string& s) { ends.push_back(s); });

  scene.step();
  EXPECT_EQ(a->currentState(), "Idle");
  a->setInteger("GiftStatus", 1);
  scene.step();
  EXPECT_EQ(a->currentState(), "Idle") << "one condition is not enough";
  a->setTrigger("Go");
  // Taken before the step that enters Open, so the state's own time may trail start by up to a
  // step. The checks at 0.29 and 0.32 leave room for that around the event at 0.3.
  const double start = engine::Time::time();
  scene.engine.step(0.01);
  EXPECT_EQ(a->currentState(), "Open");
  EXPECT_FALSE(a->getTrigger("Go")) << "the transition used the trigger up";
  runTo(start + 0.29);
  EXPECT_TRUE(calls.empty());
  runTo(start + 0.32);
  EXPECT_EQ(calls, (std::vector<std::string>{"ShowButton"}));
  // The second event sits at 0.5, exactly the length of Open, so it must fire before the end of
  // the state moves the animator on to Shown.
  runTo(start + 0.55);
  EXPECT_EQ(calls, (std::vector<std::string>{"ShowButton", "PlayParticleSystem"}));
  scene.engine.step(0.01);
  EXPECT_EQ(a->currentState(), "Shown");
  // Idle had run for only a few short steps of its 1.0 s when Open took over, and leaving it early
  // reported no end.
  EXPECT_EQ(ends.front(), "Open");
  EXPECT_EQ(a->parameterCount(), 2);

  // The used-up trigger matters here: GiftStatus is still 1, so a Go left set could pull the
  // animator back to Open.
  a->play("Idle");
  a->speed = 2.0f;
  const double idle = engine::Time::time();
  // At speed 2 the 1.0 s loop lasts 0.5 s of game time, so 0.51 s covers one end.
  runTo(idle + 0.51);
  EXPECT_GE(std::count(ends.begin(), ends.end(), "Idle"), 1) << "a looping state ends each loop, here at double speed";
  a->play("Missing");
  EXPECT_EQ(a->currentState(), "Idle");
}

TEST_F(StandInsTest, ClipAnimationsPlayByNameStopAndFireEvents) {
  Animation* anim = engine::GameObject::create("Chest")->addComponent<Animation>();
  anim->addClip("GiftInit", 0.4f);
  anim->addClip("Gift", 1.0f, Animation::WrapMode::Loop);
  int hits = 0;
  anim->addEvent("GiftInit", 0.2f, [&hits] { ++hits; });
  EXPECT_TRUE(anim->play("GiftInit"));
  // A refused play returns false and leaves the running clip alone, as the isPlaying check on
  // GiftInit confirms.
  EXPECT_FALSE(anim->play("Bonus2"));
  const double start = engine::Time::time();
  runTo(start + 0.19);
  EXPECT_EQ(hits, 0);
  EXPECT_TRUE(anim->isPlaying("GiftInit"));
  runTo(start + 0.21);
  EXPECT_EQ(hits, 1);
  runTo(start + 0.41);
  EXPECT_FALSE(anim->isPlaying());
  anim->play("Gift");
  runTo(start + 3.0);
  EXPECT_TRUE(anim->isPlaying("Gift"));
  // After about three loops the clip's time has wrapped, so it stays below the length of 1.0
  // rather than reading 3.0.
  EXPECT_LT(anim->time("Gift"), 1.0f);
  anim->stop("Gift");
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(StandInsTest, ParticlesBurstFadeAndStop) {
  Canvas* canvas = scene.canvas("Canvas", 0);
  engine::GameObject* o = testing::UiScene::rect("Sparks", canvas->gameObject(), {10, 10}, {0, 0});
  ParticleSystem* ps = o->addComponent<ParticleSystem>();
  // The duration outlasts the lifetime, which lets the test see the particles gone at 0.45 s
  // before it checks at 0.6 s that the system itself has ended.
  ps->duration = 0.5f;
  ps->startLifetime = 0.4f;
  ps->play();
  EXPECT_TRUE(ps->isPlaying());
  // The burst comes from play() itself, since no engine step has run yet.
  EXPECT_EQ(ps->particleCount(), ps->burstCount);
  EXPECT_FALSE(render::buildFrame().items.empty()) << "a burst is drawn";
  const double start = engine::Time::time();
  runTo(start + 0.45);
  EXPECT_EQ(ps->particleCount(), 0) << "every particle lives at most its lifetime";
  runTo(start + 0.6);
  EXPECT_FALSE(ps->isPlaying()) << "a one-shot system stops after its duration";

  ps->loop = true;
  ps->rateOverTime = 50;
  ps->play();
  // Two seconds is four times the duration, so only looping can keep the system playing.
  runTo(engine::Time::time() + 2.0);
  EXPECT_TRUE(ps->isPlaying());
  // Clearing takes effect at once: the count is 0 without another step.
  ps->stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
}

}  // namespace
}  // namespace tessalo::ui
