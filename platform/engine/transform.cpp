// World values through the parent chain, and the setters that keep local values in step.
#include "platform/engine/transform.hpp"

#include "platform/engine/game_object.hpp"

namespace tessalo::engine {
namespace {

using core::Quaternion;
using core::Vector3;

// Derives world poses on demand and turns world-space requests into local values. A setter stores
// the local value, marks this pose and those beneath it stale through worldChanged, then calls
// onLocalChanged while notifiesLocal_ holds. The next read runs refreshWorld, which asks the
// parent for its pose and so brings stale ancestors up to date first. World setters take the
// parent's pose out and end in a local setter. Dividing by a zero scale gives 0, not infinity.
float safeDiv(float a, float b) {
  return b != 0.0f ? a / b : 0.0f;
}

Vector3 divide(Vector3 a, Vector3 b) {
  return {safeDiv(a.x, b.x), safeDiv(a.y, b.y), safeDiv(a.z, b.z)};
}

}  // namespace

Transform::Transform() = default;
Transform::Transform(Rectangle) : rectangle_(true) {}
Transform::~Transform() = default;

void Transform::refreshWorld() const {
  const GameObject* up = gameObject()->parent();
  // Exact comparison: any x or y angle here, or on an ancestor, turns off the z-only shortcuts for
  // the whole branch below.
  const bool flat = localEuler_.x == 0.0f && localEuler_.y == 0.0f;
  if (!up) {
    world_ = {localPosition_, localRotation_, localScale_, flat, false, {}};
  } else {
    const Pose& p = up->transform()->world();
    // Scale, then turn, then offset. With an unturned parent at x 10 and scale 2, local x 3 lands
    // at 10 + 2 * 3 = 16.
    world_ = {p.position + p.rotation * Vector3::scale(p.scale, localPosition_), p.rotation * localRotation_,
              Vector3::scale(p.scale, localScale_), flat && p.viewAxisOnly, false, {}};
  }
  worldStale_ = false;
}

Vector3 Transform::eulerAngles() const {
  // Called for its effect: a refresh resets eulerKnown, so testing the flag first could return
  // angles of an outdated rotation.
  world();
  if (!world_.eulerKnown) {
    world_.euler = world_.rotation.eulerAngles();
    world_.eulerKnown = true;
  }
  return world_.euler;
}

void Transform::worldChanged() {
  // The revision grows once per stale period. worldRevision() refreshes the pose before returning
  // the number, so the next change gets past this test and is counted.
  if (worldStale_) return;
  worldStale_ = true;
  ++worldRevision_;
  const GameObject* object = gameObject();
  for (std::size_t i = 0, n = object->childCount(); i < n; ++i) object->child(i)->transform()->worldChanged();
}

void Transform::storeLocalEulerAngles(Vector3 e) {
  localEuler_ = e;
  localRotation_ = Quaternion::euler(e);
  worldChanged();
}

void Transform::setLocalEulerAngles(Vector3 degrees) {
  storeLocalEulerAngles(degrees);
  if (notifiesLocal_) onLocalChanged();
}

void Transform::setLocalRotation(Quaternion q) {
  // Normalizing keeps rounding errors from building up over repeated turns.
  localRotation_ = q.normalized();
  localEuler_ = localRotation_.eulerAngles();
  worldChanged();
  if (notifiesLocal_) onLocalChanged();
}

void Transform::setLocalScale(Vector3 s) {
  localScale_ = s;
  worldChanged();
  if (notifiesLocal_) onLocalChanged();
}

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent();
  return p ? p->transform() : nullptr;
}

void Transform::setPosition(Vector3 world) {
  const Transform* p = parent();
  if (!p) {
    setLocalPosition(world);
    return;
  }
  // Undoes refreshWorld's steps in reverse: world x 16 under a parent at 10 with scale 2 gives (16
  // - 10) / 2 = 3. An axis with zero parent scale gets local 0.
  setLocalPosition(divide(p->rotation().inverse() * (world - p->position()), p->lossyScale()));
}

void Transform::setRotation(Quaternion world) {
  const Transform* p = parent();
  if (!p || p->world().viewAxisOnly) {
    // Keep the exact z angle on a 2D chain instead of going through the quaternion.
    const Vector3 e = world.normalized().eulerAngles();
    if (e.x == 0.0f && e.y == 0.0f) {
      // For world z 30 under a parent at 350 the difference is -320, the same turn as 40.
      const float parentZ = p ? p->eulerAngles().z : 0.0f;
      setLocalEulerAngles({0.0f, 0.0f, core::mathf::repeatAngle(e.z - parentZ)});
      return;
    }
  }
  // World is parent * local, so the parent's inverse must stand on the left.
  setLocalRotation(p ? p->rotation().inverse() * world : world);
}

void Transform::rotate(Vector3 degrees, Space space) {
  if (degrees.x == 0.0f && degrees.y == 0.0f && world().viewAxisOnly) {
    // Turns about the view axis commute, so local and world turns both add to the local z.
    setLocalEulerAngles({localEuler_.x, localEuler_.y, core::mathf::repeatAngle(localEuler_.z + degrees.z)});
    return;
  }
  if (space == Space::Self) {
    // The turn on the right acts about the object's own axes; on the left, as below, about the
    // world's.
    setLocalRotation(localRotation_ * Quaternion::euler(degrees));
  } else {
    setRotation(Quaternion::euler(degrees) * rotation());
  }
}

void Transform::rotate(Vector3 axis, float degrees, Space space) {
  const Quaternion turn = Quaternion::angleAxis(degrees, axis);
  if (space == Space::Self) {
    setLocalRotation(localRotation_ * turn);
  } else {
    setRotation(turn * rotation());
  }
}

void Transform::translate(Vector3 delta, Space space) {
  // A Self delta is turned but not scaled, so its length is in world units.
  setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::lookAt(Vector3 worldTarget, Vector3 worldUp) {
  const Vector3 dir = worldTarget - position();
  // A target at the object's own position gives no direction, so the rotation stays.
  if (dir.sqrLength() < core::kEpsilon) return;
  setRotation(Quaternion::lookRotation(dir, worldUp));
}

Vector3 Transform::inverseTransformPoint(Vector3 world) const {
  return divide(rotation().inverse() * (world - position()), lossyScale());
}

core::Matrix4 Transform::localToWorldMatrix() const {
  return core::Matrix4::trs(position(), rotation(), lossyScale());
}

core::Matrix4 Transform::worldToLocalMatrix() const {
  return localToWorldMatrix().inverseAffine().value_or(core::Matrix4::identity());
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  gameObject()->setParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

std::size_t Transform::childCount() const {
  return gameObject()->childCount();
}

Transform* Transform::child(std::size_t index) const {
  GameObject* c = gameObject()->child(index);
  return c ? c->transform() : nullptr;
}

Transform* Transform::find(std::string_view pathOrName) const {
  GameObject* c = gameObject()->findChild(pathOrName);
  return c ? c->transform() : nullptr;
}

int Transform::siblingIndex() const {
  return gameObject()->siblingIndex();
}
void Transform::setSiblingIndex(int index) {
  gameObject()->setSiblingIndex(index);
}
void Transform::setAsFirstSibling() {
  gameObject()->setAsFirstSibling();
}
void Transform::setAsLastSibling() {
  gameObject()->setAsLastSibling();
}

}  // namespace tessalo::engine
