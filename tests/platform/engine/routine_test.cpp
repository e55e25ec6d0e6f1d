// Routines: each kind of wait lands on the frame it should, nesting, stopping and host lifetime.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"

namespace tessalo::engine {
namespace {

// Runs coroutines on a component and checks on which frame each wait lets them go on. Host's
// routines write to trace as they pass each point, often with Time::frameCount, so a test compares
// text to learn both order and frame. startRoutine runs a routine up to its first wait, and
// engine.step then resumes the ones that are due. The handles it returns tell whether a routine is
// still running and can stop it.
class Host final : public Component {
 public:
  std::vector<std::string> trace;
  bool flag = false;

  Routine seconds(float s) {
    trace.push_back("begin");
    co_await waitSeconds(s);
    trace.push_back("after " + std::to_string(Time::frameCount()));
  }
  Routine realtime(float s) {
    co_await waitRealtime(s);
    trace.push_back("real");
  }
  Routine frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await nextFrame();
      trace.push_back("frame " + std::to_string(Time::frameCount()));
    }
  }
  Routine until() {
    // The predicate reads flag through the host each time it is checked, so a test can change the
    // flag between frames.
    co_await waitUntil([this] { return flag; });
    trace.push_back("until");
    co_await waitWhile([this] { return flag; });
    trace.push_back("while");
  }
  Routine inner() {
    trace.push_back("inner begin");
    co_await waitSeconds(0.5f);
    trace.push_back("inner end");
  }
  Routine instant() {
    trace.push_back("instant");
    // Without a co_ keyword in its body this would be an ordinary function, not a coroutine that
    // ends at once.
    co_return;
  }
  Routine outer() {
    trace.push_back("outer begin");
    co_await instant();
    co_await inner();
    trace.push_back("outer end");
  }
  Routine endOfFrameTwice() {
    co_await endOfFrame();
    trace.push_back("eof " + std::to_string(Time::frameCount()));
    co_await endOfFrame();
    trace.push_back("eof " + std::to_string(Time::frameCount()));
  }
  Routine throws() {
    co_await nextFrame();
    // Thrown after a wait, so the exception comes up while the engine resumes the routine and not
    // inside startRoutine.
    throw std::runtime_error("bad");
  }
  Routine nestedThrow() {
    co_await throws();
    trace.push_back("after throw");
  }
  Routine waitsFor(RoutineHandle other) {
    // Awaits a routine that was started on its own and has its own handle, unlike outer, which
    // runs its callees as part of itself.
    co_await other;
    trace.push_back("other ended");
  }
  // The tag is taken by value so that it lives in the coroutine's frame; a reference to the
  // caller's temporary would dangle after the first wait.
  Routine tagged(std::string tag, float first, float second) {
    co_await waitSeconds(first);
    trace.push_back(tag + " woke " + std::to_string(Time::frameCount()));
    co_await nextFrame();
    trace.push_back(tag + " frame " + std::to_string(Time::frameCount()));
    co_await waitSeconds(second);
    trace.push_back(tag + " again " + std::to_string(Time::frameCount()));
  }
  Routine stopsItself() {
    trace.push_back("before stop");
    // Stops the very routine that is running. Its code goes on to the next co_await and is not
    // resumed from there.
    stopAllRoutines();
    co_await nextFrame();
    trace.push_back("never");
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  Engine engine;
  Host* host = GameObject::create("Host")->addComponent<Host>();
};

TEST_F(RoutineTest, StartingRunsSynchronouslyUpToTheFirstWait) {
  host->startRoutine(host->seconds(1.0f));
  EXPECT_EQ(host->trace, std::vector<std::string>{"begin"});
  RoutineHandle done = host->startRoutine(host->instant());
  EXPECT_FALSE(done.running()) << "a routine without waits is over when startRoutine returns";
}

TEST_F(RoutineTest, WaitSecondsResumesOnTheFirstFrameAtOrPastTheDeadline) {
  host->startRoutine(host->seconds(1.0f));
  engine.step(0.5);
  engine.step(0.49);
  EXPECT_EQ(host->trace.size(), 1u) << "0.99 s";
  engine.step(0.02);
  // The waits add up to 1.01 s on the third step, so the routine resumes there and records frame
  // 3.
  EXPECT_EQ(host->trace.back(), "after 3");
}

TEST_F(RoutineTest, WaitSecondsFollowsTheTimeScaleAndRealTimeDoesNot) {
  Time::setTimeScale(0.0f);
  host->startRoutine(host->seconds(0.5f));
  host->startRoutine(host->realtime(0.5f));
  engine.step(0.3);
  engine.step(0.19);
  // After 0.49 real seconds neither wait is over; the next step brings real time to 0.51 while
  // game time stays at 0.
  EXPECT_EQ(host->trace, std::vector<std::string>{"begin"});
  engine.step(0.02);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"begin", "real"}));
  engine.step(5.0);
  EXPECT_EQ(host->trace.size(), 2u) << "game time stands still";
  Time::setTimeScale(0.5f);
  engine.step(0.3);
  engine.step(0.3);
  engine.step(0.3);
  engine.step(0.3);  // 0.6 game seconds in all
  // At half speed three steps give 0.45 game seconds, short of 0.5, and the fourth gives 0.6. Four
  // frames ran before these, so the wake falls on frame 8.
  EXPECT_EQ(host->trace.back(), "after 8");
}

