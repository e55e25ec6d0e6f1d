// Tweens of an object's transform: position, local position, local scale and rotation about the
// view axis. Each tween is keyed by the transform (and its object) for kill(), and ends without a
// call into the object once the object is destroyed.
#pragma once

#include <memory>
#include <optional>

#include "platform/core/math.hpp"
#include "platform/tween/tween.hpp"

namespace tessalo::engine {
class Component;
class GameObject;
class Transform;
}  // namespace tessalo::engine

namespace tessalo::tween {

// World position.
Tween move(engine::Transform* transform, core::Vector3 end, float duration);
Tween moveLocal(engine::Transform* transform, core::Vector3 end, float duration);
Tween moveLocalX(engine::Transform* transform, float end, float duration);
Tween moveLocalY(engine::Transform* transform, float end, float duration);
Tween scale(engine::Transform* transform, core::Vector3 end, float duration);
// All three axes to the same value.
Tween scale(engine::Transform* transform, float end, float duration);
Tween scaleX(engine::Transform* transform, float end, float duration);
Tween scaleY(engine::Transform* transform, float end, float duration);
// Rotation about the view axis (z), in degrees: world or local. Shortest way by default; with
// RotateMode::FullTurn the literal difference is turned (0 to 360 is one whole turn), and with
// setRelative() the end is added to the start.
Tween rotate(engine::Transform* transform, float endDegrees, float duration,
             RotateMode mode = RotateMode::Shortest);
Tween rotateLocal(engine::Transform* transform, float endDegrees, float duration,
                  RotateMode mode = RotateMode::Shortest);

// Ends every tween of the object's transform and components (the UI tweens included).
int kill(const engine::GameObject* object, bool complete = false);

namespace detail {
// Keys and links a new tween to a component of an object: kill(component), kill(object) and the
// object's destruction end it. The UI targets use it too.
Tween bindToComponent(Tween tween, const engine::Component* component);

// Reaches a property of a component directly; `Get` and `Set` are plain functions of it, so a frame
// calls no function object.
template <class T, class Target, class Get, class Set>
struct ComponentAccess {
  engine::Handle<Target> target;
  Get getter;
  Set setter;
  // A tween tied to another object outlives its target: a gone target is neither read nor written.
  T get() const {
    if (Target* t = target.get()) return getter(*t);
    return T{};
  }
  void set(T value) const {
    if (Target* t = target.get()) setter(*t, value);
  }
  // The tween checks the liveness of what it is linked to before it writes; when that is the
  // target's own record, the target is known to be there.
  void setChecked(T value, const void* usable) const {
    if (usable != nullptr && target.record() == usable) {
      setter(*target.unchecked(), value);
    } else {
      set(value);
    }
  }
};

// A tween of a property of `target`, bound to it; `mode` for angles.
template <class T, class Target, class Get, class Set>
Tween componentTween(Target* target, T end, float duration, Get get, Set set,
                     std::optional<RotateMode> mode = std::nullopt) {
  using Access = ComponentAccess<T, Target, Get, Set>;
  auto node = std::make_shared<TweenNodeWith<ValueTrack<T, Access>>>(
      duration, Access{engine::Handle<Target>(target), get, set}, end);
  if (mode) node->heldTrack().setRotateMode(*mode);
  return bindToComponent(startTween(std::move(node)), target);
}
}  // namespace detail

}  // namespace tessalo::tween
