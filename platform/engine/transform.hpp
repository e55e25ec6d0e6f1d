// Position, rotation and scale of an object, local to its parent, and the world values derived
// through the parent chain. Subclassable: a UI rectangle derives from it.
#pragma once

#include "platform/core/math.hpp"
#include "platform/core/matrix4.hpp"
#include "platform/core/quaternion.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::engine {

enum class Space { Self, World };

// The local rotation is a quaternion, so an object can turn about any axis; beside it the transform
// keeps the Euler angles (degrees, core::Quaternion's z-x-y order) it was last given, so a 2D game reads
// back the view-axis (z) angle it set (-90 stays -90) and a turn about z alone never goes through
// a conversion. Rotations set as quaternions store the Euler angles derived from them, each in [0, 360).
// World rotation is the quaternion product along the parent chain. World scale is the per-axis
// product of the local scales (exact without rotation, as on a 2D canvas); transformPoint and the
// matrices below use that same scale, so they agree with each other.
// The world pose is kept per transform and recomputed from the parent's only after a local value or
// the parent changed (a change marks the transform and everything under it), so a reader deep in a
// hierarchy pays one step from its parent, not a walk to the root.
class Transform : public Component {
 public:
  Transform();
  ~Transform() override;

  core::Vector3 localPosition() const { return localPosition_; }
  // Most moves happen where nothing reads the world pose between two of them: then a move only
  // stores the value, the pose being stale already.
  void setLocalPosition(core::Vector3 p) {
    localPosition_ = p;
    if (!worldStale_) worldChanged();
    if (notifiesLocal_) onLocalChanged();
  }
  core::Vector3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(core::Vector3 degrees);
  core::Quaternion localRotation() const { return localRotation_; }
  void setLocalRotation(core::Quaternion q);
  core::Vector3 localScale() const { return localScale_; }
  void setLocalScale(core::Vector3 s);

  core::Vector3 position() const { return world().position; }
  void setPosition(core::Vector3 world);
  core::Quaternion rotation() const { return world().rotation; }
  void setRotation(core::Quaternion world);
  // World Euler angles, each in [0, 360).
  core::Vector3 eulerAngles() const;
  void setEulerAngles(core::Vector3 degrees) { setRotation(core::Quaternion::euler(degrees)); }
  core::Vector3 lossyScale() const { return world().scale; }
  // True while a local change may reach code of the class (onLocalChanged may be its own); false once
  // it is known not to, after the first change.
  bool hearsLocalChanges() const { return notifiesLocal_; }
  // Changes whenever the world pose may have changed (a local value here or above, a new parent):
  // a reader keeps the number it last saw and recomputes what it derived only when it differs.
  unsigned worldRevision() const {
    world();
    return worldRevision_;
  }

  // Turns by Euler angles about the object's own axes or the world's.
  void rotate(core::Vector3 degrees, Space space = Space::Self);
  // Turns about an axis of the object's own space or of the world's.
  void rotate(core::Vector3 axis, float degrees, Space space = Space::Self);
  void translate(core::Vector3 delta, Space space = Space::Self);
  // Turns the object so its forward (+z) points at a world point.
  void lookAt(core::Vector3 worldTarget, core::Vector3 worldUp = core::Vector3::up());

  core::Vector3 transformPoint(core::Vector3 local) const {
    const Pose& w = world();
    return w.position + w.rotation * core::Vector3::scale(w.scale, local);
  }
  core::Vector3 inverseTransformPoint(core::Vector3 world) const;
  // Directions turn with the object but neither move nor scale.
  core::Vector3 transformDirection(core::Vector3 local) const { return rotation() * local; }
  core::Vector3 inverseTransformDirection(core::Vector3 world) const { return rotation().inverse() * world; }
  // Maps local points as transformPoint does; worldToLocalMatrix is its inverse (identity for a zero
  // world scale, which has none).
  core::Matrix4 localToWorldMatrix() const;
  core::Matrix4 worldToLocalMatrix() const;
  core::Vector3 right() const { return rotation() * core::Vector3::right(); }
  core::Vector3 up() const { return rotation() * core::Vector3::up(); }
  core::Vector3 forward() const { return rotation() * core::Vector3::forward(); }

  // Whether this transform is a UI rectangle (ui::RectTransform).
  bool isRectangle() const { return rectangle_; }

  // The hierarchy, through the transforms, as the object holds it.
  Transform* parent() const;
  void setParent(Transform* parent, bool worldPositionStays = true);
  std::size_t childCount() const;
  Transform* child(std::size_t index) const;
  Transform* find(std::string_view pathOrName) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsFirstSibling();
  void setAsLastSibling();

 protected:
  // A UI rectangle says so at construction, so that finding one needs no type test.
  struct Rectangle {};
  explicit Transform(Rectangle);

  // Called after the object moved to another parent (world values already kept when asked).
  virtual void onParentChanged() {}
  // Called after a local position, rotation or scale changed through a setter.
  // A class that leaves it as it is (or calls it) gets no more calls, so a move costs no call.
  virtual void onLocalChanged() { notifiesLocal_ = false; }
  // Store without calling onLocalChanged, for subclasses that derive the local values themselves.
  void storeLocalPosition(core::Vector3 p) {
    localPosition_ = p;
    worldChanged();
  }
  void storeLocalEulerAngles(core::Vector3 e);
  void storeLocalScale(core::Vector3 s) {
    localScale_ = s;
    worldChanged();
  }

 private:
  friend class GameObject;
  struct Pose {
    core::Vector3 position;
    core::Quaternion rotation;
    core::Vector3 scale;
    bool viewAxisOnly = true;  // this transform and all above it turn about z alone
    bool eulerKnown = false;   // euler holds rotation's angles
    core::Vector3 euler;
  };
  const Pose& world() const {
    if (worldStale_) refreshWorld();
    return world_;
  }
  void refreshWorld() const;
  // Marks this pose and every pose under it stale. A stale transform's children are stale already,
  // so the walk stops at one.
  void worldChanged();

  core::Vector3 localPosition_;
  mutable bool worldStale_ = true;
  bool notifiesLocal_ = true;  // onLocalChanged is overridden, as far as is known yet
  bool rectangle_ = false;
  unsigned worldRevision_ = 0;
  mutable Pose world_;
  core::Vector3 localEuler_;
  core::Quaternion localRotation_;
  core::Vector3 localScale_ = core::Vector3::one();
};

}  // namespace tessalo::engine
