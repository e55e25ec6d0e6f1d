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

Component::Component() : gameObject_(GameObject::constructing()) {
  assert(gameObject_ && "components are made by GameObject::addComponent");
  if (!gameObject_)
    core::Log::error("[Engine]a component was made outside GameObject::addComponent");
}

Component::~Component() {
  if (!timedCalls_.empty() && Engine::exists()) st().callsCancelled = true;
  for (auto& call : timedCalls_) call->cancelled = true;
  for (auto& r : routines_) r->stop();
}

Transform* Component::transform() const {
  return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
  static const std::string kNone;
  return gameObject_ ? gameObject_->name() : kNone;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!awoken_ || isDestroying() || !gameObject_->activeInHierarchy()) return;
  if (enabled && !enabledCalled_) {
    enabledCalled_ = true;
    detail::guarded("onEnable", this, [&] { onEnable(); });
    st().queueStart(this);
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    detail::guarded("onDisable", this, [&] { onDisable(); });
  }
}

// ---- timed calls ----

void Component::invoke(std::string methodName, float delay, std::function<void()> fn) {
  Engine::State& s = st();
  auto call = std::make_shared<detail::TimedCall>();
  call->host = this;
  call->name = std::move(methodName);
  call->due = s.time + std::max(0.0f, delay);
  call->seq = ++s.nextCallSeq;
  call->fn = std::move(fn);
  if (!liveness()->alive) return;
  timedCalls_.push_back(call);
  s.scheduleCall(std::move(call));
}

void Component::invokeRepeating(std::string methodName, float delay, float rate, std::function<void()> fn) {
  invoke(std::move(methodName), delay, std::move(fn));
  auto& call = timedCalls_.back();
  call->repeating = true;
  call->rate = rate;
}

void Component::cancelInvoke() {
  if (!timedCalls_.empty()) st().callsCancelled = true;
  for (auto& call : timedCalls_) call->cancelled = true;
  timedCalls_.clear();
}

void Component::cancelInvoke(std::string_view methodName) {
  for (auto& call : timedCalls_) {
    if (call->name == methodName) {
      call->cancelled = true;
      st().callsCancelled = true;
    }
  }
  std::erase_if(timedCalls_, [](const auto& c) { return c->cancelled; });
}

bool Component::isInvoking() const {
  return std::any_of(timedCalls_.begin(), timedCalls_.end(), [](const auto& c) { return !c->cancelled; });
}

bool Component::isInvoking(std::string_view methodName) const {
  return std::any_of(timedCalls_.begin(), timedCalls_.end(),
                     [&](const auto& c) { return !c->cancelled && c->name == methodName; });
}

// ---- messages ----

void Component::addMessageHandler(std::string methodName, MessageHandler handler) {
  for (auto& [name, h] : messages_) {
    if (name == methodName) {
      h = std::move(handler);
      return;
    }
  }
  messages_.emplace_back(std::move(methodName), std::move(handler));
}

bool Component::handlesMessage(std::string_view methodName) const {
  for (const auto& [name, h] : messages_) {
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
  if (!gameObject_->activeInHierarchy() || !liveness()->alive) {
    core::Log::warning("[Engine]a routine cannot start on the inactive object " + name());
    return {};
  }
  std::erase_if(routines_, [](const auto& r) { return r->stopped || r->done; });
  auto state = std::make_shared<detail::RoutineState>();
  state->host = this;
  state->name = std::move(routineName);
  Routine::Handle h = routine.release();
  h.promise().state = state.get();
  state->top = h;
  state->leaf = h;
  state->seq = st().nextRoutineSeq++;
  routines_.push_back(state);
  st().routines.push_back(state);
  state->resume();
  return RoutineHandle(state);
}

void Component::stopRoutine(const RoutineHandle& routine) {
  if (!routine.state_ || routine.state_->host != this) return;
  routine.state_->stop();
}

void Component::stopRoutine(std::string_view name) {
  auto copy = routines_;
  for (auto& r : copy) {
    if (!r->name.empty() && r->name == name) r->stop();
  }
}

void Component::stopAllRoutines() {
  auto copy = routines_;
  for (auto& r : copy) r->stop();
  routines_.clear();
}

std::size_t Component::runningRoutineCount() const {
  return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                [](const auto& r) { return !r->stopped && !r->done; }));
}

}  // namespace tessalo::engine