TEST_F(RoutineTest, ZeroSecondsAndNextFrameWaitForTheNextFrame) {
  host->startRoutine(host->seconds(0.0f));
  host->startRoutine(host->frames(2));
  EXPECT_EQ(host->trace, std::vector<std::string>{"begin"});
  engine.step(0.01);
  // A wait of zero seconds still gives up the current frame. Both routines resume in frame 1, in
  // the order they were started.
  EXPECT_EQ(host->trace, (std::vector<std::string>{"begin", "after 1", "frame 1"}));
  engine.step(0.01);
  EXPECT_EQ(host->trace.back(), "frame 2");
}

TEST_F(RoutineTest, ARoutineStartedDuringUpdateWaitingOneFrameResumesInTheNextFrame) {
  class Starter final : public Component {
   public:
    Host* target = nullptr;

   protected:
    void update() override {
      // Update runs before the routine stage of the same frame, so a wait that merely looked for
      // the next routine stage would already end in frame 2.
      if (Time::frameCount() == 2) target->startRoutine(target->frames(1));
    }
  };
  host->gameObject()->addComponent<Starter>()->target = host;
  engine.step(0.01);
  engine.step(0.01);
  EXPECT_TRUE(host->trace.empty());
  engine.step(0.01);
  EXPECT_EQ(host->trace, std::vector<std::string>{"frame 3"});
}

TEST_F(RoutineTest, ConditionsAreCheckedOncePerFrame) {
  host->flag = true;  // already true: still waits for the first check, in the next frame
  host->startRoutine(host->until());
  EXPECT_TRUE(host->trace.empty());
  engine.step(0.01);
  EXPECT_EQ(host->trace, std::vector<std::string>{"until"});
  engine.step(0.01);
  // The flag is still true at the check in frame 2, so waitWhile keeps waiting.
  EXPECT_EQ(host->trace.size(), 1u);
  host->flag = false;
  engine.step(0.01);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"until", "while"}));
}

