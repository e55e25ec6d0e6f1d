// Timed calls by method name: deadlines on game time, same-frame order, cancelling and hosts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"

namespace tessalo::engine {
namespace {

// Schedules named calls on one host component and moves game time by hand with engine.step, then
// compares the recorded calls with what was due. The fixture makes the engine first, then the host
// in it, and record() builds callbacks that append a label to a shared list. The order of that
// list shows both which calls ran and in what sequence. Each test starts with a new engine, so
// deadlines count from zero unless the test has already stepped.
class Host final : public Component {
 public:
  int wins = 0;
  void GameWinNow() { ++wins; }
};

class TimedCallTest : public ::testing::Test {
 protected:
  Engine engine;
  // Members are initialised in the order of declaration, so the engine must stay above this line.
  Host* host = GameObject::create("Host")->addComponent<Host>();
  std::vector<std::string> calls;
  // Keeps its own copy of the label but refers to the fixture, so the callback is good only while
  // the fixture lives.
  std::function<void()> record(std::string what) {
    return [this, what] { calls.push_back(what); };
  }
};

TEST_F(TimedCallTest, ACallRunsOnTheFirstFrameAtOrPastItsDeadline) {
  host->invoke("GameWinNow", 1.0f, record("win"));
  EXPECT_TRUE(host->isInvoking("GameWinNow"));
  engine.step(0.5);
  engine.step(0.49);
  EXPECT_TRUE(calls.empty()) << "0.99 s";
  // 0.5 + 0.49 + 0.02 = 1.01 s, the first frame past the deadline at 1.0.
  engine.step(0.02);
  EXPECT_EQ(calls, std::vector<std::string>{"win"});
  EXPECT_FALSE(host->isInvoking("GameWinNow"));
  engine.step(2.0);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TimedCallTest, AMethodOfTheHostCanBeNamedDirectly) {
  host->invoke("GameWinNow", 0.5f, &Host::GameWinNow);
  // Has the same name as the single call above: that one is due at 0.5 s, this one first at 1.0 s
  // and then at 2.0 s, which the cancel prevents.
  host->invokeRepeating("GameWinNow", 1.0f, 1.0f, &Host::GameWinNow);
  engine.step(0.51);
  EXPECT_EQ(host->wins, 1);
  engine.step(1.0);
  EXPECT_EQ(host->wins, 2);
  host->cancelInvoke("GameWinNow");
  engine.step(2.0);
  EXPECT_EQ(host->wins, 2);
}

TEST_F(TimedCallTest, CallsDueInOneFrameRunInSchedulingOrderAndAnEarlierOneCanCancelALaterOne) {
  // Scheduled in this order with deadlines in the other order: scheduling order wins.
  host->invoke("First", 0.3f, [this] {
    calls.push_back("first");
    host->cancelInvoke("Third");
  });
  host->invoke("Second", 0.2f, record("second"));
  host->invoke("Third", 0.1f, record("third"));
  host->invoke("Fourth", 0.1f, record("fourth"));
  // All four are due in this one frame. "First" runs first and removes "Third" before its turn
  // comes.
  engine.step(0.5);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "fourth"}));
}

