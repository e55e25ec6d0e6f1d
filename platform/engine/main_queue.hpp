// The main-thread queue: work posted from any thread, started on the main thread once per frame.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"

namespace tessalo::engine {

class Component;

// Thread-safe. Other threads hold it by shared pointer (Engine::mainQueue()), so a late SDK callback
// after the engine went posts into a queue nobody drains, harmlessly.
class MainQueue final {
 public:
  // An action to run on the main thread in the next drain.
  void post(std::function<void()> action);
  // A routine to start on the host in the next drain; dropped if the host is gone by then. The
  // routine is made on the main thread, by calling `make` there.
  void postRoutine(Handle<Component> host, std::function<Routine()> make);
  std::size_t pending() const;

  // Main thread: runs everything posted before the call, in posting order; work posted meanwhile
  // waits for the next drain. A throwing action is logged and the rest still run.
  void drain();

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> actions_;
};

}  // namespace tessalo::engine
