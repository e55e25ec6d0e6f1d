#include "platform/tween/tween.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/tween/engine_stage.hpp"
#include "platform/tween/runner.hpp"

namespace tessalo::tween {
namespace {

using core::Color;
using core::Vector2;

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { defaultRunner().clear(); }
  void TearDown() override { defaultRunner().clear(); }

  // One frame of `dt` seconds on both clocks (or a different real step).
  static void step(float dt, float realDt = -1.0f) {
    defaultRunner().update(dt, realDt < 0.0f ? dt : realDt);
  }
  static void steps(int n, float dt) {
    for (int i = 0; i < n; ++i) step(dt);
  }

  Tween fade(float end, float duration) {
    return to<float>([this] { return value; }, [this](float v) { value = v; }, end, duration)
        .setEase(Ease::Linear);
  }

  float value = 0.0f;
};

TEST_F(TweenTest, MovesFromTheValueAtItsStartToTheEnd) {
  value = 2.0f;
  Tween t = fade(4.0f, 1.0f);
  value = 3.0f;  // the start is read when the tween starts, not when it is made
  step(0.25f);
  EXPECT_FLOAT_EQ(value, 3.25f);
  step(0.5f);
  EXPECT_FLOAT_EQ(value, 3.75f);
  step(0.25f);
  EXPECT_FLOAT_EQ(value, 4.0f);
  EXPECT_FALSE(t.isActive());  // finished tweens leave the runner
  step(0.25f);
  EXPECT_FLOAT_EQ(value, 4.0f);
}

// A callback that clears the runner mid-frame (a scene torn down from a tween's end) leaves the
// tween that ran it, and every other, safe to finish the frame with; nothing moves afterwards.
TEST_F(TweenTest, ClearingTheRunnerFromACallbackEndsEveryTweenSafely) {
  float other = 0.0f;
  fade(1.0f, 0.5f).onUpdate([] { defaultRunner().clear(); });
  to<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).setEase(Ease::Linear);
  step(0.25f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_EQ(defaultRunner().activeCount(), 0u);
  step(0.25f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_FLOAT_EQ(other, 0.0f) << "cleared before its turn in the frame";
}

// A callback that runs the runner again (a frame stepped from inside a tween's callback) must not
// sweep the list under the pass in progress: the inner update does nothing, the outer one finishes.
TEST_F(TweenTest, AnUpdateFromACallbackDoesNothing) {
  float other = 0.0f;
  int updates = 0;
  fade(1.0f, 0.5f).onUpdate([&] {
    ++updates;
    defaultRunner().killAll();
    defaultRunner().update(0.25f, 0.25f);
  });
  to<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).setEase(Ease::Linear);
  step(0.25f);
  EXPECT_EQ(updates, 1);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_FLOAT_EQ(other, 0.0f) << "killed before its turn in the frame";
  EXPECT_EQ(defaultRunner().activeCount(), 0u);
}

TEST_F(TweenTest, EaseShapesTheProgress) {
  fade(1.0f, 1.0f).setEase(Ease::OutQuad);
  step(0.5f);
  EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartCallback) {
  int started = 0;
  fade(1.0f, 1.0f).setDelay(0.5f).onStart([&] { ++started; });
  step(0.25f);
  EXPECT_EQ(value, 0.0f);
  EXPECT_EQ(started, 0);
  step(0.5f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  EXPECT_EQ(started, 1);
  step(0.5f);
  EXPECT_EQ(started, 1);
}

// Values at and around the turning points of both loop kinds, with the callbacks of each pass.
TEST_F(TweenTest, LoopsAtTheirTurningPoints) {
  struct Case {
    LoopType type;
    std::vector<float> expected;  // after each 0.5 s step, over 2 passes of 1 s and one step more
  };
  const Case cases[] = {
      {LoopType::Restart, {0.5f, 1.0f, 0.5f, 1.0f, 1.0f}},
      {LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type == LoopType::Restart ? "restart" : "yoyo");
    value = 0.0f;
    int passes = 0;
    int completions = 0;
    fade(1.0f, 1.0f).setLoops(2, c.type).onStepComplete([&] { ++passes; }).onComplete([&] { ++completions; });
    std::vector<float> seen;
    std::vector<int> passesSeen;
    for (int i = 0; i < 5; ++i) {
      step(0.5f);
      seen.push_back(value);
      passesSeen.push_back(passes);
    }
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i], c.expected[i]) << "step " << i;
    EXPECT_EQ(passesSeen, (std::vector<int>{0, 1, 1, 2, 2}));
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenTest, JustPastARestartTurningPointTheValueIsBackNearTheStart) {
  fade(1.0f, 1.0f).setLoops(kInfiniteLoops);
  step(1.0f);
  EXPECT_FLOAT_EQ(value, 1.0f);
  step(0.125f);
  EXPECT_FLOAT_EQ(value, 0.125f);
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndOneLongFrameCountsEveryPass) {
  int passes = 0;
  bool completed = false;
  Tween t = fade(1.0f, 0.25f)
                .setLoops(kInfiniteLoops, LoopType::Yoyo)
                .onStepComplete([&] { ++passes; })
                .onComplete([&] { completed = true; });
  step(1.125f);  // 4.5 passes in one frame
  EXPECT_EQ(passes, 4);
  EXPECT_FLOAT_EQ(value, 0.5f);
  steps(100, 0.25f);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(t.isPlaying());
}

TEST_F(TweenTest, FromAndRelativeValues) {
  struct Case {
    const char* name;
    float start;
    float given;
    bool relative;
    bool from;
    float atStart;  // right after the tween is made
    float atHalf;
    float atEnd;
  };
  const Case cases[] = {
      {"to", 1.0f, 3.0f, false, false, 1.0f, 2.0f, 3.0f},
      {"relative", 1.0f, 3.0f, true, false, 1.0f, 2.5f, 4.0f},
      {"from", 1.0f, 3.0f, false, true, 3.0f, 2.0f, 1.0f},
      {"relative from", 1.0f, 3.0f, true, true, 4.0f, 2.5f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    value = c.start;
    Tween t = fade(c.given, 1.0f).setRelative(c.relative);
    if (c.from) t.from();
    EXPECT_FLOAT_EQ(value, c.atStart);
    step(0.5f);
    EXPECT_FLOAT_EQ(value, c.atHalf);
    step(0.5f);
    EXPECT_FLOAT_EQ(value, c.atEnd);
  }
}

TEST_F(TweenTest, FromAGivenStartValue) {
  value = 5.0f;
  fade(1.0f, 1.0f).from(0.0f);
  EXPECT_EQ(value, 0.0f);
  step(0.5f);
  EXPECT_FLOAT_EQ(value, 0.5f);
}

TEST_F(TweenTest, AnglesTakeTheShortestWayUnlessFullTurnsAreAsked) {
  struct Case {
    const char* name;
    float start;
    float end;
    RotateMode mode;
    bool relative;
    float atHalf;
    float atEnd;
  };
  const Case cases[] = {
      {"350 to 10 goes +20", 350.0f, 10.0f, RotateMode::Shortest, false, 360.0f, 370.0f},
      {"10 to 350 goes -20", 10.0f, 350.0f, RotateMode::Shortest, false, 0.0f, -10.0f},
      {"0 to 360 shortest stays", 0.0f, 360.0f, RotateMode::Shortest, false, 0.0f, 0.0f},
      {"0 to 360 full turn", 0.0f, 360.0f, RotateMode::FullTurn, false, 180.0f, 360.0f},
      {"a full turn backwards", 90.0f, -360.0f, RotateMode::FullTurn, true, -90.0f, -270.0f},
      {"720 relative in full-turn mode", 0.0f, 720.0f, RotateMode::FullTurn, true, 360.0f, 720.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float angle = c.start;
    toAngle([&] { return angle; }, [&](float a) { angle = a; }, c.end, 1.0f, c.mode)
        .setEase(Ease::Linear)
        .setRelative(c.relative);
    step(0.5f);
    EXPECT_NEAR(angle, c.atHalf, 1e-3f);
    step(0.5f);
    EXPECT_NEAR(angle, c.atEnd, 1e-3f);
  }
}

TEST_F(TweenTest, VectorAndColourValues) {
  Vector2 p{0, 0};
  Color c{1, 1, 1, 0};
  to<Vector2>([&] { return p; }, [&](Vector2 v) { p = v; }, {0, 200}, 0.5f).setEase(Ease::Linear);
  to<Color>([&] { return c; }, [&](Color v) { c = v; }, Color{0, 0, 0, 1}, 0.5f).setEase(Ease::Linear);
  step(0.25f);
  EXPECT_FLOAT_EQ(p.y, 100.0f);
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_FLOAT_EQ(c.a, 0.5f);
}

TEST_F(TweenTest, GameTimeByDefaultRealTimeOnRequest) {
  float real = 0.0f;
  fade(1.0f, 1.0f);
  to<float>([&] { return real; }, [&](float v) { real = v; }, 1.0f, 1.0f).setEase(Ease::Linear).setRealTime();
  step(0.0f, 0.5f);  // time scale 0: game time stands still
  EXPECT_EQ(value, 0.0f);
  EXPECT_FLOAT_EQ(real, 0.5f);
}

TEST_F(TweenTest, CallbackOrderOnTheLastFrame) {
  std::vector<std::string> calls;
  fade(1.0f, 0.5f)
      .onStart([&] { calls.push_back("start"); })
      .onUpdate([&] { calls.push_back("update"); })
      .onStepComplete([&] { calls.push_back("step"); })
      .onComplete([&] { calls.push_back("complete"); });
  step(0.25f);
  step(0.25f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "update", "step", "complete"}));
}

TEST_F(TweenTest, KillByTargetWithOrWithoutCompleting) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "completing" : "not completing");
    value = 0.0f;
    float other = 0.0f;
    int completions = 0;
    fade(1.0f, 1.0f).setTarget(&value).onComplete([&] { ++completions; });
    fade(1.0f, 1.0f).setTarget(&value).setDelay(5.0f);  // not started yet: killed all the same
    to<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f)
        .setTarget(&other)
        .setEase(Ease::Linear);
    step(0.5f);
    EXPECT_EQ(kill(&value, complete), 2);
    EXPECT_FLOAT_EQ(value, complete ? 1.0f : 0.5f);
    EXPECT_EQ(completions, complete ? 1 : 0);
    EXPECT_FALSE(isTweening(&value));
    step(0.5f);
    EXPECT_FLOAT_EQ(value, complete ? 1.0f : 0.5f);
    EXPECT_FLOAT_EQ(other, 1.0f);  // other targets run on
    defaultRunner().clear();
  }
}

