// The stopwatch on the engine's hand-stepped clock: pause, start, stop, restart, time scale.
#include "common/timer.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"

namespace tessalo::common {
namespace {

class TimerTest : public ::testing::Test {
 protected:
  TimerTest() {
    // Raised so that a single step of several seconds, up to 10 in these tests, is not cut short.
    engine::Time::setMaximumDeltaTime(100.0f);
    engine.step(1.0);  // the clocks read 1 s, not the start
  }
  engine::Engine engine;
};

TEST_F(TimerTest, PausedTimerContinuesFromItsValueWhenStartedAgain) {
  Timer timer(false);
  timer.Start();
  engine.step(3.0);
  timer.Pause();
  EXPECT_FLOAT_EQ(timer.Elapsed(), 3.0f);
  EXPECT_FALSE(timer.IsRunning());
  // Time that passes during a pause must not count, neither now nor after the next start.
  engine.step(10.0);
  EXPECT_FLOAT_EQ(timer.Elapsed(), 3.0f);
  timer.Start();
  EXPECT_FLOAT_EQ(timer.Elapsed(), 3.0f);
  engine.step(0.5);
  EXPECT_FLOAT_EQ(timer.Elapsed(), 3.5f);
}

TEST_F(TimerTest, StoppedTimerKeepsItsValueAndStartsAgainFromZero) {
  Timer timer(false);
  timer.Start();
  engine.step(2.0);
  timer.Stop();
  engine.step(5.0);
  EXPECT_FLOAT_EQ(timer.Elapsed(), 2.0f);
  // Stop keeps the value readable, but unlike Pause it does not carry it into the next start.
  timer.Start();
  EXPECT_FLOAT_EQ(timer.Elapsed(), 0.0f);
}

TEST_F(TimerTest, RestartOnARunningTimerCountsFromZero) {
  Timer timer(false);
  timer.Start();
  engine.step(4.0);
  timer.Restart();
  EXPECT_TRUE(timer.IsRunning());
  EXPECT_FLOAT_EQ(timer.Elapsed(), 0.0f);
  engine.step(1.25);
  EXPECT_FLOAT_EQ(timer.Elapsed(), 1.25f);
}

TEST_F(TimerTest, ResetForgetsEverythingAndAnOffsetCountsAtTheFirstStart) {
  // The 7 s offset stays hidden until the first start, when the timer reads 7 at once.
  Timer timer(false, 7.0f);
  EXPECT_FLOAT_EQ(timer.Elapsed(), 0.0f);
  timer.Start();
  EXPECT_FLOAT_EQ(timer.Elapsed(), 7.0f);
  engine.step(1.0);
  timer.Pause();
  // Reset drops the 8 s reached so far and the offset too, so the next start reads 0 and not 7.
  timer.Reset();
  EXPECT_FLOAT_EQ(timer.Elapsed(), 0.0f);
  timer.Start();
  EXPECT_FLOAT_EQ(timer.Elapsed(), 0.0f);
}

TEST_F(TimerTest, GameTimeStandsStillAtTimeScaleZeroAndRealTimeDoesNot) {
  Timer game(false);
  Timer real(true);
  game.Start();
  real.Start();
  engine::Time::setTimeScale(0.0f);
  engine.step(2.0);
  EXPECT_FLOAT_EQ(game.Elapsed(), 0.0f);
  EXPECT_FLOAT_EQ(real.Elapsed(), 2.0f);
  // NowTime reads the clock itself: the fixture's 1 s plus these 2 s.
  EXPECT_FLOAT_EQ(real.NowTime(), 3.0f);
  // The time scale is static state that would carry over into later tests.
  engine::Time::setTimeScale(1.0f);
}

}  // namespace
}  // namespace tessalo::common
