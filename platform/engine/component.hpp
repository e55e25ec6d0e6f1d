// The base of every behaviour attached to a scene object: lifecycle hooks, timed calls by name and
// routines.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/routine.hpp"

namespace tessalo::engine {

class GameObject;
class Transform;

namespace detail {
struct TimedCall;
}

// Components are made only by GameObject::addComponent (or as an object's transform); their
// constructor may already use gameObject() and transform(). Hooks never throw out: the engine
// catches and logs.
//
// Lifecycle, in the order the engine runs it:
//   awake        once, when first active in the hierarchy; all awake hooks of one creation batch
//                (a scene build, a template instantiation) run before any onEnable of the batch
//   onEnable     on every change to enabled and active in the hierarchy
//   onApplicationPause(false)  once after the first awake and onEnable
//   start        once, before the component's first fixedUpdate, update or lateUpdate
//   fixedUpdate  per physics step (fixed 0.02 s), update per frame, lateUpdate after all updates
//   onDisable    on every change away from enabled and active, and before onDestroy
//   onDestroy    at the end of the frame of the destroy request, if awake ran
// A component whose object was asked to be destroyed gets no more frame hooks. Outside a creation
// batch, addComponent runs awake and onEnable before it returns: pass what awake needs to the
// constructor, or build inside a CreationBatch as scene builders and templates do.
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

  // Timed calls by method name, on game time (a time scale of 0 holds them). Each call schedules one
  // more call, even under a name already pending. Calls that fall due in the same frame run in the
  // order they were scheduled; one that runs can still cancel a later one. They keep running while
  // the host is inactive or disabled; only destroy or a cancel ends them.
  void invoke(std::string methodName, float delay, std::function<void()> fn);
  // First after `delay`, then every `rate` seconds (at most once per frame).
  void invokeRepeating(std::string methodName, float delay, float rate, std::function<void()> fn);
  // The same with a method of this component: invoke("GameWinNow", 1.0f, &ControlGame::GameWinNow).
  template <class C>
  void invoke(std::string methodName, float delay, void (C::*method)());
  template <class C>
  void invokeRepeating(std::string methodName, float delay, float rate, void (C::*method)());
  void cancelInvoke();
  void cancelInvoke(std::string_view methodName);
  bool isInvoking() const;
  bool isInvoking(std::string_view methodName) const;

  // Runs the routine at once up to its first wait. An inactive host starts nothing (logged; the
  // handle is empty). Cancelling timed calls never stops routines.
  RoutineHandle startRoutine(Routine routine);
  // Started under a name, it can also be stopped by that name (every running one of the name).
  RoutineHandle startRoutine(std::string name, Routine routine);
  void stopRoutine(const RoutineHandle& routine);
  void stopRoutine(std::string_view name);
  void stopAllRoutines();
  std::size_t runningRoutineCount() const;

  // Messages by method name (GameObject::sendMessage): a component answers the names it registers,
  // each with at most one argument (empty when none was sent). Registering a name again replaces it.
  using MessageHandler = std::function<void(const std::any& argument)>;
  void addMessageHandler(std::string methodName, MessageHandler handler);
  bool handlesMessage(std::string_view methodName) const;

 protected:
  Component();

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // A class without its own frame hook reaches these; each notes so, and the engine stops calling it.
  virtual void update() { emptyHooks_ |= kNoUpdate; }
  virtual void lateUpdate() { emptyHooks_ |= kNoLateUpdate; }
  virtual void fixedUpdate() { emptyHooks_ |= kNoFixedUpdate; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onApplicationPause(bool paused) { (void)paused; }
  virtual void onApplicationQuit() {}
  // The app window gained (true) or lost (false) the input focus.
  virtual void onApplicationFocus(bool focused) { (void)focused; }

 private:
  friend class Engine;
  friend struct Engine::State;
  friend class GameObject;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool startQueued_ = false;
  // The frame hooks run when none of skipBits_ is set: started, onEnable ran (and no onDisable since),
  // not being destroyed.
  static constexpr std::uint8_t kNotStartedBit = 2, kNotEnabledBit = 4;
  bool startRan() const { return (skipBits_ & kNotStartedBit) == 0; }
  void markStartRan() { skipBits_ &= static_cast<std::uint8_t>(~kNotStartedBit); }
  bool onEnableRan() const { return (skipBits_ & kNotEnabledBit) == 0; }
  void setOnEnableRan(bool called) {
    if (called) {
      skipBits_ &= static_cast<std::uint8_t>(~kNotEnabledBit);
    } else {
      skipBits_ |= kNotEnabledBit;
    }
  }
  bool runsFrameHooks() const { return skipBits_ == 0; }
  bool isTransform_ = false;
  static constexpr std::uint8_t kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4;
  std::uint8_t emptyHooks_ = 0;  // the frame hooks this object's class leaves empty
  static constexpr int kFixedHook = 0, kUpdateHook = 1, kLateHook = 2;
  static constexpr std::uint8_t kEmptyBit[3] = {kNoFixedUpdate, kNoUpdate, kNoLateUpdate};
  static constexpr std::uint32_t kUnlisted = static_cast<std::uint32_t>(-1);
  std::array<std::uint32_t, 3> hookIndex_ = {kUnlisted, kUnlisted, kUnlisted};  // place in each hook list
  // Timed calls, routines and message handlers. Most components have none, so they live apart, made
  // on first use, and a subclass's own fields follow close behind the ones a frame reads.
  struct Schedules {
    std::vector<std::shared_ptr<detail::TimedCall>> timedCalls;
    std::vector<std::shared_ptr<detail::RoutineState>> routines;
    std::vector<std::pair<std::string, MessageHandler>> messages;
  };
  Schedules& sched() {
    if (!schedules_) schedules_ = std::make_unique<Schedules>();
    return *schedules_;
  }
  const Schedules& sched() const {
    static const Schedules none;
    return schedules_ ? *schedules_ : none;
  }
  std::unique_ptr<Schedules> schedules_;
};

}  // namespace tessalo::engine

// The component templates need the whole GameObject; it defines them at its end.
#include "platform/engine/game_object.hpp"