TEST_F(RoutineTest, NestedRoutinesResumeTheirCallerWhenTheyEnd) {
  RoutineHandle h = host->startRoutine(host->outer());
  // Three entries before any step: instant finishes without a wait, so outer goes straight on into
  // inner, which stops at its half second.
  EXPECT_EQ(host->trace, (std::vector<std::string>{"outer begin", "instant", "inner begin"}));
  engine.step(0.49);
  EXPECT_TRUE(h.running());
  EXPECT_EQ(host->trace.size(), 3u);
  engine.step(0.02);
  // Inner's end and the rest of outer happen in the same frame, with no extra frame lost on
  // returning to the caller.
  EXPECT_EQ(host->trace,
            (std::vector<std::string>{"outer begin", "instant", "inner begin", "inner end", "outer end"}));
  EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, StoppingOrFailingInsideANestedRoutineEndsTheWholeChain) {
  RoutineHandle h = host->startRoutine(host->outer());
  engine.step(0.2);
  // The handle belongs to the outermost routine, but the one asleep is inner; stopping the handle
  // has to end both. The following 1.0 s would otherwise wake inner.
  h.stop();
  engine.step(1.0);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"outer begin", "instant", "inner begin"}));

  host->trace.clear();
  core::LogCapture capture;
  RoutineHandle failing = host->startRoutine(host->nestedThrow());
  engine.step(0.01);
  // The failure comes in the first step; this one gives the caller a chance to go on wrongly.
  engine.step(0.01);
  EXPECT_FALSE(failing.running());
  EXPECT_TRUE(host->trace.empty()) << "the caller does not go on after its callee failed";
}

TEST_F(RoutineTest, EndOfFrameResumesAfterRenderOfTheSameFrameThenOfTheNext) {
  std::vector<std::string> order;
  engine.addStageHook(Stage::Render, [&](float) { host->trace.push_back("render"); });
  host->startRoutine(host->endOfFrameTwice());
  engine.step(0.01);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"render", "eof 1"}));
  engine.step(0.01);
  // The second wait begins during the end of frame 1, yet is not served there again: another
  // render comes before "eof 2".
  EXPECT_EQ(host->trace, (std::vector<std::string>{"render", "eof 1", "render", "eof 2"}));
}

TEST_F(RoutineTest, AnotherStartedRoutineCanBeAwaited) {
  RoutineHandle first = host->startRoutine(host->seconds(0.5f));
  host->startRoutine(host->waitsFor(first));
  engine.step(0.49);
  EXPECT_EQ(host->trace, std::vector<std::string>{"begin"});
  engine.step(0.02);  // the waiter comes after the awaited one in the same routine stage
  EXPECT_EQ(host->trace, (std::vector<std::string>{"begin", "after 2", "other ended"}));
}

TEST_F(RoutineTest, RoutinesDueInTheSameFrameResumeInStartOrderWhateverTheirWakeTimes) {
  // Started late-waking first; every wait falls due on frame 2, and then on frame 4.
  host->startRoutine(host->tagged("a", 0.9f, 0.5f));
  host->startRoutine(host->tagged("b", 0.1f, 0.9f));
  host->startRoutine(host->tagged("c", 0.5f, 0.0f));
  engine.step(0.05);
  EXPECT_TRUE(host->trace.empty());
  engine.step(1.0);
  // At 1.05 s all three deadlines have passed. Going by wake time the order would be b, c, a, but
  // start order decides.
  EXPECT_EQ(host->trace, (std::vector<std::string>{"a woke 2", "b woke 2", "c woke 2"}));
  host->trace.clear();
  engine.step(0.01);
  engine.step(1.0);
  // The second waits of 0.5, 0.9 and 0 seconds would put c first if sorted by deadline; start
  // order holds here as well.
  EXPECT_EQ(host->trace, (std::vector<std::string>{"a frame 3", "b frame 3", "c frame 3", "a again 4",
                                                   "b again 4", "c again 4"}));
}

TEST_F(RoutineTest, ManyStoppedSleepersNeverResumeAndALiveOneStillDoes) {
  RoutineHandle live = host->startRoutine(host->seconds(2.0f));
  for (int i = 0; i < 500; ++i) {
    RoutineHandle doomed = host->startRoutine(host->seconds(0.5f + 0.001f * static_cast<float>(i)));
    engine.step(0.001);  // each one goes to sleep before it is stopped
    host->stopRoutine(doomed);
  }
  // The loop took 0.5 s, so the time is now 1.5 s. The last stopped sleeper began near 0.499 with
  // a wait of 0.999, so all 500 deadlines have passed, while the live one waits until 2.0.
  engine.step(1.0);
  // One begin from the live routine and 500 from the stopped ones.
  EXPECT_EQ(host->trace.size(), 501u) << "only the begins";
  engine.step(1.0);
  EXPECT_TRUE(host->trace.back().starts_with("after ")) << host->trace.back();
  EXPECT_EQ(host->trace.size(), 502u);
  EXPECT_FALSE(live.running());
}

