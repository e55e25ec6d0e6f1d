// Animator parameters, states, transitions and timed events.
#include "platform/ui/animator.hpp"

#include <cmath>

#include "platform/core/log.hpp"
#include "platform/engine/time.hpp"

namespace tessalo::ui {

// Runs a state machine in which a state is just a length of time. Set-up fills the tables of
// parameters, states, transitions and events; update() then takes at most one transition and
// advances the clock of the resulting state, firing events and raising onStateEnd. Parameters of
// every type share one float, with bools and triggers held as 0 or 1. Declaring a name again
// resets its value to 0.
void Animator::addParameter(const std::string& name, ParameterType type) { params_[name] = {type, 0.0f}; }

void Animator::addState(const std::string& name, float length, bool loop) {
  // A negative length becomes 0, which advance() treats as a state that ends on its first step.
  states_[name] = {std::max(0.0f, length), loop};
  if (current_.empty()) current_ = name;
}

void Animator::addTransition(const std::string& from, const std::string& to, std::vector<Condition> conditions,
                             bool atEnd) {
  transitions_.push_back({from, to, std::move(conditions), atEnd});
}

void Animator::addEvent(const std::string& state, float time, std::string name, std::function<void()> callback) {
  events_.push_back({state, time, std::move(name), std::move(callback)});
}

void Animator::setBool(const std::string& name, bool value) {
  auto& p = params_[name];
  // A trigger keeps its type, so one raised through setBool is still consumed by a transition.
  if (p.type == ParameterType::Float || p.type == ParameterType::Int) p.type = ParameterType::Bool;
  p.value = value ? 1.0f : 0.0f;
}

bool Animator::getBool(const std::string& name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second.value != 0.0f;
}

void Animator::setInteger(const std::string& name, int value) {
  auto& p = params_[name];
  p.type = ParameterType::Int;
  p.value = static_cast<float>(value);
}

int Animator::getInteger(const std::string& name) const {
  auto it = params_.find(name);
  // Rounds to the nearest integer: a float parameter of 2.6 reads as 3.
  return it == params_.end() ? 0 : static_cast<int>(std::lround(it->second.value));
}

void Animator::setFloat(const std::string& name, float value) {
  auto& p = params_[name];
  p.type = ParameterType::Float;
  p.value = value;
}

float Animator::getFloat(const std::string& name) const {
  auto it = params_.find(name);
  return it == params_.end() ? 0.0f : it->second.value;
}

void Animator::setTrigger(const std::string& name) {
  auto& p = params_[name];
  p.type = ParameterType::Trigger;
  p.value = 1.0f;
}

void Animator::resetTrigger(const std::string& name) {
  auto it = params_.find(name);
  if (it != params_.end()) it->second.value = 0.0f;
}

bool Animator::getTrigger(const std::string& name) const { return getBool(name); }

float Animator::normalizedTime() const {
  auto it = states_.find(current_);
  // Avoids dividing by zero: a state without length reports 0 until it has ended, then 1.
  if (it == states_.end() || it->second.length <= 0.0f) return ended_ ? 1.0f : 0.0f;
  return time_ / it->second.length;
}

void Animator::play(const std::string& state, float normalizedTime) {
  auto it = states_.find(state);
  if (it == states_.end()) {
    core::Log::warning("[Animator]no state \"" + state + "\" on " + name());
    return;
  }
  current_ = state;
  // A fraction of 0.25 in a 4-second state starts at 1 second. There is no upper clamp, so a start
  // beyond 1 ends a state without loop on the next step.
  time_ = std::max(0.0f, normalizedTime) * it->second.length;
  ended_ = false;
}

void Animator::enter(const std::string& state) {
  current_ = state;
  time_ = 0.0f;
  ended_ = false;
}

bool Animator::holds(const Condition& c) const {
  auto it = params_.find(c.parameter);
  // An unknown parameter counts as 0, so IfFalse holds for it.
  const float v = it == params_.end() ? 0.0f : it->second.value;
  switch (c.kind) {
    case Condition::Kind::IfTrue: return v != 0.0f;
    case Condition::Kind::IfFalse: return v == 0.0f;
    case Condition::Kind::Equals: return std::abs(v - c.value) < 1e-6f;
    case Condition::Kind::NotEquals: return std::abs(v - c.value) >= 1e-6f;
    case Condition::Kind::Greater: return v > c.value;
    case Condition::Kind::Less: return v < c.value;
  }
  return false;
}

void Animator::advance(float dt) {
  auto it = states_.find(current_);
  if (it == states_.end()) return;
  const State st = it->second;
  const float before = time_;
  time_ += dt;
  // Events whose moment lies in (before, time_], counting loops.
  const std::string state = current_;
  // Takes events after `from` up to and including `to`. It compares with the copied name, so a
  // callback that changes current_ does not switch the step to another state's events.
  auto fireBetween = [&](float from, float to) {
    for (const auto& e : events_) {
      if (e.state != state || !(e.time > from && e.time <= to)) continue;
      fired_.push_back(e.name);
      if (e.callback) e.callback();
    }
  };
  if (st.length <= 0.0f) {
    if (before == 0.0f) fireBetween(-1.0f, 0.0f);
    if (!ended_) {
      // Set before the raise, so a listener that calls play() has its reset of ended_ left
      // standing.
      ended_ = true;
      onStateEnd.raise(state);
    }
    return;
  }
  // A clock at 0 means the state was just entered; events at time 0 need this extra range, as (0,
  // time_] leaves them out.
  if (before == 0.0f) fireBetween(-1.0f, 0.0f);
  if (st.loop) {
    float from = before;
    float to = time_;
    // One pass for each lap finished in this step. With length 1, a step of 1.5 from 0.8 reaches
    // 2.3: the state ends twice and time_ becomes 0.3.
    while (to >= st.length) {
      fireBetween(from, st.length);
      onStateEnd.raise(state);
      // A listener moved to another state, whose time must not be overwritten with what is left of
      // this one.
      if (current_ != state) return;
      to -= st.length;
      from = -1e-6f;
      if (to == 0.0f) fireBetween(-1.0f, 0.0f);
    }
    fireBetween(from, to);
    time_ = to;
    return;
  }
  // Events placed beyond the length do not fire, though time_ itself runs on and takes
  // normalizedTime() past 1.
  fireBetween(before, std::min(time_, st.length));
  if (!ended_ && time_ >= st.length) {
    ended_ = true;
    onStateEnd.raise(state);
  }
}

void Animator::update() {
  // Transitions first, so that a trigger set this frame starts its state this frame.
  for (const Transition& t : transitions_) {
    if (!t.from.empty() && t.from != current_) continue;
    // Without this, an any-state transition whose condition stays true would restart its own
    // target every frame.
    if (t.to == current_ && t.from.empty()) continue;
    // ended_ is set in advance(), after this loop, so such a transition follows on the next update
    // at the earliest.
    if (t.atEnd && !ended_) continue;
    bool all = true;
    for (const Condition& c : t.conditions) all = all && holds(c);
    if (!all) continue;
    // Triggers are cleared only for the transition taken; those of rejected transitions stay set
    // for a later frame.
    for (const Condition& c : t.conditions) {
      auto it = params_.find(c.parameter);
      if (it != params_.end() && it->second.type == ParameterType::Trigger) it->second.value = 0.0f;
    }
    enter(t.to);
    // The first match wins, so the order of addTransition() calls is the priority.
    break;
  }
  advance(engine::Time::deltaTime() * speed);
}

}  // namespace tessalo::ui
