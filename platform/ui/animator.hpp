// The animator stand-in: parameters (bool, int, float, trigger), states with a length that are
// played by name or reached by transitions, events at named moments, the end of a state, speed.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/event.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::ui {

// What the Parts' animators do is in their clips, which are scene data here: a state has a length
// and may loop; events fire when its time passes them; transitions move between states when their
// condition holds (checked every frame, triggers consumed), or when a state without loop ends.
class Animator final : public engine::Component {
 public:
  enum class ParameterType { Bool, Int, Float, Trigger };
  struct Condition {
    std::string parameter;
    enum class Kind { IfTrue, IfFalse, Equals, NotEquals, Greater, Less } kind = Kind::IfTrue;
    float value = 0.0f;
  };

  // Scene data.
  void addParameter(const std::string& name, ParameterType type);
  // A state of `length` seconds; the first state added is the default one.
  void addState(const std::string& name, float length, bool loop = false);
  // From `from` ("" for any state) to `to` when every condition holds; with `atEnd`, only once the
  // state has played to its end.
  void addTransition(const std::string& from, const std::string& to, std::vector<Condition> conditions,
                     bool atEnd = false);
  // Calls `callback` when the state's time passes `time` seconds (each loop again).
  void addEvent(const std::string& state, float time, std::string name, std::function<void()> callback);

  // Parameters. Setting one that was never declared declares it.
  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;
  void setInteger(const std::string& name, int value);
  int getInteger(const std::string& name) const;
  void setFloat(const std::string& name, float value);
  float getFloat(const std::string& name) const;
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  bool getTrigger(const std::string& name) const;
  int parameterCount() const { return static_cast<int>(params_.size()); }
  bool hasParameter(const std::string& name) const { return params_.contains(name); }

  // Starts a state from the given fraction of its length; an unknown name logs and does nothing.
  void play(const std::string& state, float normalizedTime = 0.0f);
  const std::string& currentState() const { return current_; }
  bool isInState(const std::string& name) const { return current_ == name; }
  // Time in the current state as a fraction of its length (beyond 1 once a state without loop ended).
  float normalizedTime() const;
  float speed = 1.0f;
  // Raised with the state's name when a state plays to its end (each loop for looping states).
  core::Event<const std::string&> onStateEnd;
  // Every event fired, by name, in order (tests and diagnostics).
  const std::vector<std::string>& firedEvents() const { return fired_; }

 protected:
  void update() override;

 private:
  struct Param {
    ParameterType type = ParameterType::Bool;
    float value = 0.0f;
  };
  struct State {
    float length = 0.0f;
    bool loop = false;
  };
  struct Transition {
    std::string from, to;
    std::vector<Condition> conditions;
    bool atEnd = false;
  };
  struct TimedEvent {
    std::string state;
    float time = 0.0f;
    std::string name;
    std::function<void()> callback;
  };
  bool holds(const Condition& c) const;
  void enter(const std::string& state);
  void advance(float dt);

  std::map<std::string, Param> params_;
  std::map<std::string, State> states_;
  std::vector<Transition> transitions_;
  std::vector<TimedEvent> events_;
  std::vector<std::string> fired_;
  std::string current_;
  float time_ = 0.0f;
  bool ended_ = false;
};

}  // namespace tessalo::ui
