// The simulated SDKs' callback thread.
#include "platform/sdk/sdk_worker.hpp"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "platform/core/log.hpp"

namespace tessalo::sdk {

namespace {

// Every worker's state, for stopAll. Never destroyed: a worker may be let go by a static's destructor
// at the process's exit, after any other static of this file would be gone.
struct Workers {
  std::mutex mutex;
  std::vector<std::weak_ptr<void>> states;
};

Workers& workers() {
  static Workers* all = new Workers();
  return *all;
}

}  // namespace

SdkWorker::SdkWorker(Lifetime lifetime) : state_(std::make_shared<State>()) {
  state_->thread = std::thread([state = state_] { loop(state); });
  state_->threadId = state_->thread.get_id();
  if (lifetime == Lifetime::Own) return;
  Workers& all = workers();
  std::lock_guard lock(all.mutex);
  std::erase_if(all.states, [](const std::weak_ptr<void>& s) { return s.expired(); });
  all.states.push_back(state_);
}

SdkWorker::~SdkWorker() {
  stop(state_);
}

void SdkWorker::stop(const std::shared_ptr<State>& state) {
  std::vector<Task> dropped;
  bool claimed = false;
  {
    std::lock_guard lock(state->mutex);
    state->stop = true;
    dropped.swap(state->tasks);
    claimed = !std::exchange(state->endClaimed, true);
  }
  state->wake.notify_all();
  const bool fromThread = std::this_thread::get_id() == state->threadId;
  if (claimed) {
    if (fromThread) {
      state->thread.detach();
    } else {
      state->thread.join();
    }
    {
      std::lock_guard lock(state->mutex);
      state->threadEnded = true;
    }
    state->ended.notify_all();
  } else if (!fromThread) {
    std::unique_lock lock(state->mutex);
    state->ended.wait(lock, [&] { return state->threadEnded; });
  }
  // Dropped only now, outside the lock and with the thread ended: their captures may own workers,
  // this one among them, whose destructor stops it again.
  dropped.clear();
}

void SdkWorker::stopAll() {
  std::vector<std::shared_ptr<State>> live;
  {
    Workers& all = workers();
    std::lock_guard lock(all.mutex);
    for (const auto& weak : all.states) {
      if (auto state = weak.lock()) live.push_back(std::static_pointer_cast<State>(state));
    }
    all.states.clear();
  }
  // Every thread is told first, so that they wind down together rather than one join after another.
  for (const auto& state : live) {
    {
      std::lock_guard lock(state->mutex);
      state->stop = true;
    }
    state->wake.notify_all();
  }
  for (const auto& state : live) stop(state);
}

void SdkWorker::post(double delaySeconds, std::function<void()> task) {
  if (!task) return;
  const auto delay = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(std::max(0.0, delaySeconds)));
  // The task may be the one that lets the worker go, even before this returns: hold the state.
  const std::shared_ptr<State> state = state_;
  {
    std::lock_guard lock(state->mutex);
    if (state->stop) return;
    state->tasks.push_back({std::chrono::steady_clock::now() + delay, state->nextOrder++, std::move(task)});
  }
  state->wake.notify_all();
}

bool SdkWorker::waitIdle(std::chrono::milliseconds limit) {
  std::unique_lock lock(state_->mutex);
  return state_->idle.wait_for(lock, limit, [this] { return state_->tasks.empty() && !state_->running; });
}

void SdkWorker::loop(const std::shared_ptr<State>& state) {
  std::unique_lock lock(state->mutex);
  while (!state->stop) {
    if (state->tasks.empty()) {
      state->idle.notify_all();
      state->wake.wait(lock, [&] { return state->stop || !state->tasks.empty(); });
      continue;
    }
    auto next = std::min_element(state->tasks.begin(), state->tasks.end(), [](const Task& a, const Task& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (next->due > std::chrono::steady_clock::now()) {
      // Copied: a post from another thread may grow the task list while the lock is released.
      const auto due = next->due;
      state->wake.wait_until(lock, due);
      continue;
    }
    Task task = std::move(*next);
    state->tasks.erase(next);
    state->running = true;
    lock.unlock();
    try {
      task.run();
    } catch (const std::exception& e) {
      core::Log::error(std::string("[Sdk]a callback threw: ") + e.what());
    } catch (...) {
      core::Log::error("[Sdk]a callback threw");
    }
    // The task's captures go here, outside the lock: they may own the worker itself.
    task.run = nullptr;
    lock.lock();
    state->running = false;
  }
  state->idle.notify_all();
}

}  // namespace tessalo::sdk