TEST_F(TweenTest, AGoneTargetEndsItsTweenWithoutCallingIt) {
  auto alive = std::make_shared<bool>(true);
  int setterCalls = 0;
  int callbacks = 0;
  to<float>([] { return 0.0f; }, [&](float) { ++setterCalls; }, 1.0f, 1.0f)
      .linkTo([alive] { return *alive; })
      .onUpdate([&] { ++callbacks; })
      .onComplete([&] { ++callbacks; });
  step(0.25f);
  EXPECT_EQ(setterCalls, 1);
  *alive = false;
  step(0.25f);
  step(1.0f);
  EXPECT_EQ(setterCalls, 1);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(defaultRunner().activeCount(), 0u);
  // Killing with completion does not call into a gone target either.
  *alive = true;
  Tween t = to<float>([] { return 0.0f; }, [&](float) { ++setterCalls; }, 1.0f, 1.0f).linkTo([alive] {
    return *alive;
  });
  *alive = false;
  t.kill(true);
  EXPECT_EQ(setterCalls, 1);
}

TEST_F(TweenTest, KeptTweenPausesAndRestartsWithItsDelay) {
  Tween t = fade(1.0f, 1.0f).setDelay(0.5f).setAutoKill(false);
  steps(3, 0.5f);
  EXPECT_FLOAT_EQ(value, 1.0f);
  EXPECT_TRUE(t.isActive());
  EXPECT_TRUE(t.isComplete());
  t.restart();
  EXPECT_EQ(value, 0.0f);  // back to the start value at once
  step(0.5f);
  EXPECT_EQ(value, 0.0f);  // the delay runs again
  step(0.25f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  t.pause();
  step(0.5f);
  EXPECT_FLOAT_EQ(value, 0.25f);
  t.play();
  step(0.5f);
  EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, CallbacksMayKillOrStartTweens) {
  Tween first = fade(1.0f, 0.5f);
  Tween second;
  first.onUpdate([&] {
    if (value >= 0.5f) {
      first.kill();
      second = fade(0.0f, 0.5f);  // added mid-update: moves from the next frame
    }
  });
  step(0.25f);
  EXPECT_FLOAT_EQ(value, 0.5f);
  EXPECT_FALSE(first.isActive());
  EXPECT_TRUE(second.isActive());
  EXPECT_FLOAT_EQ(value, 0.5f);
  step(0.25f);
  EXPECT_FLOAT_EQ(value, 0.25f);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnItsFirstFrame) {
  int completions = 0;
  fade(1.0f, 0.0f).onComplete([&] { ++completions; });
  step(0.016f);
  EXPECT_EQ(value, 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EmptyHandlesIgnoreEveryCall) {
  Tween t;
  t.setEase(Ease::OutBack).setLoops(3).onComplete([] {}).kill(true);
  t.restart();
  EXPECT_FALSE(t.isActive());
  EXPECT_EQ(t.duration(), 0.0f);
}

TEST_F(TweenTest, AThrowingCallbackEndsOnlyItsOwnTween) {
  fade(1.0f, 1.0f).onUpdate([] { throw std::runtime_error("boom"); });
  float other = 0.0f;
  to<float>([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).setEase(Ease::Linear);
  EXPECT_NO_THROW(step(0.5f));
  EXPECT_FLOAT_EQ(other, 0.5f);
  EXPECT_EQ(defaultRunner().activeCount(), 1u);
}

TEST(TweenModule, TheRunnersModuleMovesTweensInTheEnginesFramesUntilItEnds) {
  engine::Engine engine;
  const engine::Module module = tweenModule();
  EXPECT_EQ(module.name, "tween");
  std::shared_ptr<void> running = module.start(engine::ModuleContext{engine, true});
  float value = 0.0f;
  to<float>([&value] { return value; }, [&value](float v) { value = v; }, 10.0f, 1.0f).setEase(Ease::Linear);
  engine.runFor(0.5);
  EXPECT_NEAR(value, 5.0f, 0.2f);
  running.reset();
  const float stopped = value;
  engine.runFor(0.3);
  EXPECT_EQ(value, stopped) << "the stage hook went with the module";
  defaultRunner().clear();  // its setter points at this test's local
}

}  // namespace
}  // namespace tessalo::tween

namespace tessalo::tween {
namespace {

// A running tween's frame step takes a shortcut inside a pass; seeking to the same time takes the
// general path. Both must show the very same bits every frame, across loop turns, delays and eases,
// steps that land exactly on a pass's end included.
TEST(TweenStepTest, StepsShowTheSameValuesAsSeekingFrameByFrame) {
  struct Case {
    float duration;
    float dt;
    float delay;
    int loops;
    LoopType type;
    Ease ease;
  };
  const Case cases[] = {
      {1.0f, 1.0f / 60.0f, 0.0f, kInfiniteLoops, LoopType::Yoyo, Ease::OutQuad},
      {0.5f, 0.125f, 0.0f, 5, LoopType::Restart, Ease::Linear},  // lands exactly on every end
      {0.5f, 0.125f, 0.25f, 4, LoopType::Yoyo, Ease::InOutCubic},
      {0.1f, 0.1f / 3.0f, 0.3f, 7, LoopType::Yoyo, Ease::OutBack},
      {0.3f, 0.07f, 0.05f, kInfiniteLoops, LoopType::Restart, Ease::OutElastic},
      {2.0f, 1.0f / 30.0f, 1.0f, 1, LoopType::Restart, Ease::InSine},
      {0.016f, 1.0f / 60.0f, 0.0f, 50, LoopType::Yoyo, Ease::OutBounce},  // passes shorter than a frame
      {1.0f, 1.0f / 3.0f, 0.0f, kInfiniteLoops, LoopType::Yoyo, Ease::Linear},  // sums a hair off each end
      {0.7f, 0.1f, 0.0f, kInfiniteLoops, LoopType::Restart, Ease::InOutQuad},
  };
  for (const Case& c : cases) {
    float stepped = 0.0f;
    float sought = 0.0f;
    float run = 0.0f;  // stepped as the runner steps a tween that holds its track
    auto setUp = [&](detail::TweenNode& node) {
      node.delay = c.delay;
      node.setLoops(c.loops, c.type);
      node.ease = c.ease;
    };
    auto make = [&](float& target) {
      auto node = std::make_shared<detail::TweenNode>(
          std::make_unique<detail::ValueTrack<float>>([&target] { return target; },
                                                      [&target](float v) { target = v; }, 3.0f),
          c.duration);
      setUp(*node);
      return node;
    };
    auto a = make(stepped);
    auto b = make(sought);
    auto held = std::make_shared<detail::TweenNodeWith<detail::ValueTrack<float>>>(
        c.duration, [&run] { return run; }, [&run](float v) { run = v; }, 3.0f);
    setUp(*held);
    float elapsed = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
      a->advance(c.dt);
      held->runFrame(c.dt, c.dt);
      elapsed += c.dt;
      b->seek(elapsed - c.delay, true);
      ASSERT_EQ(std::bit_cast<std::uint32_t>(stepped), std::bit_cast<std::uint32_t>(sought))
          << "duration " << c.duration << " dt " << c.dt << " frame " << frame;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(run), std::bit_cast<std::uint32_t>(sought))
          << "held track, duration " << c.duration << " dt " << c.dt << " frame " << frame;
      ASSERT_EQ(a->completedLoops(), b->completedLoops()) << "duration " << c.duration << " frame " << frame;
      ASSERT_EQ(a->completed(), b->completed()) << "duration " << c.duration << " frame " << frame;
    }
  }
}

// A running tween takes a frame's step from what its last seek worked out; whatever changes that
// (its loops, a callback, a pause, a restart) must count from the very next frame.
TEST(TweenStepTest, ChangesWhileRunningCountFromTheNextFrame) {
  defaultRunner().clear();
  float value = 0.0f;
  Tween t = to<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                .setEase(Ease::Linear)
                .setLoops(kInfiniteLoops, LoopType::Restart)
                .setAutoKill(false);
  auto frames = [](int n) {
    for (int i = 0; i < n; ++i) defaultRunner().update(0.1f, 0.1f);
  };
  frames(15);  // in the second pass
  EXPECT_FALSE(t.isComplete());
  t.setLoops(2);  // the pass under way becomes the last one
  frames(4);
  EXPECT_FALSE(t.isComplete());
  frames(1);
  EXPECT_TRUE(t.isComplete());
  EXPECT_FLOAT_EQ(value, 1.0f);

  int updates = 0;
  t.restart();
  frames(3);
  t.onUpdate([&] { ++updates; });
  frames(1);
  EXPECT_EQ(updates, 1);
  t.pause();
  const float held = value;
  frames(2);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(value, held);
  t.play();
  frames(1);
  EXPECT_EQ(updates, 2);
  EXPECT_GT(value, held);
  defaultRunner().clear();
}

}  // namespace
}  // namespace tessalo::tween
