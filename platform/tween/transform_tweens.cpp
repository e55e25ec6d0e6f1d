// Transform tweens through weak handles, so a destroyed object is never written.
#include "platform/tween/transform_tweens.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/tween/runner.hpp"
#include "platform/tween/transform_node.hpp"

namespace tessalo::tween {

using core::Vector3;
using engine::Transform;

namespace detail {

// Builds tweens that drive one property of a transform and ties each to that transform. Whole
// vectors go through makeVector and its TransformNode; single axes and angles go through
// componentTween with a getter and setter pair. Both routes put the node on the default runner and
// end here, where the component becomes the tween's target and link and its game object the owner.
// The component is dereferenced without a test, so the public functions check for null first and
// then return an empty Tween.
Tween bindToComponent(Tween tween, const engine::Component* component) {
  return tween.setTarget(component).setOwner(component->gameObject()).linkTo(component);
}

}  // namespace detail

namespace {

// `what` puts the public function's name in the log. A false result has to stop the caller before
// anything dereferences the pointer.
bool checked(const Transform* t, const char* what) {
  if (t) return true;
  core::Log::error(std::string("[Tween]") + what + " was given no transform; nothing moves");
  return false;
}

template <class T, class Get, class Set>
Tween make(Transform* t, T end, float duration, Get get, Set set) {
  return detail::componentTween(t, end, duration, get, set);
}

Tween makeVector(Transform* t, Vector3 end, float duration, detail::TransformProperty property) {
  // The node keeps a handle instead of the raw pointer, and `property` selects which vector it
  // drives.
  auto node = std::make_shared<detail::TransformNode>(duration, detail::TransformAccess{engine::Handle<Transform>(t), property}, end);
  // startTween has already registered the node when the binding is added, so both belong in this
  // one expression: no caller gets a tween without target, owner and link.
  return detail::bindToComponent(detail::startTween(std::move(node)), t);
}

template <class Get, class Set>
Tween makeAngle(Transform* t, float endDegrees, float duration, RotateMode mode, Get get, Set set) {
  // Passing `mode` is what makes the track treat the float as an angle setting; make() leaves it
  // out for plain values.
  return detail::componentTween(t, endDegrees, duration, get, set, mode);
}

}  // namespace

Tween move(Transform* t, Vector3 end, float duration) {
  if (!checked(t, "move")) return {};
  return makeVector(t, end, duration, detail::TransformProperty::Position);
}

Tween moveLocal(Transform* t, Vector3 end, float duration) {
  if (!checked(t, "moveLocal")) return {};
  return makeVector(t, end, duration, detail::TransformProperty::LocalPosition);
}

Tween moveLocalX(Transform* t, float end, float duration) {
  if (!checked(t, "moveLocalX")) return {};
  return make<float>(
      t, end, duration, [](Transform& x) { return x.localPosition().x; },
      [](Transform& x, float v) {
        // Read again on every write, so only x is replaced: at (1, 2, 3) a value of 5 gives (5, 2,
        // 3). Changes made to y and z meanwhile survive.
        Vector3 p = x.localPosition();
        p.x = v;
        x.setLocalPosition(p);
      });
}

Tween moveLocalY(Transform* t, float end, float duration) {
  if (!checked(t, "moveLocalY")) return {};
  return make<float>(
      t, end, duration, [](Transform& x) { return x.localPosition().y; },
      [](Transform& x, float v) {
        // Since the other axes are reread here too, a moveLocalX and a moveLocalY can run on one
        // transform together.
        Vector3 p = x.localPosition();
        p.y = v;
        x.setLocalPosition(p);
      });
}

Tween scale(Transform* t, Vector3 end, float duration) {
  if (!checked(t, "scale")) return {};
  return makeVector(t, end, duration, detail::TransformProperty::LocalScale);
}

Tween scale(Transform* t, float end, float duration) {
  // The null check is left to the vector overload. An end of 2 becomes (2, 2, 2).
  return scale(t, Vector3{end, end, end}, duration);
}

Tween scaleX(Transform* t, float end, float duration) {
  if (!checked(t, "scaleX")) return {};
  return make<float>(
      t, end, duration, [](Transform& x) { return x.localScale().x; },
      [](Transform& x, float v) {
        // As with position, y and z keep their present values, so scaleX and scaleY combine.
        Vector3 s = x.localScale();
        s.x = v;
        x.setLocalScale(s);
      });
}

Tween scaleY(Transform* t, float end, float duration) {
  if (!checked(t, "scaleY")) return {};
  return make<float>(
      t, end, duration, [](Transform& x) { return x.localScale().y; },
      [](Transform& x, float v) {
        Vector3 s = x.localScale();
        s.y = v;
        x.setLocalScale(s);
      });
}

// The angle passes through unwrapped values (370, -90); the transform keeps them as Euler z.
Tween rotate(Transform* t, float endDegrees, float duration, RotateMode mode) {
  if (!checked(t, "rotate")) return {};
  return makeAngle(
      t, endDegrees, duration, mode, [](Transform& x) { return x.eulerAngles().z; },
      [](Transform& x, float z) {
        // Only z is animated; x and y are written back as just read.
        const Vector3 e = x.eulerAngles();
        x.setEulerAngles({e.x, e.y, z});
      });
}

Tween rotateLocal(Transform* t, float endDegrees, float duration, RotateMode mode) {
  if (!checked(t, "rotateLocal")) return {};
  return makeAngle(
      t, endDegrees, duration, mode, [](Transform& x) { return x.localEulerAngles().z; },
      [](Transform& x, float z) {
        const Vector3 e = x.localEulerAngles();
        x.setLocalEulerAngles({e.x, e.y, z});
      });
}

int kill(const engine::GameObject* object, bool complete) {
  // Matches tweens of all the object's components, because bindToComponent records the object as
  // their owner.
  return defaultRunner().kill(object, complete);
}

}  // namespace tessalo::tween
