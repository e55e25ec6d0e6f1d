// The main loop's ticks: events, limits, the per-tick hook, one frame, and the frame-rate cap.
#include "platform/app/main_loop.hpp"

#include "platform/engine/application.hpp"
#include "platform/engine/engine.hpp"

namespace tessalo::app {

namespace {
// Headless seconds are sums of 1/60; this keeps "--seconds 0.5" at exactly 30 ticks.
constexpr double kClockSlack = 1e-9;
}  // namespace

MainLoop::MainLoop(engine::Engine& engine, LoopBackend& backend, bool headless)
    : engine_(engine), backend_(backend), headless_(headless) {}

void MainLoop::setPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // As on a phone: the focus goes before the pause, and comes back after the resume.
  if (paused) {
    engine_.setFocused(false);
    engine_.setPaused(true);
  } else {
    engine_.setPaused(false);
    engine_.setFocused(true);
  }
}

bool MainLoop::limitReached() const {
  if (tickLimit_ && ticks_ >= *tickLimit_) return true;
  return secondsLimit_ && runSeconds_ + kClockSlack >= *secondsLimit_;
}

void MainLoop::run() {
  const bool paced = headless_ && realtime_;
  const double start = headless_ && !paced ? 0.0 : backend_.nowSeconds();
  end_ = End::Running;
  while (end_ == End::Running) {
    if (paced) {
      const double due = start + static_cast<double>(ticks_) * kHeadlessStep;
      if (const double early = due - backend_.nowSeconds(); early > 0.0) backend_.sleepFor(early);
    }
    const double tickStart = headless_ ? 0.0 : backend_.nowSeconds();
    LoopEvents events;
    backend_.pollEvents(events);
    if (events.closeRequested) {
      end_ = End::Closed;
      break;
    }
    if (events.focused) focused_ = *events.focused;
    if (events.minimized) minimized_ = *events.minimized;
    if (events.focused || events.minimized) setPaused(!focused_ || minimized_);

    runSeconds_ = headless_ ? static_cast<double>(ticks_) * kHeadlessStep : tickStart - start;
    if (limitReached()) {
      end_ = End::Limit;
      break;
    }
    if (beforeTick && !beforeTick(runSeconds_)) {
      end_ = End::Stopped;
      break;
    }
    if (engine::Application::quitRequested()) {
      end_ = End::Quit;
      break;
    }

    if (!paused_) {
      if (headless_) {
        engine_.step(kHeadlessStep);
      } else {
        engine_.frame();
      }
      ++frames_;
      backend_.present();
    } else if (headless_) {
      // A paused phone runs no frames, but its real clock goes on.
      if (engine::ManualClock* clock = engine_.manualClock()) clock->advance(kHeadlessStep);
    }
    ++ticks_;
    if (engine::Application::quitRequested()) end_ = End::Quit;

    if (!headless_) {
      const int fps = engine::Application::targetFrameRate();
      const double period = 1.0 / (fps > 0 ? fps : kDefaultFrameRate);
      const double left = period - (backend_.nowSeconds() - tickStart);
      if (left > 0.0) backend_.sleepFor(left);
    }
  }
  engine_.applicationQuit();
}

}  // namespace tessalo::app