TEST_F(TimedCallTest, TwoCallsOfOneNameAreTwoCallsAndCancelByNameEndsBoth) {
  host->invoke("ShowNow", 0.6f, record("a"));
  host->invoke("ShowNow", 0.6f, record("b"));
  engine.step(0.7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

  calls.clear();
  host->invoke("ShowNow", 0.6f, record("a"));
  // The clock stands at 0.7 s, so the deadlines are 1.3 and 1.6 s. The later step reaches 1.7 s,
  // so missing entries are due to the cancel and not to the time.
  host->invoke("ShowNow", 0.9f, record("b"));
  host->invoke("Other", 0.6f, record("other"));
  host->cancelInvoke("ShowNow");
  // Cancelling a name that has no calls changes nothing.
  host->cancelInvoke("NeverScheduled");
  EXPECT_FALSE(host->isInvoking("ShowNow"));
  EXPECT_TRUE(host->isInvoking());
  engine.step(1.0);
  EXPECT_EQ(calls, std::vector<std::string>{"other"});
}

TEST_F(TimedCallTest, RepeatingCallsKeepTheirRateUntilCancelled) {
  host->invokeRepeating("checkVideo", 1.0f, 2.0f, record("tick"));
  engine.step(0.99);
  EXPECT_TRUE(calls.empty());
  engine.step(0.02);  // 1.01
  EXPECT_EQ(calls.size(), 1u);
  // The second beat is at 1.0 + 2.0 = 3.0 s, so 2.98 s is too early and 3.01 s is enough.
  engine.step(1.97);  // 2.98
  EXPECT_EQ(calls.size(), 1u);
  engine.step(0.03);  // 3.01
  EXPECT_EQ(calls.size(), 2u);
  host->cancelInvoke();
  EXPECT_FALSE(host->isInvoking());
  engine.step(5.0);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TimedCallTest, ARepeatingCallNeverCatchesUpInsideOneFrameButKeepsItsBeat) {
  host->invokeRepeating("spawn", 0.1f, 0.1f, record("tick"));
  // Beats at 0.1, 0.2, 0.3, 0.4 and 0.5 s have passed by 0.55 s; the other four stay owed.
  engine.step(0.55);  // five beats are due: one call in this frame
  EXPECT_EQ(calls.size(), 1u);
  // The missed beats come one a frame on the following frames, then the rate holds again.
  for (int i = 0; i < 4; ++i) engine.step(0.001);
  EXPECT_EQ(calls.size(), 5u);
  engine.step(0.001);
  EXPECT_EQ(calls.size(), 5u) << "the beat at 0.6 is not due at 0.555";
  // The clock reaches 0.605 s, past the beat at 0.6. The beats are counted from the schedule, not
  // from the frame in which the last call ran.
  engine.step(0.05);
  EXPECT_EQ(calls.size(), 6u);
}

TEST_F(TimedCallTest, TimeScaleZeroHoldsCallsButAnInactiveHostKeepsThem) {
  host->invoke("A", 0.5f, record("a"));
  Time::setTimeScale(0.0f);
  // A full second of stepping adds no game time at scale zero, so the deadline at 0.5 s stays
  // ahead.
  engine.step(1.0);
  EXPECT_TRUE(calls.empty());
  Time::setTimeScale(1.0f);
  host->gameObject()->setActive(false);
  // Object and component are both switched off, and the call still runs once 0.6 s of game time
  // have passed.
  host->setEnabled(false);
  engine.step(0.3);
  engine.step(0.3);
  EXPECT_EQ(calls, std::vector<std::string>{"a"});
}

TEST_F(TimedCallTest, CallsScheduledByACallWaitForTheNextFrame) {
  host->invoke("Outer", 0.0f, [this] {
    calls.push_back("outer");
    // Its delay is zero, so it is due at once, yet it must not join the pass that is running;
    // otherwise a call that reschedules itself could keep one frame going forever.
    host->invoke("Inner", 0.0f, record("inner"));
  });
  engine.step(0.01);
  EXPECT_EQ(calls, std::vector<std::string>{"outer"});
  engine.step(0.01);
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(TimedCallTest, CancellingCallsNeverStopsRoutines) {
  struct R {
    // Takes a pointer parameter because parameters are copied into the coroutine frame and survive
    // each suspension. The int must outlive the last resume.
    static Routine forever(int* ticks) {
      while (true) {
        ++*ticks;
        co_await nextFrame();
      }
    }
  };
  int ticks = 0;
  host->startRoutine(R::forever(&ticks));
  host->invoke("A", 1.0f, record("a"));
  host->cancelInvoke();
  host->cancelInvoke("A");
  engine.step(0.01);
  // One tick came when startRoutine ran the body up to its first wait, the second from the step.
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(host->runningRoutineCount(), 1u);
}

TEST_F(TimedCallTest, DestroyingTheHostEndsItsCallsAtTheEndOfTheFrame) {
  host->invoke("Late", 0.5f, record("late"));
  host->invoke("Now", 0.0f, [this] {
    calls.push_back("now");
    GameObject::destroy(host->gameObject());
  });
  // Taken before the step because the raw host pointer must not be used once the object is gone,
  // while a handle can still be asked.
  Handle<Host> handle = host;
  engine.step(0.01);
  EXPECT_EQ(calls, std::vector<std::string>{"now"});
  EXPECT_FALSE(handle.alive());
  // Passes the 0.5 s deadline of "Late", whose host no longer exists.
  engine.step(1.0);
  EXPECT_EQ(calls, std::vector<std::string>{"now"});
}

}  // namespace
}  // namespace tessalo::engine

namespace tessalo::engine {
namespace {

TEST_F(TimedCallTest, ACancelledCallLetsGoOfWhatItHoldsByTheEndOfTheFrame) {
  auto held = std::make_shared<int>(7);
  std::weak_ptr<int> watch = held;
  host->invoke("Later", 100.0f, [held] { (void)held; });
  host->invoke("Kept", 100.0f, record("kept"));
  // Leaves the copy inside the pending call as the sole owner, so the weak pointer now reports on
  // that call alone.
  held.reset();
  engine.step(0.1);
  EXPECT_FALSE(watch.expired()) << "a pending call keeps what it captured";
  host->cancelInvoke("Later");
  // The step matters: the captured value is released by the end of a frame, not necessarily inside
  // cancelInvoke.
  engine.step(0.1);
  EXPECT_TRUE(watch.expired());
  // Clearing out the cancelled call must not take its neighbour with it.
  EXPECT_TRUE(host->isInvoking("Kept"));
}

}  // namespace
}  // namespace tessalo::engine
