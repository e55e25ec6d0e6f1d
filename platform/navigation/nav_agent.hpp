// A walker on the current navigation surface: it follows the shortest way to its destination at its
// speed, turns to face where it walks, and stops short by its stopping distance.
#pragma once

#include <vector>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::navigation {

// It moves its object's transform in the frame update (a body on the object should be kinematic).
// A disabled agent stands still and forgets its way; it keeps its destination.
class NavAgent final : public engine::Component {
 public:
  NavAgent();
  ~NavAgent() override;
  float speed = 3.5f;            // units per second
  float angularSpeed = 540.0f;   // degrees per second
  float stoppingDistance = 0.0f; // stands still once this near the destination (along the way)
  float baseOffset = 0.0f;       // the object's pivot above the ground
  bool isStopped = false;        // holds still but keeps the way
  // Agents that avoid others keep their centres radius + radius apart, each stepping aside by half
  // of what they overlap, along the mesh.
  float radius = 0.5f;
  bool avoidOthers = true;

  // Plans the way from where the object stands. False (logged) on a disabled agent or when no way
  // starts here; a way that cannot reach `target` ends at the reachable point nearest it.
  bool setDestination(core::Vector3 target);
  core::Vector3 destination() const { return destination_; }
  bool hasPath() const { return !corners_.empty(); }
  // Along the way; 0 with none.
  float remainingDistance() const;
  const std::vector<core::Vector3>& corners() const { return corners_; }
  core::Vector3 velocity() const { return velocity_; }
  // Puts the agent on the mesh at the point nearest `position` and drops its way. False when no
  // surface has a point near it (nothing moves).
  bool warp(core::Vector3 position);

 protected:
  void update() override;
  void onEnable() override;
  void onDisable() override;

 private:
  core::Vector3 feet() const;
  void standApart();
  void walk(float dt);
  core::Vector3 destination_{};
  core::Vector3 planned_{};
  std::vector<core::Vector3> corners_;
  core::Vector3 velocity_{};
};

}  // namespace tessalo::navigation
