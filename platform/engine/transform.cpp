// World values through the parent chain, and the setters that keep local values in step.
#include "platform/engine/transform.hpp"

#include "platform/engine/game_object.hpp"

namespace tessalo::engine {
namespace {

using core::Quaternion;
using core::Vector3;

float safeDiv(float a, float b) {
  return b != 0.0f ? a / b : 0.0f;
}

Vector3 divide(Vector3 a, Vector3 b) {
  return {safeDiv(a.x, b.x), safeDiv(a.y, b.y), safeDiv(a.z, b.z)};
}

// Whether this transform and all above it turn about the view axis only.
bool onlyViewAxis(const Transform* t) {
  for (; t; t = t->parent()) {
    const Vector3 e = t->localEulerAngles();
    if (e.x != 0.0f || e.y != 0.0f) return false;
  }
  return true;
}

}  // namespace

Transform::Transform() = default;
Transform::~Transform() = default;

void Transform::setLocalPosition(Vector3 p) {
  localPosition_ = p;
  onLocalChanged();
}

void Transform::storeLocalEulerAngles(Vector3 e) {
  localEuler_ = e;
  localRotation_ = Quaternion::euler(e);
}

void Transform::setLocalEulerAngles(Vector3 degrees) {
  storeLocalEulerAngles(degrees);
  onLocalChanged();
}

void Transform::setLocalRotation(Quaternion q) {
  localRotation_ = q.normalized();
  localEuler_ = localRotation_.eulerAngles();
  onLocalChanged();
}

void Transform::setLocalScale(Vector3 s) {
  localScale_ = s;
  onLocalChanged();
}

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parent();
  return p ? p->transform() : nullptr;
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  if (!p) return localPosition_;
  return p->position() + p->rotation() * Vector3::scale(p->lossyScale(), localPosition_);
}

void Transform::setPosition(Vector3 world) {
  const Transform* p = parent();
  if (!p) {
    setLocalPosition(world);
    return;
  }
  setLocalPosition(divide(p->rotation().inverse() * (world - p->position()), p->lossyScale()));
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation() : localRotation();
}

void Transform::setRotation(Quaternion world) {
  const Transform* p = parent();
  if (onlyViewAxis(p)) {
    // Keep the exact z angle on a 2D chain instead of going through the quaternion.
    const Vector3 e = world.normalized().eulerAngles();
    if (e.x == 0.0f && e.y == 0.0f) {
      const float parentZ = p ? p->eulerAngles().z : 0.0f;
      setLocalEulerAngles({0.0f, 0.0f, core::mathf::repeatAngle(e.z - parentZ)});
      return;
    }
  }
  setLocalRotation(p ? p->rotation().inverse() * world : world);
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Vector3::scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::rotate(Vector3 degrees, Space space) {
  if (degrees.x == 0.0f && degrees.y == 0.0f && onlyViewAxis(this)) {
    // Turns about the view axis commute, so local and world turns both add to the local z.
    setLocalEulerAngles({localEuler_.x, localEuler_.y, core::mathf::repeatAngle(localEuler_.z + degrees.z)});
    return;
  }
  if (space == Space::Self) {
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
  setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::lookAt(Vector3 worldTarget, Vector3 worldUp) {
  const Vector3 dir = worldTarget - position();
  if (dir.sqrLength() < core::kEpsilon) return;
  setRotation(Quaternion::lookRotation(dir, worldUp));
}

Vector3 Transform::transformPoint(Vector3 local) const {
  return position() + rotation() * Vector3::scale(lossyScale(), local);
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
