// The clocks the engine reads real time and the local date from: the system's, and a hand-stepped
// one for tests and fixed-rate headless runs.
#pragma once

#include <cstdint>

namespace tessalo::engine {

// A local calendar date and time. month 1-12, day 1-31, dayOfYear 1-366, dayOfWeek 0 (Sunday)-6.
struct LocalDateTime final {
  int year = 2000;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int dayOfYear = 1;
  int dayOfWeek = 6;
  bool operator==(const LocalDateTime&) const = default;
};

// Fills dayOfYear and dayOfWeek from the date; out-of-range fields roll over (Feb 30 is Mar 1/2).
LocalDateTime normalizedDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic seconds since some fixed start; never goes back.
  virtual double seconds() const = 0;
  virtual LocalDateTime localNow() const = 0;
};

class SystemClock final : public Clock {
 public:
  SystemClock();
  double seconds() const override;
  LocalDateTime localNow() const override;

 private:
  std::int64_t startNanos_;
};

// Moves only when told. Its local time starts at 2000-01-01 00:00:00 (or what setLocalTime gives)
// and advances with it.
class ManualClock final : public Clock {
 public:
  double seconds() const override { return seconds_; }
  LocalDateTime localNow() const override;
  // Negative steps are ignored: real time never goes back.
  void advance(double seconds);
  void setLocalTime(const LocalDateTime& local);

 private:
  double seconds_ = 0.0;
  double localBase_ = 0.0;  // seconds since 2000-01-01 00:00:00 at seconds_ == 0
};

}  // namespace tessalo::engine
