// The main-thread queue: a locked list swapped out and run once per frame.
#include "platform/engine/main_queue.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::engine {

void MainQueue::post(std::function<void()> action) {
  // Empty functions are turned away here, so drain() never calls one.
  if (!action) return;
  std::lock_guard lock(mutex_);
  actions_.push_back(std::move(action));
}

void MainQueue::postRoutine(Handle<Component> host, std::function<Routine()> make) {
  post([host, make = std::move(make)] {
    // The host is looked up during the drain; if it is gone, `make` is not called at all.
    if (Component* c = host.get(); c && make) c->startRoutine(make());
  });
}

std::size_t MainQueue::pending() const {
  std::lock_guard lock(mutex_);
  return actions_.size();
}

void MainQueue::drain() {
  std::vector<std::function<void()>> run;
  {
    // The lock covers only the swap. Actions run without it, so they can post again without
    // deadlock, and what they post lands in the emptied list.
    std::lock_guard lock(mutex_);
    run.swap(actions_);
  }
  for (auto& action : run) {
    try {
      action();
    } catch (const std::exception& e) {
      core::Log::error(std::string("[MainQueue]a posted action threw: ") + e.what());
    } catch (...) {
      core::Log::error("[MainQueue]a posted action threw");
    }
  }
}

}  // namespace tessalo::engine
