// The collider shapes: box, sphere, capsule, plane and mesh.
#pragma once

#include <memory>

#include "platform/physics3d/collider.hpp"

namespace tessalo::physics3d {

class BoxCollider final : public Collider {
 public:
  core::Vector3 size() const { return size_; }
  void setSize(core::Vector3 size);
  ShapeSpec shape() const override;

 private:
  core::Vector3 size_{1.0f, 1.0f, 1.0f};
};

class SphereCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  ShapeSpec shape() const override;

 private:
  float radius_ = 0.5f;
};

// Height end to end, caps included; a height below twice the radius makes a sphere.
class CapsuleCollider final : public Collider {
 public:
  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  int direction() const { return direction_; }
  void setDirection(int axis);  // 0 x, 1 y, 2 z
  ShapeSpec shape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// The primitive plane's collider: its size in x and z (10 x 10, the drawn plane's), solid below the
// top face at y 0 for a thin slab, so that fast bodies do not fall through.
class PlaneCollider final : public Collider {
 public:
  core::Vector2 size() const { return size_; }
  void setSize(core::Vector2 size);
  ShapeSpec shape() const override;

 private:
  core::Vector2 size_{10.0f, 10.0f};
};

// A triangle mesh; on a moving body, or when convex is set, its convex hull.
class MeshCollider final : public Collider {
 public:
  const std::shared_ptr<const render::Mesh>& mesh() const { return mesh_; }
  void setMesh(std::shared_ptr<const render::Mesh> mesh);
  bool convex() const { return convex_; }
  void setConvex(bool convex);
  ShapeSpec shape() const override;

 private:
  std::shared_ptr<const render::Mesh> mesh_;
  bool convex_ = false;
};

}  // namespace tessalo::physics3d
