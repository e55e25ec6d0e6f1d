// The engine: owns the objects, the clock and the schedulers, and runs one frame in a fixed order.
//
// One frame, in this order (Engine::frame):
//   1. clock: frame times, game time, frame count; a pending scene load or a background load
//      whose activation is allowed is carried out (old scene destroyed, builder run)
//   2. input stage hooks
//   3. physics: for each fixed step accumulated from the scaled frame time: pending starts, every
//      fixedUpdate, then the physics stage hooks (the 2D world step)
//   4. the main-thread queue is drained
//   5. pending starts, then every update
//   6. due timed calls (in scheduling order), then routines whose wait is met
//   7. every lateUpdate
//   8. tween stage hooks
//   9. render stage hooks
//  10. routines waiting for the end of the frame
//  11. deferred destroys (delayed destroys that fell due included)
// Objects added in a frame take part from the next stage that starts after their start ran; loops
// over objects survive additions and removals made inside them. No exception leaves a hook.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/engine/clock.hpp"
#include "platform/engine/main_queue.hpp"

namespace tessalo::engine {

class GameObject;
class Registry;

// Where modules plug in. Input hooks get the unscaled frame time (input never stops with the time
// scale); PhysicsStep hooks the fixed step length, once per step; Tween and Render hooks the scaled
// frame time (Time has the unscaled one for tweens that ignore the time scale).
enum class Stage { Input, PhysicsStep, Tween, Render };

class Engine final {
 public:
  // With no clock given, the engine runs on its own ManualClock (see step()).
  explicit Engine(std::unique_ptr<Clock> clock = nullptr);
  // Destroys every object (onDisable and onDestroy run) and ends all timed calls and routines.
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The one engine alive; game code reaches it through the static facades (Time, SceneManager,
  // Templates, GameObject::find ...). Creating a second engine while one lives is a fault.
  static Engine& current();
  static bool exists();

  void frame();
  // Hand-stepped clock only: advance it by `seconds`, then run one frame.
  void step(double seconds);
  void runFrames(int count, double secondsPerFrame = 1.0 / 60.0);
  // Runs frames of `secondsPerFrame` until at least `seconds` have passed.
  void runFor(double seconds, double secondsPerFrame = 1.0 / 60.0);
  Clock& clock();
  // Null when the engine runs on an outside clock.
  ManualClock* manualClock();

  core::EventToken addStageHook(Stage stage, std::function<void(float)> hook);
  bool removeStageHook(Stage stage, core::EventToken token);

  // The app loop reports the app going to the background (true) and back (false): every awake
  // component of an active object gets onApplicationPause. Real time keeps running; game time only
  // moves in frames.
  void setPaused(bool paused);
  bool paused() const;
  // The app loop reports a change of input focus: onApplicationFocus, to the same components.
  void setFocused(bool focused);
  // Every awake component of an active object gets onApplicationQuit, once.
  void applicationQuit();

  std::shared_ptr<MainQueue> mainQueue() const;

  // The scenes and templates of the program this engine runs; empty at first.
  Registry& registry();

  // Live objects, counting children; for tests and diagnostics.
  std::size_t objectCount() const;

  // Internal: the engine's own sources reach the objects and schedulers through it.
  struct State;
  State& state() { return *state_; }

 private:
  std::unique_ptr<State> state_;
};

}  // namespace tessalo::engine
