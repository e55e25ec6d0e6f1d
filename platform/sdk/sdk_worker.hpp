// A thread of its own on which the simulated SDKs deliver their callbacks, after a delay if asked.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace tessalo::sdk {

// Tasks run one at a time, in order of due time (then of posting). Destroying the worker drops what
// is still waiting and joins the thread; destroyed by one of its own tasks (the last owner let go
// there), it lets the thread end by itself. A task that throws is logged and the worker goes on.
class SdkWorker final {
 public:
  SdkWorker();
  ~SdkWorker();
  SdkWorker(const SdkWorker&) = delete;
  SdkWorker& operator=(const SdkWorker&) = delete;

  // Any thread; `delaySeconds` of real time.
  void post(double delaySeconds, std::function<void()> task);
  // Blocks until nothing is waiting or running, or `limit` passed; true when idle. For tests.
  bool waitIdle(std::chrono::milliseconds limit = std::chrono::milliseconds(5000));
  bool onWorkerThread() const { return std::this_thread::get_id() == thread_.get_id(); }

 private:
  struct Task {
    std::chrono::steady_clock::time_point due;
    unsigned long long order = 0;
    std::function<void()> run;
  };
  // Shared with the thread, so it outlives a worker destroyed from inside a task.
  struct State {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::vector<Task> tasks;
    unsigned long long nextOrder = 0;
    bool running = false;
    bool stop = false;
  };
  static void loop(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
  std::thread thread_;
};

}  // namespace tessalo::sdk
