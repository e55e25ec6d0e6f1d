// The main-thread queue of the SDK code.
#include "services/ads/main_thread_queue.hpp"

#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/main_queue.hpp"

namespace tessalo::services {

namespace {

// SDK threads never touch the engine or the component: they post into the engine's queue, which the
// component hands over when it wakes, or into the waiting list until then.
struct QueueState {
  std::mutex mutex;
  std::shared_ptr<engine::MainQueue> queue;
  std::vector<std::function<void()>> waiting;
};

// A function-local static is built on first use, and C++ makes that thread-safe, so an SDK thread
// may post before anything else here has run.
QueueState& state() {
  static QueueState s;
  return s;
}

std::atomic<MainThreadQueue*> gInstance{nullptr};

}  // namespace

void MainThreadQueue::Enqueue(std::function<void()> action) {
  if (!action) return;
  QueueState& s = state();
  // The test and the push share one lock with awake. Otherwise an action could land in the waiting
  // list just after awake had emptied it, and stay there.
  std::lock_guard lock(s.mutex);
  if (s.queue) {
    s.queue->post(std::move(action));
  } else {
    s.waiting.push_back(std::move(action));
  }
}

void MainThreadQueue::EnqueueRoutine(std::function<engine::Routine()> make) {
  if (!make) return;
  Enqueue([make = std::move(make)] {
    // The host is looked up when the action runs, not when it is posted, since the component may
    // have gone in between.
    MainThreadQueue* host = Instance();
    if (!host || !host->isActiveAndEnabled()) {
      core::Log::warning("[MainThreadQueue]no queue object in the scene: routine dropped");
      return;
    }
    host->startRoutine(make());
  });
}

MainThreadQueue* MainThreadQueue::Ensure() {
  // gInstance is set by awake, not here, so later calls find the component only once its awake has
  // run.
  if (MainThreadQueue* existing = Instance()) return existing;
  engine::GameObject* object = engine::GameObject::create("MainThreadQueue");
  return object->addComponent<MainThreadQueue>();
}

MainThreadQueue* MainThreadQueue::Instance() {
  return gInstance.load();
}

void MainThreadQueue::Reset() {
  gInstance = nullptr;
  QueueState& s = state();
  std::lock_guard lock(s.mutex);
  s.queue.reset();
  s.waiting.clear();
}

void MainThreadQueue::awake() {
  if (MainThreadQueue* other = Instance(); other && other != this) {
    core::Log::warning("[MainThreadQueue]a second queue object: the first one stays");
    return;
  }
  gInstance = this;
  engine::GameObject::dontDestroyOnLoad(gameObject());
  QueueState& s = state();
  std::lock_guard lock(s.mutex);
  s.queue = engine::Engine::current().mainQueue();
  // Still under the lock, so waiting work enters the engine's queue in its original order and
  // ahead of newer posts.
  for (auto& action : s.waiting) s.queue->post(std::move(action));
  s.waiting.clear();
}

void MainThreadQueue::onDestroy() {
  // A duplicate component was never registered, so its end must not detach the live one. After the
  // real one goes, new actions wait for the next awake.
  if (Instance() != this) return;
  gInstance = nullptr;
  QueueState& s = state();
  std::lock_guard lock(s.mutex);
  s.queue.reset();
}

}  // namespace tessalo::services
