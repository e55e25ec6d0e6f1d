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
  // The target, when it exists and a write to it reaches no code of its class (see
  // Transform::hearsLocalChanges); null otherwise. `usable` as for setChecked.
  engine::Transform* quietTarget(const void* usable) const {
    engine::Transform* t = usable != nullptr && target.record() == usable ? target.unchecked() : target.get();
    return t != nullptr && !t->hearsLocalChanges() ? t : nullptr;
  }
  void writeTo(engine::Transform& t, core::Vector3 value) const { write(t, value); }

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
  // A frame of a node on an express lane, inlined into the runner's loop: a step inside the pass
  // shown, with the value worked out as the general step does. False, with nothing changed, when the
  // step needs the general path: the object is going, the step leaves the pass, or the write would
  // reach code of the transform's class. So this step runs no code of the game's and throws nothing.
  [[gnu::always_inline]] bool stepExpress(float dt) {
    engine::Transform* t = expressTarget();
    if (t == nullptr) return false;
    return stepInPass(dt, [&](float time) { writeEased(*t, easedInPass(time)); });
  }
  // The steps stepExpress leaves, over or onto a pass's end (see stepQuietly), on the same terms.
  // Out of line: it runs about once a pass, not every frame.
  [[gnu::noinline]] bool turnExpress(float dt) {
    engine::Transform* t = expressTarget();
    if (t == nullptr) return false;
    return stepQuietly(dt, [&](int pass, float time) { writeEased(*t, easedAt(pass, time)); });
  }

 private:
  // The transform an express step may write: there, and hearing no local changes; else null.
  [[gnu::always_inline]] engine::Transform* expressTarget() {
    const engine::Liveness* usable = life();  // never null on an express lane
    return usable->usable() ? heldTrack().access().quietTarget(usable) : nullptr;
  }
  void writeEased(engine::Transform& t, float k) { heldTrack().access().writeTo(t, heldTrack().valueAt(k)); }
};

}  // namespace tessalo::tween::detail
