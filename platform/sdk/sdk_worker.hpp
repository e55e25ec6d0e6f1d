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
  // What stopAll stops: every worker but one made with `Lifetime::Own`, for a thread whose tasks
  // reach only what owns the worker and which must still run while the program tears down.
  enum class Lifetime { StoppedWithTheSdks, Own };
  explicit SdkWorker(Lifetime lifetime = Lifetime::StoppedWithTheSdks);
  ~SdkWorker();
  SdkWorker(const SdkWorker&) = delete;
  SdkWorker& operator=(const SdkWorker&) = delete;

  // Any thread; `delaySeconds` of real time. Dropped once the worker was stopped.
  void post(double delaySeconds, std::function<void()> task);
  // Blocks until nothing is waiting or running, or `limit` passed; true when idle. For tests.
  bool waitIdle(std::chrono::milliseconds limit = std::chrono::milliseconds(5000));
  bool onWorkerThread() const { return std::this_thread::get_id() == state_->threadId; }

  // Stops every worker that exists now (but those of their own lifetime), wherever it is owned: what waits is dropped, a task that runs
  // is let finish, the threads are joined, and later posts to them are dropped. A program calls it
  // when its loop has ended and before anything an SDK callback may reach (the engine, the services,
  // the statics) is destroyed: after it returns no callback runs. Workers made later run as usual.
  static void stopAll();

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
    std::condition_variable ended;
    std::vector<Task> tasks;
    unsigned long long nextOrder = 0;
    bool running = false;
    bool stop = false;
    // The first stop joins (or, from the thread itself, detaches) the thread; a stop from elsewhere
    // meanwhile waits for that to finish.
    bool endClaimed = false;
    bool threadEnded = false;
    std::thread thread;
    std::thread::id threadId;
  };
  static void loop(const std::shared_ptr<State>& state);
  static void stop(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
};

}  // namespace tessalo::sdk
