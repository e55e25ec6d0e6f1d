// The main loop: ticks that run engine frames, on real time capped at the target frame rate (desktop) or
// on a fixed 60 Hz hand-stepped clock (headless), as fast as it goes or paced to real time, with pause,
// resume and quit.
#pragma once

#include <functional>
#include <optional>

namespace tessalo::engine {
class Engine;
}

namespace tessalo::app {

// What the platform reports between ticks.
struct LoopEvents final {
  bool closeRequested = false;    // the window's close button
  std::optional<bool> focused;    // the last focus change since the previous tick
  std::optional<bool> minimized;  // likewise for the window being hidden or shown
};

// The window side of the loop: nothing at all headless.
class LoopBackend {
 public:
  virtual ~LoopBackend() = default;
  // Handles the platform's pending events; window input goes straight to the input state.
  virtual void pollEvents(LoopEvents& events) = 0;
  // Shows the frame the render stage just drew.
  virtual void present() = 0;
  // Waits out the rest of a frame on the desktop.
  virtual void sleepFor(double seconds) = 0;
  // The real clock in seconds: the desktop's frame cap, and a headless run paced to real time.
  virtual double nowSeconds() = 0;
};

class MainLoop final {
 public:
  static constexpr double kHeadlessStep = 1.0 / 60.0;
  static constexpr int kDefaultFrameRate = 60;
  // A headless run with no length and no script.
  static constexpr double kDefaultHeadlessSeconds = 10.0;

  // Headless needs an engine on its own hand-stepped clock; the desktop one on a real clock.
  MainLoop(engine::Engine& engine, LoopBackend& backend, bool headless);

  // End after this many ticks, or once the run's clock reaches this many seconds; without either the
  // loop runs until quit (or `beforeTick` ends it).
  void setTickLimit(long long ticks) { tickLimit_ = ticks; }
  void setSecondsLimit(double seconds) { secondsLimit_ = seconds; }

  // Headless only: tick N starts no earlier than N / 60 real seconds after the run's start, so the
  // hand-stepped clock keeps pace with servers and SDK threads that live on real time. Each frame still
  // steps the clock by exactly 1/60 s; a machine that falls behind runs the late ticks back to back
  // until it has caught up.
  void setRealtime(bool realtime) { realtime_ = realtime; }

  // Called at the start of every tick, paused or not, with the run's clock (seconds since the loop
  // started, paused time included: headless exactly ticks / 60). Returning false ends the run before
  // that tick's frame.
  std::function<bool(double runSeconds)> beforeTick;

  // App to the background (true) or back (false); the components lose the focus and pause, or resume
  // and get the focus back. While paused, ticks go on (events, script waits, real time) but no frame
  // runs. Repeats are ignored.
  void setPaused(bool paused);
  bool paused() const { return paused_; }

  // Runs until the end; then every component gets its application-quit hook once.
  void run();

  long long ticks() const { return ticks_; }
  long long framesRun() const { return frames_; }
  double runSeconds() const { return runSeconds_; }
  // Why the run ended.
  enum class End { Running, Quit, Closed, Limit, Stopped };
  End end() const { return end_; }

 private:
  bool limitReached() const;

  engine::Engine& engine_;
  LoopBackend& backend_;
  bool headless_;
  bool realtime_ = false;
  std::optional<long long> tickLimit_;
  std::optional<double> secondsLimit_;
  bool paused_ = false;
  bool focused_ = true;
  bool minimized_ = false;
  long long ticks_ = 0;
  long long frames_ = 0;
  double runSeconds_ = 0.0;
  End end_ = End::Running;
};

}  // namespace tessalo::app
