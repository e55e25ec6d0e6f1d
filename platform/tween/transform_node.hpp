// The node of the commonest tweens, a transform's position, local position or scale, named so that
// the runner steps it inline instead of through a virtual call.
#pragma once

#include <cstdint>

#include "platform/core/math.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/tween/tween.hpp"

namespace tessalo::tween::detail {

enum class TransformProperty : std::uint8_t { Position, LocalPosition, LocalScale };

// Reaches one vector property of a transform through a weak handle.
struct TransformAccess {
  engine::Handle<engine::Transform> target;
  TransformProperty property = TransformProperty::LocalPosition;

  // A tween tied to another object outlives its target: a gone target is neither read nor written.
  core::Vector3 get() const {
    if (engine::Transform* t = target.get()) return read(*t);
    return {};
  }
  void set(core::Vector3 value) const {
    if (engine::Transform* t = target.get()) write(*t, value);
  }
  // As ComponentAccess::setChecked: the record the tween just found usable may be the target's own.
  void setChecked(core::Vector3 value, const void* usable) const {
    if (usable != nullptr && target.record() == usable) {
      write(*target.unchecked(), value);
    } else {
      set(value);
    }
  }

 private:
  core::Vector3 read(engine::Transform& t) const {
    switch (property) {
      case TransformProperty::Position:
        return t.position();
      case TransformProperty::LocalScale:
        return t.localScale();
      case TransformProperty::LocalPosition:
        break;
    }
    return t.localPosition();
  }
  void write(engine::Transform& t, core::Vector3 value) const {
    switch (property) {
      case TransformProperty::Position:
        t.setPosition(value);
        return;
      case TransformProperty::LocalScale:
        t.setLocalScale(value);
        return;
      case TransformProperty::LocalPosition:
        break;
    }
    t.setLocalPosition(value);
  }
};

class TransformNode final : public TweenNodeWith<ValueTrack<core::Vector3, TransformAccess>> {
 public:
  TransformNode(float duration, TransformAccess access, core::Vector3 end) : TweenNodeWith(duration, std::move(access), end) {
    allowExpress();
  }
  // A frame of a node on an express lane, inlined into the runner's loop: a step inside the pass shown, with
  // the value worked out as the general step does. False, with nothing changed, when the step needs
  // the general path (the object is going, or the step leaves the pass).
  [[gnu::always_inline]] bool stepExpress(float dt) {
    const engine::Liveness* usable = life();  // never null on an express lane
    if (!usable->usable()) return false;
    return stepInPass(dt, [&](float time) {
      // Inside the pass, clear of both ends: t lies in (0, 1].
      float t = time / duration_;
      if (reversed()) t = 1.0f - t;
      heldTrack().applyChecked(evaluateInRange(ease, t), usable);
    });
  }
  // The steps stepExpress leaves, over or onto a pass's end (see stepQuietly); false, with nothing
  // changed, when it needs the general path. Out of line: it runs about once a pass, not every frame.
  [[gnu::noinline]] bool turnExpress(float dt) {
    const engine::Liveness* usable = life();
    if (!usable->usable()) return false;
    return stepQuietly(dt, [&](int pass, float time) { heldTrack().applyChecked(easedAt(pass, time), usable); });
  }
};

}  // namespace tessalo::tween::detail
