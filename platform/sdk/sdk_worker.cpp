// The simulated SDKs' callback thread.
#include "platform/sdk/sdk_worker.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/log.hpp"

namespace tessalo::sdk {

SdkWorker::SdkWorker() : state_(std::make_shared<State>()), thread_([state = state_] { loop(state); }) {}

SdkWorker::~SdkWorker() {
  {
    std::lock_guard lock(state_->mutex);
    state_->stop = true;
    state_->tasks.clear();
  }
  state_->wake.notify_all();
  if (onWorkerThread()) {
    thread_.detach();
  } else {
    thread_.join();
  }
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
