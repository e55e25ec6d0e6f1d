// A manual-reset event: one thread sets it, others wait for it with a bound on the wait.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tessalo::core {

// Stays set until reset; every waiter passes while it is set. Safe from any thread.
class ManualResetEvent final {
 public:
  explicit ManualResetEvent(bool initiallySet = false) : set_(initiallySet) {}

  void set() {
    {
      std::lock_guard lock(mutex_);
      set_ = true;
    }
    cv_.notify_all();
  }
  void reset() {
    std::lock_guard lock(mutex_);
    set_ = false;
  }
  bool isSet() const {
    std::lock_guard lock(mutex_);
    return set_;
  }
  // True when the event was set within the time-out (real time, not game time).
  bool wait(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return cv_.wait_for(lock, timeout, [this] { return set_; });
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  bool set_;
};

}  // namespace tessalo::core
