// The stopwatch.
#include "common/timer.hpp"

#include "platform/engine/time.hpp"

namespace tessalo::common {

// Derives elapsed time from a stored start moment instead of summing frames; an offset moves that
// moment back, so starting at 100 with offset 5 reads 8 at 103.
Timer::Timer(bool useRealTime) : useRealTime_(useRealTime) {}

Timer::Timer(bool useRealTime, float offset) : useRealTime_(useRealTime), startOffset_(offset) {}

float Timer::NowTime() const {
  return static_cast<float>(useRealTime_ ? engine::Time::realtimeSinceStartup() : engine::Time::time());
}

void Timer::Start() {
  startTime_ = NowTime() - startOffset_;
  startOffset_ = 0.0f;
  isRunning_ = true;
}

void Timer::Restart() {
  Reset();
  Start();
}

void Timer::Reset() {
  elapsed_ = 0.0f;
  startOffset_ = 0.0f;
  isRunning_ = false;
}

void Timer::Pause() {
  // Must come before the flag is cleared, since Elapsed refreshes the value only while running.
  Elapsed();
  isRunning_ = false;
  startOffset_ = elapsed_;
}

void Timer::Stop() {
  Elapsed();
  isRunning_ = false;
}

float Timer::Elapsed() {
  if (isRunning_) elapsed_ = NowTime() - startTime_;
  return elapsed_;
}

}  // namespace tessalo::common
