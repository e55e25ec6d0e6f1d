// The base of 3D colliders: centre, trigger flag, the body it belongs to, bounds and a ray test of its
// own shape.
#pragma once

#include <memory>

#include "platform/core/math.hpp"
#include "platform/core/ray.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::render {
struct Mesh;
}

namespace tessalo::physics3d {

class Collider;
class Rigidbody;
class World;

namespace detail {
struct ColliderState;
struct Internals;
}

struct RaycastHit final {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the collider's body, null for a static collider
  core::Vector3 point;
  core::Vector3 normal;
  float distance = 0.0f;
};

struct Bounds final {
  core::Vector3 min;
  core::Vector3 max;
  core::Vector3 center() const { return (min + max) * 0.5f; }
  core::Vector3 size() const { return max - min; }
};

// What a collider's shape is, in its object's own units (the world scale applies on top).
struct ShapeSpec final {
  enum class Kind { Box, Sphere, Capsule, Mesh };
  Kind kind = Kind::Box;
  core::Vector3 size{1.0f, 1.0f, 1.0f};  // box
  float radius = 0.5f;                   // sphere, capsule
  float height = 2.0f;                   // capsule, end to end
  int direction = 1;                     // capsule axis: 0 x, 1 y, 2 z
  std::shared_ptr<const render::Mesh> mesh;
  bool convex = false;  // a mesh on a moving body is always taken as its convex hull
  core::Vector3 offset;  // the shape's own offset from the centre, in object units
  bool operator==(const ShapeSpec&) const = default;
};

// A collider on an object with a Rigidbody, or below one (without a body of its own between them),
// moves with that body; any other is static and follows its object when code moves it. A disabled
// collider, or one on an inactive object, takes no part.
//
// Triggers push nothing and report overlaps; solid colliders report collisions. A pair is reported
// only when at least one of the two has a body (a kinematic one counts): two static colliders never
// meet.
class Collider : public engine::Component {
 public:
  ~Collider() override;

  core::Vector3 center() const { return center_; }
  void setCenter(core::Vector3 center);
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);

  Rigidbody* attachedRigidbody() const;
  // The world box of the shape as the last physics step placed it (or the object's position).
  Bounds bounds() const;
  // This collider's shape alone, where it stands now; triggers answer too.
  bool raycast(const core::Ray& ray, RaycastHit& hit, float maxDistance) const;

  virtual ShapeSpec shape() const = 0;

 protected:
  Collider();
  void onEnable() override;
  void onDisable() override;
  // After a change of size, radius, mesh: the shape is rebuilt at the next step.
  void shapeChanged();

 private:
  friend class World;
  friend class Rigidbody;
  friend struct detail::Internals;

  World* world_ = nullptr;
  std::unique_ptr<detail::ColliderState> state_;
  core::Vector3 center_;
  bool trigger_ = false;
};

}  // namespace tessalo::physics3d
