// The engine's internal state, shared by the engine's own source files only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/main_queue.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/routine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/templates.hpp"

namespace tessalo::engine {

namespace detail {

struct TimedCall final {
  Component* host = nullptr;
  std::string name;
  double due = 0.0;  // game time
  float rate = 0.0f;
  bool repeating = false;
  bool cancelled = false;
  std::uint64_t seq = 0;
  std::function<void()> fn;
};

// Logs a hook that threw; `error` is null when what it threw was no std::exception. Out of line, so
// that a loop calling hooks keeps only the call in its body.
void reportThrow(const char* what, const Component* c, const char* error);

// Calls a hook, logging instead of letting an exception through.
template <class F>
void guarded(const char* what, const Component* c, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    reportThrow(what, c, e.what());
  } catch (...) {
    reportThrow(what, c, nullptr);
  }
}

inline constexpr double kTimeEpsilon = 1e-6;

}  // namespace detail

struct Engine::State final {
  // Clock and frame times.
  std::unique_ptr<Clock> ownedClock;
  Clock* clock = nullptr;
  ManualClock* manual = nullptr;
  double startSeconds = 0.0;
  double lastSeconds = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedTime = 0.0;
  double accumulator = 0.0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  long long frameCount = 0;
  bool inFixedStep = false;
  bool inFrame = false;

  // Objects. Roots of the scene and roots kept across scenes, each in sibling order.
  std::vector<std::unique_ptr<GameObject>> sceneRoots;
  std::vector<std::unique_ptr<GameObject>> keptRoots;
  // One flat list per frame hook (Component::kFixedHook, kUpdateHook, kLateHook): every
  // non-transform component in creation order, less those whose class leaves that hook empty; null
  // where one was destroyed or found empty, until the end-of-frame compaction.
  std::array<std::vector<Component*>, 3> hookLists;
  std::vector<Handle<Component>> pendingStart;
  int batchDepth = 0;
  std::vector<Handle<Component>> batchPending;
  std::vector<Handle<GameObject>> destroyQueue;
  std::vector<Handle<Component>> componentDestroyQueue;
  std::vector<Handle<GameObject>> delayedDestroys;
  bool behavioursDirty = false;

  // Schedulers.
  // Pending timed calls, a min-heap by due time (then scheduling order), so a frame costs nothing
  // for a call whose time has not come. Cancelled ones leave at the end of the frame that cancelled
  // them (`callsCancelled`).
  std::vector<std::shared_ptr<detail::TimedCall>> timedCalls;
  std::uint64_t nextCallSeq = 0;
  bool callsCancelled = false;
  // Routines in start order, less those sleeping on game time: those wait in `sleepers`, a min-heap
  // by wake time, so a frame costs nothing for a routine whose time has not come.
  std::vector<std::shared_ptr<detail::RoutineState>> routines;
  struct Sleeper final {
    double until = 0.0;
    std::shared_ptr<detail::RoutineState> routine;
  };
  std::vector<Sleeper> sleepers;
  std::size_t sleepersAfterPurge = 0;
  std::uint64_t nextRoutineSeq = 0;

  std::array<core::Event<float>, 4> stages;
  std::shared_ptr<MainQueue> queue = std::make_shared<MainQueue>();

  // The program's scenes and templates, and the scene loads.
  Registry registry;
  Scene active;
  int pendingLoad = -1;
  std::vector<std::shared_ptr<SceneLoad>> asyncLoads;

  bool paused = false;
  bool quitSent = false;

  // Lifecycle helpers (engine.cpp).
  void wake(const std::vector<Component*>& list);
  void queueStart(Component* c);
  void runStarts();
  // Calls `hook` on every started, enabled component not being destroyed, in creation order;
  // components added meanwhile wait for the next stage. Defined in engine.cpp, its only user.
  template <class Hook>
  void runFrameHook(const char* what, int list, Hook hook);
  void updateActiveInHierarchy(GameObject* object);
  void teardown(GameObject* object);
  void teardownComponent(Component* c, bool hooks);
  void endSchedulesOf(Component* c);
  void processDestroys();
  void registerBehaviour(Component* c);
  void unregister(Component* c);
  void compact();
  void carryOutSceneLoads();
  void loadSceneNow(int index);
  std::vector<std::unique_ptr<GameObject>>& containerOf(GameObject* object);
  void resumeRoutines(bool endOfFrame);
  void sleep(std::shared_ptr<detail::RoutineState> routine);
  void purgeSleepers();
  void runTimedCalls();
  void scheduleCall(std::shared_ptr<detail::TimedCall> call);
  void forEachAwakeActive(const std::function<void(Component*)>& fn);
};

}  // namespace tessalo::engine
