// The main-thread queue of the SDK code: actions and routines posted from any thread, started on
// the main thread in the next frame.
#pragma once

#include <atomic>
#include <functional>

#include "platform/engine/component.hpp"
#include "platform/engine/routine.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::services {

// One component on an object named "MainThreadQueue", made in the loading scene and kept across scene
// changes. It hands its work to the engine's main-thread queue, which is drained once per frame, and
// hosts the queued routines. Work posted before the component exists waits for it; a queued routine
// whose host has gone by its turn is dropped with a warning.
class MainThreadQueue final : public engine::Component {
 public:
  // Any thread.
  static void Enqueue(std::function<void()> action);
  // Any thread. `make` is called on the main thread, and the routine started on this component.
  static void EnqueueRoutine(std::function<engine::Routine()> make);

  // Main thread: the queue object, made (and kept across scene changes) on the first call.
  static MainThreadQueue* Ensure();
  // The live component, or null. Main thread.
  static MainThreadQueue* Instance();

  // Tests: forget the component and drop work that waits for it.
  static void Reset();

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace tessalo::services
