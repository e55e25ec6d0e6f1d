/*
 * Plays sequences of tweens through the shared default runner in hand-picked frame steps and
 * checks values, callback order and lifetime after them. A sequence lays tweens, gaps and
 * callbacks on one timeline and moves its children itself; the runner steps only the sequence.
 * Building one is enough to get it running, so the tests just call step() and look at the values.
 * Tweens write into the fixture's floats through references, which is why the runner is emptied
 * around each test.
 */
#include "platform/tween/sequence.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/tween/effect_slot.hpp"
#include "platform/tween/runner.hpp"

namespace tessalo::tween {
namespace {

class SequenceTest : public ::testing::Test {
 protected:
  // The runner outlives the fixture, so a tween left in it would go on writing to floats that no
  // longer exist. Clearing first also keeps activeCount() free of other tests' tweens.
  void SetUp() override { defaultRunner().clear(); }
  void TearDown() override { defaultRunner().clear(); }

  static void step(float dt) { defaultRunner().update(dt, dt); }

  // The closures keep a reference to v, so v must outlive the tween. Linear easing makes expected
  // values plain proportions of the elapsed time.
  static Tween linear(float& v, float end, float duration) {
    return to<float>([&v] { return v; }, [&v](float x) { v = x; }, end, duration).setEase(Ease::Linear);
  }

  float a = 0.0f;
  float b = 0.0f;
  std::vector<std::string> log;
};

TEST_F(SequenceTest, AppendInsertIntervalAndCallbacksAtTheirTimes) {
  Sequence seq;
  seq.append(linear(a, 1.0f, 0.5f))                       // 0 .. 0.5
      .insert(0.25f, linear(b, 1.0f, 0.5f))               // 0.25 .. 0.75
      .appendCallback([&] { log.push_back("after b"); })  // at 0.75, the end so far
      .appendInterval(0.25f)                              // to 1.0
      .appendCallback([&] { log.push_back("end"); })
      .insertCallback(0.0f, [&] { log.push_back("begin"); })
      .onComplete([&] { log.push_back("complete"); });
  // Callbacks take no time: b ends at 0.75 and the interval adds 0.25.
  EXPECT_FLOAT_EQ(seq.duration(), 1.0f);

  step(0.25f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(b, 0.0f);
  // "begin" was added last but fires first, because order on the timeline goes by time.
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  step(0.25f);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  step(0.125f);
  // At 0.625 s no further callback is due.
  EXPECT_EQ(log.size(), 1u);
  step(0.125f);  // 0.75
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "after b"}));
  step(0.25f);  // 1.0
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "after b", "end", "complete"}));
  EXPECT_FALSE(seq.isActive());
}

TEST_F(SequenceTest, JoinStartsWithTheLastOneAndDelaysShiftOnTheTimeline) {
  Sequence seq;
  // The join shares a's start at 0, and b's delay counts towards the length: 0.5 + 1.0 = 1.5.
  seq.append(linear(a, 1.0f, 0.5f)).join(linear(b, 1.0f, 1.0f).setDelay(0.5f));
  EXPECT_FLOAT_EQ(seq.duration(), 1.5f);
  step(0.5f);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_EQ(b, 0.0f);
  step(0.5f);
  EXPECT_FLOAT_EQ(b, 0.5f);
}

// The steps of a shake: one value through a chain of appended tweens, each starting where the
// last one ended, even when a long frame skips whole steps.
TEST_F(SequenceTest, ChainedStepsOnOneValue) {
  const float angles[] = {10, 0, -10, 0, 10, 0, -10, 0};
  Sequence seq;
  for (float angle : angles) seq.append(linear(a, angle, 0.25f));
  step(0.125f);
  EXPECT_FLOAT_EQ(a, 5.0f);
  step(0.125f);
  EXPECT_FLOAT_EQ(a, 10.0f);
  // Time is now 0.625 s, halfway through the step from 0 to -10 that spans 0.5 to 0.75. Step 2
  // must still leave its end value 0 as the start of step 3.
  step(0.375f);  // skips the end of step 2 and lands in step 3
  EXPECT_FLOAT_EQ(a, -5.0f);
  step(5.0f);
  EXPECT_FLOAT_EQ(a, 0.0f);
}

TEST_F(SequenceTest, RestartLoopsRewindToTheStartValuesAndFireEachPass) {
  a = 0.0f;
  int passes = 0;
  int begins = 0;
  Sequence seq;
  seq.insertCallback(0.0f, [&] { ++begins; })
      .append(linear(a, 1.0f, 0.5f))
      .appendInterval(0.5f)
      .setLoops(kInfiniteLoops)
      .onStepComplete([&] { ++passes; });
  step(0.75f);
  EXPECT_FLOAT_EQ(a, 1.0f);
  step(0.25f);  // exactly at the turning point: the end of the pass is shown
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_EQ(passes, 1);
  step(0.25f);
  EXPECT_FLOAT_EQ(a, 0.5f);  // the new pass started again from the start value
  EXPECT_EQ(begins, 2);
  // From 1.25 s to 3.25 s this one frame crosses the ends at 2 s and 3 s, so both passes and both
  // new beginnings must be counted.
  step(2.0f);
  EXPECT_EQ(passes, 3);
  EXPECT_EQ(begins, 4);
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
  Sequence seq;
  seq.append(linear(a, 1.0f, 0.5f)).append(linear(b, 1.0f, 0.5f)).setLoops(2, LoopType::Yoyo);
  step(1.0f);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 1.0f);
  // 1.25 s on the way back equals 0.75 s on the timeline: a is still at its end and b is half
  // done.
  step(0.25f);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  // 1.75 s maps to 0.25 s, so b has been rewound to its start and a is halfway.
  step(0.5f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 0.0f);
  step(0.25f);
  EXPECT_FLOAT_EQ(a, 0.0f);
  EXPECT_FALSE(seq.isActive());
}

