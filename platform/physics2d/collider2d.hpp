// The base of 2D colliders: offset, trigger flag, material, the body it belongs to, and shapes
// that follow the object's world scale and place.
#pragma once

#include <vector>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/physics2d/physics_material2d.hpp"

class b2Body;
class b2Fixture;
class b2Shape;

namespace tessalo::physics2d {

class Collider2D;
class Rigidbody2D;
class World;

// Collects the Box2D shapes of one collider. Points given to it are in the collider object's own
// space (its units, offset already added); it maps them through the object's world transform into
// the body's space, so scale, rotation and a place on a child object all reach the simulation.
class ShapeBuilder final {
 public:
  // World units per object unit: the larger of the world scale's x and y.
  float scaleFactor() const { return scale_; }
  void addCircle(core::Vector2 center, float radius) const;
  // A convex polygon of 3 to 8 points.
  void addPolygon(const std::vector<core::Vector2>& points) const;
  // A two-sided segment; a segment too short for the simulation is left out.
  void addEdge(core::Vector2 a, core::Vector2 b) const;
  // Two-sided segments through the points (and back to the first when closed). Points closer to
  // the last one kept than the simulation can tell apart are skipped, so a fine outline at a small
  // scale keeps no gaps.
  void addPolyline(const std::vector<core::Vector2>& points, bool closed) const;

 private:
  friend class Collider2D;
  ShapeBuilder(Collider2D& collider, float scale) : collider_(collider), scale_(scale) {}
  core::Vector2 toBody(core::Vector2 local) const;

  Collider2D& collider_;
  float scale_;
};

// A collider without a Rigidbody2D on its object or a parent is static, on a body of its own that
// follows the object. A disabled collider, or one on an inactive object, has no shapes.
class Collider2D : public engine::Component {
 public:
  ~Collider2D() override;

  core::Vector2 offset() const { return offset_; }
  void setOffset(core::Vector2 offset);
  // A trigger reports overlaps and pushes nothing.
  bool isTrigger() const { return trigger_; }
  void setTrigger(bool trigger);
  const PhysicsMaterial2D& material() const { return material_; }
  void setMaterial(PhysicsMaterial2D material);
  float friction() const { return material_.friction; }
  float bounciness() const { return material_.bounciness; }

  // The body whose shape this is, or null for a static collider.
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  bool overlapPoint(core::Vector2 worldPoint) const;
  // The world bounds of the shapes; empty at the object's position when it has none.
  core::Rect bounds() const;

 protected:
  Collider2D();
  void onEnable() override;
  void onDisable() override;

  // The collider's shapes in its object's own units.
  virtual void buildShapes(const ShapeBuilder& builder) const = 0;
  // After a change of size, radius, points: the shapes are rebuilt at once.
  void shapeChanged();

 private:
  friend class ShapeBuilder;
  friend class World;
  friend class Rigidbody2D;

  // Brings the shapes up to date with the body they belong to and the object's world transform;
  // costs a comparison when neither changed since the last one.
  void refresh();
  // After the step moved this collider's body and object together: its place on the body is as
  // the last refresh left it.
  void movedWithBody();
  void rebuild();
  void destroyShapes();
  void detachFromWorld();
  Rigidbody2D* findRigidbody() const;
  // Three points of the object's space mapped into the body's: when they move, the shapes do.
  std::vector<core::Vector2> placement() const;
  core::Vector2 toBody(core::Vector2 local) const;
  void addFixture(const b2Shape* shape) const;
  // True when the body is on this collider's own object (or is its own static body).
  bool sharesBodyTransform() const;

  World* world_ = nullptr;
  Rigidbody2D* rigidbody_ = nullptr;
  b2Body* body_ = nullptr;     // the body the shapes are on
  b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigidbody
  mutable std::vector<b2Fixture*> fixtures_;
  std::vector<core::Vector2> placement_;
  core::Vector2 offset_;
  bool trigger_ = false;
  PhysicsMaterial2D material_;
  bool dirty_ = true;
  // The body and the placement were checked at this world revision of the object's transform; a
  // new body above (which cannot change the revision) clears current_.
  bool current_ = false;
  unsigned seenRevision_ = 0;
};

}  // namespace tessalo::physics2d
