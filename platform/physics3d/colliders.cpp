// The shapes each collider kind describes.
#include "platform/physics3d/colliders.hpp"

#include <algorithm>

namespace tessalo::physics3d {

namespace {
// Turns the settings of each collider kind into a ShapeSpec, filling the fields that kind uses and
// leaving the others at their defaults. Each setter stores its value and calls shapeChanged, so
// that the next build reads shape() again; a new setter needs the same call or the old shape stays
// in use. Sizes, radii and heights pass through unchecked.
constexpr float kSlab = 0.1f;  // a plane collider's thickness below its face
}

void BoxCollider::setSize(core::Vector3 size) {
  size_ = size;
  shapeChanged();
}

ShapeSpec BoxCollider::shape() const {
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Box;
  s.size = size_;
  return s;
}

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

ShapeSpec SphereCollider::shape() const {
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Sphere;
  s.radius = radius_;
  return s;
}

void CapsuleCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = height;
  shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
  // An axis out of range goes to the nearest valid one: -1 becomes 0 and 5 becomes 2.
  direction_ = std::clamp(axis, 0, 2);
  shapeChanged();
}

ShapeSpec CapsuleCollider::shape() const {
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Capsule;
  s.radius = radius_;
  s.height = height_;
  s.direction = direction_;
  return s;
}

void PlaneCollider::setSize(core::Vector2 size) {
  size_ = size;
  shapeChanged();
}

ShapeSpec PlaneCollider::shape() const {
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Box;
  s.size = {size_.x, kSlab, size_.y};
  // A box is centred on its origin, so it is lowered by half its thickness: 0.1 thick and moved by
  // -0.05, it spans y -0.1 to 0 and its top face lies on the plane.
  s.offset = {0.0f, -kSlab * 0.5f, 0.0f};
  return s;
}

void MeshCollider::setMesh(std::shared_ptr<const render::Mesh> mesh) {
  // The built shape is dropped even if the pointer is the same. ShapeSpec equality compares mesh
  // pointers, so a mesh edited in place still compares as unchanged.
  mesh_ = std::move(mesh);
  shapeChanged();
}

void MeshCollider::setConvex(bool convex) {
  convex_ = convex;
  shapeChanged();
}

ShapeSpec MeshCollider::shape() const {
  ShapeSpec s;
  s.kind = ShapeSpec::Kind::Mesh;
  s.mesh = mesh_;
  s.convex = convex_;
  return s;
}

}  // namespace tessalo::physics3d
