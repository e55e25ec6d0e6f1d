// The main loop on a real engine: run lengths, pause and resume, quit from game code, window events and
// the frame-rate cap on the desktop, all on hand-stepped clocks.
#include "platform/app/main_loop.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "platform/engine/application.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"

namespace tessalo::app {
namespace {

struct Counts {
  int updates = 0;
  int pauses = 0;
  int resumes = 0;
  int quits = 0;
  std::string focus;           // "-" for each focus lost, "+" for each focus gained, "P"/"R" for pause/resume
  long long quitAtFrame = -1;  // the probe asks to quit in this frame's update
};

class Probe final : public engine::Component {
 public:
  explicit Probe(Counts& counts) : counts_(counts) {}

 protected:
  void update() override {
    ++counts_.updates;
    if (engine::Time::frameCount() == counts_.quitAtFrame) engine::Application::quit();
  }
  void onApplicationPause(bool paused) override {
    ++(paused ? counts_.pauses : counts_.resumes);
    counts_.focus += paused ? "P" : "R";
  }
  void onApplicationFocus(bool focused) override { counts_.focus += focused ? "+" : "-"; }
  void onApplicationQuit() override { ++counts_.quits; }

 private:
  Counts& counts_;
};

// A desktop window stand-in: events by tick, and a clock that moves only when the loop sleeps or a
// frame "takes" time.
class FakeBackend final : public LoopBackend {
 public:
  explicit FakeBackend(engine::ManualClock* clock = nullptr) : clock_(clock) {}
  std::map<int, LoopEvents> eventsAtTick;
  int polls = 0;
  int presents = 0;
  std::vector<double> sleeps;
  double frameCost = 0.0;  // seconds each present takes

  void pollEvents(LoopEvents& events) override {
    if (const auto it = eventsAtTick.find(polls); it != eventsAtTick.end()) events = it->second;
    ++polls;
  }
  void present() override {
    ++presents;
    if (clock_) clock_->advance(frameCost);
  }
  void sleepFor(double seconds) override {
    sleeps.push_back(seconds);
    if (clock_) clock_->advance(seconds);
  }
  double nowSeconds() override { return clock_ ? clock_->seconds() : 0.0; }

