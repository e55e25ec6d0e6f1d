// Components: enabling, timed calls by method name and routine hosting.
#include "platform/engine/component.hpp"

#include <algorithm>
#include <cassert>

#include "platform/core/log.hpp"
#include "platform/engine/engine_state.hpp"
#include "platform/engine/transform.hpp"

namespace tessalo::engine {
namespace {

Engine::State& st() {
  return Engine::current().state();
}

}  // namespace

// The constructor takes no owner: it picks up the object that GameObject is constructing at this
// moment.
Component::Component() : gameObject_(GameObject::constructing()) {
  skipBits_ |= kNotStartedBit | kNotEnabledBit;
  assert(gameObject_ && "components are made by GameObject::addComponent");
  // With asserts compiled out, the component lives on without an object, which is why transform(),
  // name() and isActiveAndEnabled() test for null.
  if (!gameObject_)
    core::Log::error("[Engine]a component was made outside GameObject::addComponent");
}

Component::~Component() {
  if (!schedules_) return;
  // The component may be destroyed after the engine, and st() needs a current engine.
  if (!sched().timedCalls.empty() && Engine::exists()) st().callsCancelled = true;
  // The engine was handed these same call objects, and each holds a plain pointer to this
  // component. The flag marks them as dead before that pointer dangles.
  for (auto& call : sched().timedCalls) call->cancelled = true;
  for (auto& r : sched().routines) r->stop();
}

Transform* Component::transform() const {
  return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string kNone;
  return gameObject_ ? gameObject_->name() : kNone;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The wish is recorded even when no callback may run yet: before awake, during destruction or on
  // an inactive object.
  if (!awoken_ || isDestroying() || !gameObject_->activeInHierarchy()) return;
  if (enabled && !onEnableRan()) {
    // Marked before the callback, so an onEnable that switches the component off and on again
    // still gets its onEnable and onDisable in matched pairs.
    setOnEnableRan(true);
    detail::guarded("onEnable", this, [&] { onEnable(); });
    st().queueStart(this);
  } else if (!enabled && onEnableRan()) {
    setOnEnableRan(false);
    detail::guarded("onDisable", this, [&] { onDisable(); });
  }
}

// ---- timed calls ----

void Component::invoke(std::string methodName, float delay, std::function<void()> fn) {
  Engine::State& s = st();
  auto call = std::make_shared<detail::TimedCall>();
  call->host = this;
  call->name = std::move(methodName);
  // Due times are in engine time, and a negative delay counts as zero.
  call->due = s.time + std::max(0.0f, delay);
  call->seq = ++s.nextCallSeq;
  call->fn = std::move(fn);
  if (!liveness()->alive()) return;
  // The component and the engine share one call object, so cancelling through this list also
  // reaches the engine's entry.
  sched().timedCalls.push_back(call);
  s.scheduleCall(std::move(call));
}

void Component::invokeRepeating(std::string methodName, float delay, float rate, std::function<void()> fn) {
  if (!liveness()->alive()) return;  // invoke schedules nothing for a destroyed host
  invoke(std::move(methodName), delay, std::move(fn));
  // Relies on invoke having just added its call at the back. The liveness check above guarantees
  // that; without it, back() could be another call or read an empty list.
  auto& call = sched().timedCalls.back();
  call->repeating = true;
  call->rate = rate;
}

void Component::cancelInvoke() {
  if (!schedules_) return;
  // Tells the engine that its own list now holds cancelled calls; left alone when there was
  // nothing to cancel.
  if (!sched().timedCalls.empty()) st().callsCancelled = true;
  for (auto& call : sched().timedCalls) call->cancelled = true;
  sched().timedCalls.clear();
}

void Component::cancelInvoke(std::string_view methodName) {
  if (!schedules_) return;
  // Several calls may share a name, and all of them are cancelled. They are marked first and then
  // erased, since erasing alone would leave the engine's entries live.
  for (auto& call : sched().timedCalls) {
    if (call->name == methodName) {
      call->cancelled = true;
      st().callsCancelled = true;
    }
  }
  std::erase_if(sched().timedCalls, [](const auto& c) { return c->cancelled; });
}

bool Component::isInvoking() const {
  return std::any_of(sched().timedCalls.begin(), sched().timedCalls.end(), [](const auto& c) { return !c->cancelled; });
}

bool Component::isInvoking(std::string_view methodName) const {
  return std::any_of(sched().timedCalls.begin(), sched().timedCalls.end(),
                     [&](const auto& c) { return !c->cancelled && c->name == methodName; });
}

// ---- messages ----

void Component::addMessageHandler(std::string methodName, MessageHandler handler) {
  for (auto& [name, h] : sched().messages) {
    // One handler per name: adding it again replaces the earlier one in place.
    if (name == methodName) {
      h = std::move(handler);
      return;
    }
  }
  sched().messages.emplace_back(std::move(methodName), std::move(handler));
}

bool Component::handlesMessage(std::string_view methodName) const {
  for (const auto& [name, h] : sched().messages) {
    if (name == methodName) return true;
  }
  return false;
}

// ---- routines ----

RoutineHandle Component::startRoutine(Routine routine) {
  return startRoutine(std::string(), std::move(routine));
}

RoutineHandle Component::startRoutine(std::string routineName, Routine routine) {
  if (!routine.valid()) return {};
  // Only the object's activity and the component's liveness count here; a disabled component on an
  // active object can still start routines.
  if (!gameObject_->activeInHierarchy() || !liveness()->alive()) {
    core::Log::warning("[Engine]a routine cannot start on the inactive object " + name());
    return {};
  }
  // Finished routines are dropped here, so the list does not grow with every start.
  std::erase_if(sched().routines, [](const auto& r) { return r->stopped || r->done; });
  auto state = std::make_shared<detail::RoutineState>();
  state->host = this;
  state->name = std::move(routineName);
  // Release takes the coroutine handle out of the Routine, so the state carries it from here on.
  // The promise points back with a plain pointer, so the state must outlive the coroutine's use of
  // it.
  Routine::Handle h = routine.release();
  h.promise().state = state.get();
  state->top = h;
  state->leaf = h;
  state->seq = st().nextRoutineSeq++;
  sched().routines.push_back(state);
  st().routines.push_back(state);
  // Resumed only after both lists hold the state, so code in the routine's first stretch can find
  // and stop it. The routine may already be done when the caller gets its handle.
  state->resume();
  return RoutineHandle(state);
}

void Component::stopRoutine(const RoutineHandle& routine) {
  // A handle from another component is ignored, as is an empty one.
  if (!routine.state_ || routine.state_->host != this) return;
  routine.state_->stop();
}

void Component::stopRoutine(std::string_view name) {
  if (!schedules_) return;
  // Loops over a copy, which stays valid and keeps the states alive if stopping a routine changes
  // the component's list.
  auto copy = sched().routines;
  for (auto& r : copy) {
    // Routines started without a name never match, not even an empty name.
    if (!r->name.empty() && r->name == name) r->stop();
  }
}

void Component::stopAllRoutines() {
  if (!schedules_) return;
  auto copy = sched().routines;
  for (auto& r : copy) r->stop();
  sched().routines.clear();
}

std::size_t Component::runningRoutineCount() const {
  // Stopped and finished routines can stay listed until the next start, so they are left out of
  // the count here.
  return static_cast<std::size_t>(std::count_if(sched().routines.begin(), sched().routines.end(),
                                                [](const auto& r) { return !r->stopped && !r->done; }));
}

}  // namespace tessalo::engine