TEST_F(RoutineTest, StopByHandleAndStopAll) {
  RoutineHandle a = host->startRoutine(host->seconds(0.5f));
  RoutineHandle b = host->startRoutine(host->frames(5));
  host->stopRoutine(a);
  EXPECT_FALSE(a.running());
  EXPECT_TRUE(b.running());
  engine.step(1.0);
  EXPECT_EQ(host->trace, (std::vector<std::string>{"begin", "frame 1"}));
  host->stopAllRoutines();
  EXPECT_FALSE(b.running());
  engine.step(0.01);
  EXPECT_EQ(host->trace.size(), 2u);

  RoutineHandle named1 = host->startRoutine("HttpGet", host->frames(5));
  RoutineHandle named2 = host->startRoutine("HttpGet", host->frames(5));
  RoutineHandle other = host->startRoutine("Other", host->frames(5));
  // Two routines may share a name, and stopping by that name ends both.
  host->stopRoutine("HttpGet");
  host->stopRoutine("");  // unnamed routines are not reached by name
  EXPECT_FALSE(named1.running());
  EXPECT_FALSE(named2.running());
  EXPECT_TRUE(other.running());
}

TEST_F(RoutineTest, ARoutineThatStopsItsHostsRoutinesEndsAtItsNextWait) {
  RoutineHandle h = host->startRoutine(host->stopsItself());
  // The stop took place inside startRoutine, so the handle already reports an ended routine when
  // it is returned.
  EXPECT_FALSE(h.running());
  engine.step(0.01);
  EXPECT_EQ(host->trace, std::vector<std::string>{"before stop"});
}

TEST_F(RoutineTest, DeactivatingTheHostStopsRoutinesButDisablingTheComponentDoesNot) {
  RoutineHandle a = host->startRoutine(host->frames(3));
  host->setEnabled(false);
  engine.step(0.01);
  // A disabled component's routines keep running, although its own update is not called.
  EXPECT_EQ(host->trace, std::vector<std::string>{"frame 1"});
  host->gameObject()->setActive(false);
  EXPECT_FALSE(a.running());
  host->gameObject()->setActive(true);
  engine.step(0.01);
  // Reactivating the object does not bring back routines that its deactivation ended.
  EXPECT_EQ(host->trace.size(), 1u);

  host->gameObject()->setActive(false);
  core::LogCapture capture;
  // Starting on an inactive object is refused with a log entry, and the returned handle can still
  // be asked whether it runs.
  RoutineHandle none = host->startRoutine(host->frames(1));
  EXPECT_FALSE(none.running());
  EXPECT_TRUE(capture.contains("inactive"));
}

TEST_F(RoutineTest, DestroyingTheHostEndsItsRoutinesAtTheEndOfTheFrame) {
  // Ten frames are far more than the test runs, so the routine can end here only because its host
  // is destroyed.
  RoutineHandle h = host->startRoutine(host->frames(10));
  GameObject::destroy(host->gameObject());
  EXPECT_TRUE(h.running()) << "destroy waits for the end of the frame";
  engine.step(0.01);
  EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds) {
  core::LogCapture capture;
  RoutineHandle h = host->startRoutine(host->throws());
  engine.step(0.01);
  EXPECT_FALSE(h.running());
  EXPECT_TRUE(capture.contains(core::LogLevel::Error, "bad"));
  // A fresh routine on the same host still runs to its end, so one failure does not spoil the host
  // or the engine for later ones.
  RoutineHandle next = host->startRoutine(host->frames(1));
  engine.step(0.01);
  EXPECT_FALSE(next.running());
}

}  // namespace
}  // namespace tessalo::engine
