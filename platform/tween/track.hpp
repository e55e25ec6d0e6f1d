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

template <class T>
class ValueTrack final : public Track {
 public:
  ValueTrack(std::function<T()> getter, std::function<void(T)> setter, T given)
      : getter_(std::move(getter)), setter_(std::move(setter)), given_(given) {}

  void begin(bool relative) override {
    if (!hasStart_) start_ = getter_();
    if (!hasEnd_) end_ = resolveEnd(start_, relative);
  }
  void apply(float k) override { setter_(lerpValue(start_, end_, k)); }
  void reverseFromCurrent(bool relative) override {
    const T current = getter_();
    start_ = relative ? addValue(current, given_) : given_;
    end_ = current;
    if constexpr (std::is_same_v<T, float>) {
      if (rotateMode_ && *rotateMode_ == RotateMode::Shortest)
        end_ = start_ + core::mathf::deltaAngle(start_, current);
    }
    hasStart_ = hasEnd_ = true;
    setter_(start_);
  }
  void startAt(T value) {
    start_ = value;
    hasStart_ = true;
    setter_(value);
  }
  // Angles only: how the end is reached.
  void setRotateMode(RotateMode mode) { rotateMode_ = mode; }

 private:
  T resolveEnd(T start, bool relative) const {
    if (relative) return addValue(start, given_);
    if constexpr (std::is_same_v<T, float>) {
      if (rotateMode_ && *rotateMode_ == RotateMode::Shortest)
        return start + core::mathf::deltaAngle(start, given_);
    }
    return given_;
  }

  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T given_;
  T start_{};
  T end_{};
  bool hasStart_ = false;
  bool hasEnd_ = false;
  std::optional<RotateMode> rotateMode_;  // set for angle tracks only
};

}  // namespace detail
}  // namespace tessalo::tween