TEST_F(SequenceTest, ChildCallbacksAndNestedSequences) {
  Sequence inner;
  inner.append(linear(b, 1.0f, 0.5f).onComplete([&] { log.push_back("b done"); }));
  Sequence outer;
  outer.append(linear(a, 1.0f, 0.5f).onComplete([&] { log.push_back("a done"); })).append(inner);
  step(0.5f);
  EXPECT_EQ(log, (std::vector<std::string>{"a done"}));
  step(0.25f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  step(0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"a done", "b done"}));
  // Neither the finished outer sequence nor the inner one remains in the runner.
  EXPECT_EQ(defaultRunner().activeCount(), 0u);
}

TEST_F(SequenceTest, KillByTargetEndsTheWholeSequence) {
  Sequence seq;
  seq.append(linear(a, 1.0f, 0.5f).setTarget(&a)).appendCallback([&] { log.push_back("end"); });
  step(0.25f);
  EXPECT_TRUE(isTweening(&a));
  // The target is set on the child alone, yet the kill finds the sequence through it and counts it
  // as one.
  EXPECT_EQ(kill(&a), 1);
  step(1.0f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_TRUE(log.empty());

  Sequence completed;
  completed.append(linear(b, 1.0f, 0.5f).setTarget(&b)).appendCallback([&] { log.push_back("end"); });
  // Completing works before the first frame too: the value jumps to its end and the callback on
  // the timeline fires.
  kill(&b, true);
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"end"}));
}

TEST_F(SequenceTest, ASequenceEndsSilentlyWhenOneOfItsTargetsIsGone) {
  auto alive = std::make_shared<bool>(true);
  Sequence seq;
  seq.append(linear(a, 1.0f, 0.5f).linkTo([alive] { return *alive; }))
      .append(linear(b, 1.0f, 0.5f))
      .appendCallback([&] { log.push_back("end"); })
      .onComplete([&] { log.push_back("complete"); });
  step(0.25f);
  *alive = false;
  // Long enough to finish everything, so unchanged values and an empty log show that the dead link
  // stopped the second tween and the callbacks as well.
  step(2.0f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_EQ(b, 0.0f);
  EXPECT_TRUE(log.empty());
}

TEST_F(SequenceTest, ATweenJoinsOneSequenceOnlyAndLeavesTheRunner) {
  Tween t = linear(a, 1.0f, 0.5f);
  Sequence first;
  Sequence second;
  first.append(t);
  second.append(t);
  // The second append is ignored, since the tween already belongs to the first sequence.
  EXPECT_FLOAT_EQ(second.duration(), 0.0f);
  step(0.25f);
  EXPECT_FLOAT_EQ(a, 0.5f);  // moved once per frame, by the first sequence
}

TEST_F(SequenceTest, KeptSequenceRestartsFromItsStart) {
  Sequence seq;
  seq.append(linear(a, 1.05f, 0.3f))
      .append(linear(a, 0.95f, 0.3f))
      .append(linear(a, 1.0f, 0.3f))
      .setAutoKill(false);
  // Set after building but before the first step; the start value is read only when the tween
  // starts.
  a = 1.0f;
  step(0.3f);
  step(0.3f);
  step(0.3f);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_TRUE(seq.isComplete());
  // Possible because auto-kill is off, which keeps the finished sequence usable.
  seq.restart();
  // Half of the first step, from 1.0 towards 1.05.
  step(0.15f);
  EXPECT_FLOAT_EQ(a, 1.025f);
}

// One effect per kind: a new fade stops the running one (without its callbacks), whether the
// running one is a tween or a sequence.
TEST_F(SequenceTest, AnEffectSlotKeepsOneRunningEffect) {
  EffectSlot slot;
  slot.start(linear(a, 1.0f, 1.0f)).onComplete([&] { log.push_back("first"); });
  step(0.5f);
  slot.start(linear(a, 0.0f, 0.5f)).onComplete([&] { log.push_back("second"); });
  step(0.25f);
  EXPECT_FLOAT_EQ(a, 0.25f) << "only the second moves it, from where the first left it";
  Sequence shake;
  shake.append(linear(a, 10.0f, 0.25f)).appendCallback([&] { log.push_back("shake"); });
  slot.start(shake);
  EXPECT_TRUE(slot.running());
  step(0.125f);
  // Stopping is silent like replacing: none of the three effects reaches its callback, so the log
  // stays empty.
  slot.stop();
  step(1.0f);
  EXPECT_FALSE(slot.running());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(defaultRunner().activeCount(), 0u);
}

}  // namespace
}  // namespace tessalo::tween
