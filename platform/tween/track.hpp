// The value a tween moves: a getter and setter pair with its start and end, for each value type.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "platform/core/math.hpp"

namespace tessalo::tween {

// How an angle tween reaches its end: the shortest way round (350 to 10 turns +20), or along
// the literal difference, so that 0 to 360 is one full turn.
enum class RotateMode { Shortest, FullTurn };

namespace detail {

inline float lerpValue(float a, float b, float t) {
  return core::mathf::lerpUnclamped(a, b, t);
}
inline core::Vector2 lerpValue(core::Vector2 a, core::Vector2 b, float t) {
  return core::Vector2::lerpUnclamped(a, b, t);
}
inline core::Vector3 lerpValue(core::Vector3 a, core::Vector3 b, float t) {
  return core::Vector3::lerpUnclamped(a, b, t);
}
inline core::Color lerpValue(core::Color a, core::Color b, float t) {
  return core::Color::lerpUnclamped(a, b, t);
}

inline float addValue(float a, float b) {
  return a + b;
}
inline core::Vector2 addValue(core::Vector2 a, core::Vector2 b) {
  return a + b;
}
inline core::Vector3 addValue(core::Vector3 a, core::Vector3 b) {
  return a + b;
}
inline core::Color addValue(core::Color a, core::Color b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

class Track {
 public:
  virtual ~Track() = default;
  // Captures the start from the target (unless one was given) and works out the end.
  virtual void begin(bool relative) = 0;
  // Writes the value at eased progress k (0 start, 1 end; Back and Elastic go beyond).
  virtual void apply(float k) = 0;
  // Turns the tween around: the given value becomes the start, the current value the end.
  virtual void reverseFromCurrent(bool relative) = 0;
};

// A value track of type T whatever reaches its target: what Tween::from(value) finds.
template <class T>
class TypedTrack : public Track {
 public:
  virtual void startAt(T value) = 0;
  // Angles only: how the end is reached.
  virtual void setRotateMode(RotateMode mode) = 0;
};

// Reaches the target through a getter and a setter function.
template <class T>
struct FunctionAccess {
  std::function<T()> getter;
  std::function<void(T)> setter;
  T get() const { return getter(); }
  void set(T value) const { setter(value); }
  void setChecked(T value, const void* /*usable*/) const { setter(value); }
};

// `Access` reads and writes the target (get() and set(T)); a known property needs no function object.
template <class T, class Access = FunctionAccess<T>>
class ValueTrack final : public TypedTrack<T> {
 public:
  ValueTrack(Access access, T given) : access_(std::move(access)), given_(given) {}
  ValueTrack(std::function<T()> getter, std::function<void(T)> setter, T given)
    requires std::is_same_v<Access, FunctionAccess<T>>
      : access_{std::move(getter), std::move(setter)}, given_(given) {}

  void begin(bool relative) override {
    if (!hasStart_) start_ = access_.get();
    if (!hasEnd_) end_ = resolveEnd(start_, relative);
  }
  void apply(float k) override { access_.set(lerpValue(start_, end_, k)); }
  // apply(), for a caller that has just found the liveness record `usable` in use.
  void applyChecked(float k, const void* usable) { access_.setChecked(lerpValue(start_, end_, k), usable); }
  void reverseFromCurrent(bool relative) override {
    const T current = access_.get();
    start_ = relative ? addValue(current, given_) : given_;
    end_ = current;
    if constexpr (std::is_same_v<T, float>) {
      if (rotateMode_ && *rotateMode_ == RotateMode::Shortest)
        end_ = start_ + core::mathf::deltaAngle(start_, current);
    }
    hasStart_ = hasEnd_ = true;
    access_.set(start_);
  }
  void startAt(T value) override {
    start_ = value;
    hasStart_ = true;
    access_.set(value);
  }
  void setRotateMode(RotateMode mode) override { rotateMode_ = mode; }
  // What apply(k) writes, and how the track reaches its target.
  T valueAt(float k) const { return lerpValue(start_, end_, k); }
  const Access& access() const { return access_; }

 private:
  T resolveEnd(T start, bool relative) const {
    if (relative) return addValue(start, given_);
    if constexpr (std::is_same_v<T, float>) {
      if (rotateMode_ && *rotateMode_ == RotateMode::Shortest)
        return start + core::mathf::deltaAngle(start, given_);
    }
    return given_;
  }

  // What a frame's step reads first, next to the track's start in a node that holds it.
  T start_{};
  T end_{};
  Access access_;
  T given_;
  bool hasStart_ = false;
  bool hasEnd_ = false;
  std::optional<RotateMode> rotateMode_;  // set for angle tracks only
};

}  // namespace detail
}  // namespace tessalo::tween