 private:
  engine::ManualClock* clock_;
};

struct HeadlessRun {
  engine::Engine engine;
  Counts counts;
  FakeBackend backend;
  MainLoop loop{engine, backend, true};
  HeadlessRun() { engine::GameObject::create("probe")->addComponent<Probe>(counts); }
};

TEST(MainLoopHeadless, RunsExactlyTheFramesAskedForThenQuitsOnce) {
  HeadlessRun run;
  run.loop.setTickLimit(30);
  run.loop.run();
  EXPECT_EQ(run.loop.end(), MainLoop::End::Limit);
  EXPECT_EQ(run.loop.framesRun(), 30);
  EXPECT_EQ(run.counts.updates, 30);
  EXPECT_EQ(run.counts.quits, 1);
  EXPECT_EQ(engine::Time::frameCount(), 30);
  EXPECT_NEAR(engine::Time::unscaledTime(), 0.5, 1e-5);  // thirty steps of 1/60 s
  EXPECT_TRUE(run.backend.sleeps.empty());               // as fast as it goes
}

TEST(MainLoopHeadless, SecondsBecomeWholeSixtiethsOfASecond) {
  for (const auto& [seconds, frames] :
       std::vector<std::pair<double, long long>>{{0.5, 30}, {1.0, 60}, {0.01, 1}, {10.0, 600}}) {
    HeadlessRun run;
    run.loop.setSecondsLimit(seconds);
    run.loop.run();
    EXPECT_EQ(run.loop.framesRun(), frames) << seconds;
  }
}

TEST(MainLoopHeadless, PausedTicksRunNoFramesButRealTimeGoesOn) {
  HeadlessRun run;
  run.loop.beforeTick = [&](double t) {
    const long long tick = std::llround(t * 60.0);
    if (tick == 10) run.loop.setPaused(true);
    if (tick == 11) run.loop.setPaused(true);  // a repeat tells nobody
    if (tick == 70) run.loop.setPaused(false);
    return tick < 100;
  };
  run.loop.run();
  EXPECT_EQ(run.loop.end(), MainLoop::End::Stopped);
  EXPECT_EQ(run.loop.ticks(), 100);
  EXPECT_EQ(run.loop.framesRun(), 40);
  EXPECT_EQ(run.counts.updates, 40);
  EXPECT_EQ(run.counts.pauses, 1);
  EXPECT_EQ(run.counts.resumes, 2);  // the one every component gets at its start, and the real one
  EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 100.0 / 60.0, 1e-6);
}

TEST(MainLoopHeadless, GameCodeEndsTheRunByAskingToQuit) {
  HeadlessRun run;
  run.counts.quitAtFrame = 5;
  run.loop.setTickLimit(100);
  run.loop.run();
  EXPECT_EQ(run.loop.end(), MainLoop::End::Quit);
  EXPECT_EQ(run.counts.updates, 5);
  EXPECT_EQ(run.counts.quits, 1);
}

// A headless run whose real clock is a second hand clock: the engine's stays the loop's own.
struct RealtimeRun {
  engine::ManualClock realClock;
  engine::Engine engine;
  Counts counts;
  FakeBackend backend{&realClock};
  MainLoop loop{engine, backend, true};
  RealtimeRun() {
    engine::GameObject::create("probe")->addComponent<Probe>(counts);
    loop.setRealtime(true);
  }
};

TEST(MainLoopHeadless, RealtimeTicksWaitForTheirSixtiethOfARealSecondAndCatchUpWhenLate) {
  {
    RealtimeRun run;
    run.backend.frameCost = 0.004;
    run.loop.setSecondsLimit(1.0);
    run.loop.run();
    EXPECT_EQ(run.loop.framesRun(), 60);
    EXPECT_NEAR(engine::Time::unscaledTime(), 1.0, 1e-5) << "the game clock still steps by 1/60";
    // The first tick starts at once; each later one waits out the rest of its sixtieth.
    ASSERT_EQ(run.backend.sleeps.size(), 60u);
    for (const double s : run.backend.sleeps) EXPECT_NEAR(s, 1.0 / 60.0 - 0.004, 1e-9);
    EXPECT_NEAR(run.realClock.seconds(), 1.0, 1e-9);
  }
  {
    RealtimeRun late;  // three slow frames, then quick ones: no waits until real time is caught up
    late.loop.beforeTick = [&late](double t) {
      late.backend.frameCost = t < 3.0 / 60.0 ? 0.05 : 0.001;
      return t < 20.0 / 60.0;
    };
    late.loop.run();
    EXPECT_EQ(late.loop.framesRun(), 20);
    // 0.15 s are spent by tick 3; ticks 3 to 9 fall due before then and run back to back.
    EXPECT_EQ(late.backend.sleeps.size(), 20u - 9u);
    EXPECT_NEAR(late.realClock.seconds(), 20.0 / 60.0, 1e-9);
  }
}

struct DesktopRun {
  engine::ManualClock* clock;
  std::unique_ptr<engine::Engine> engine;
  Counts counts;
  std::unique_ptr<FakeBackend> backend;
  std::unique_ptr<MainLoop> loop;
  DesktopRun() {
    auto owned = std::make_unique<engine::ManualClock>();
    clock = owned.get();
    engine = std::make_unique<engine::Engine>(std::move(owned));
    backend = std::make_unique<FakeBackend>(clock);
    loop = std::make_unique<MainLoop>(*engine, *backend, false);
    engine::GameObject::create("probe")->addComponent<Probe>(counts);
  }
};

TEST(MainLoopDesktop, WindowEventsPauseResumeAndClose) {
  DesktopRun run;
  LoopEvents lost, back, hidden, shown, close;
  lost.focused = false;
  back.focused = true;
  hidden.minimized = true;
  shown.minimized = false;
  close.closeRequested = true;
  run.backend->eventsAtTick = {{3, lost}, {6, back}, {8, hidden}, {9, shown}, {12, close}};
  run.loop->run();
  EXPECT_EQ(run.loop->end(), MainLoop::End::Closed);
  EXPECT_EQ(run.loop->ticks(), 12);
  EXPECT_EQ(run.counts.updates, 12 - 3 - 1);  // ticks 3-5 and 8 were paused
  EXPECT_EQ(run.counts.pauses, 2);
  EXPECT_EQ(run.counts.resumes, 3);
  EXPECT_EQ(run.counts.focus, "R-PR+-PR+");  // the start's resume, then each pause with its focus
  EXPECT_EQ(run.counts.quits, 1);
}

TEST(MainLoopDesktop, FramesAreCappedAtTheTargetRate) {
  {
    DesktopRun run;
    run.backend->frameCost = 0.005;
    run.loop->setTickLimit(4);
    run.loop->run();
    ASSERT_EQ(run.backend->sleeps.size(), 4u);
    for (const double s : run.backend->sleeps) EXPECT_NEAR(s, 1.0 / 60.0 - 0.005, 1e-9);
  }
  {
    DesktopRun slow;
    engine::Application::setTargetFrameRate(30);
    slow.backend->frameCost = 0.005;
    slow.loop->setSecondsLimit(1.0);
    slow.loop->run();
    EXPECT_EQ(slow.loop->framesRun(), 30);
    EXPECT_NEAR(slow.backend->sleeps.front(), 1.0 / 30.0 - 0.005, 1e-9);
  }
  {
    DesktopRun busy;  // a frame slower than the period is not followed by a sleep
    busy.backend->frameCost = 0.1;
    busy.loop->setTickLimit(3);
    busy.loop->run();
    EXPECT_TRUE(busy.backend->sleeps.empty());
  }
}

}  // namespace
}  // namespace tessalo::app
