// Time and clocks: frame times, game and real time, the local calendar of the hand-stepped clock.
#include "platform/engine/clock.hpp"

#include <gtest/gtest.h>

#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/time.hpp"

namespace tessalo::engine {
namespace {

TEST(TimeTest, FrameTimesFollowTheClockAndTheTimeScale) {
  Engine engine;
  engine.step(0.1);
  EXPECT_EQ(Time::frameCount(), 1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
  Time::setTimeScale(0.5f);
  engine.step(0.1);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  EXPECT_NEAR(Time::time(), 0.15, 1e-9);
  EXPECT_NEAR(Time::unscaledTime(), 0.2, 1e-9);
  engine.manualClock()->advance(0.3);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.5, 1e-9) << "real time is read at the call";
  Time::setTimeScale(-1.0f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

TEST(TimeTest, ARealClockCutsLongFramesToTheMaximum) {
  class Jumpy final : public Clock {
   public:
    double t = 0.0;
    double seconds() const override { return t; }
    LocalDateTime localNow() const override { return {}; }
  };
  auto clock = std::make_unique<Jumpy>();
  Jumpy* raw = clock.get();
  Engine engine(std::move(clock));
  int steps = 0;
  engine.addStageHook(Stage::PhysicsStep, [&](float) { ++steps; });
  raw->t = 30.0;  // a stall
  engine.frame();
  EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6);
  EXPECT_EQ(steps, 16);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 30.0, 1e-9);
}

TEST(TimeTest, FixedStepsSeeTheStepAsDeltaTime) {
  Engine engine;
  float seen = -1.0f;
  bool inStep = false;
  engine.addStageHook(Stage::PhysicsStep, [&](float) {
    seen = Time::deltaTime();
    inStep = Time::inFixedTimeStep();
  });
  engine.step(0.05);
  EXPECT_FLOAT_EQ(seen, 0.02f);
  EXPECT_TRUE(inStep);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FALSE(Time::inFixedTimeStep());
}

TEST(ClockTest, TheManualCalendarAdvancesWithTheClockAndRollsOver) {
  struct Case {
    LocalDateTime start;
    double advance;
    LocalDateTime expected;
  };
  const Case cases[] = {
      {normalizedDateTime(2026, 12, 31, 23, 59, 30), 45.0, {2027, 1, 1, 0, 0, 15, 1, 5}},
      {normalizedDateTime(2024, 2, 28, 12, 0, 0), 86400.0, {2024, 2, 29, 12, 0, 0, 60, 4}},
      {normalizedDateTime(2025, 2, 28, 12, 0, 0), 86400.0, {2025, 3, 1, 12, 0, 0, 60, 6}},
      {normalizedDateTime(2026, 12, 27, 8, 0, 0), 0.0, {2026, 12, 27, 8, 0, 0, 361, 0}},
  };
  for (const Case& c : cases) {
    ManualClock clock;
    clock.advance(7.0);
    clock.setLocalTime(c.start);
    clock.advance(c.advance);
    EXPECT_EQ(clock.localNow(), c.expected)
        << c.expected.year << "-" << c.expected.month << "-" << c.expected.day;
  }
  EXPECT_EQ(normalizedDateTime(2025, 13, 1), normalizedDateTime(2026, 1, 1));
  ManualClock clock;
  clock.advance(-5.0);
  EXPECT_EQ(clock.seconds(), 0.0);
}

TEST(ApplicationTest, QuitRequestFrameRateAndScreenResetWithEachEngine) {
  {
    Engine engine;
    Application::setTargetFrameRate(60);
    Screen::setSize(540, 960);
    Application::quit();
    EXPECT_TRUE(Application::quitRequested());
    engine.setPaused(true);
    EXPECT_TRUE(Application::isPaused());
  }
  Engine engine;
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(Application::targetFrameRate(), -1);
  EXPECT_EQ(Screen::width(), 1080);
}

}  // namespace
}  // namespace tessalo::engine
