// A force, and a torque, applied to the object's Rigidbody2D on every physics step.
#pragma once

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::physics2d {

class World;

// Needs a Rigidbody2D on the same object; without one it does nothing. Applied in the physics
// stage before each step, so a force set in fixedUpdate already acts in that step.
class ConstantForce2D final : public engine::Component {
 public:
  ConstantForce2D();
  ~ConstantForce2D() override;

  // In world axes.
  core::Vector2 force() const { return force_; }
  void setForce(core::Vector2 force) { force_ = force; }
  // In the body's own axes, turning with it.
  core::Vector2 relativeForce() const { return relativeForce_; }
  void setRelativeForce(core::Vector2 force) { relativeForce_ = force; }
  float torque() const { return torque_; }
  void setTorque(float torque) { torque_ = torque; }

 private:
  friend class World;
  void apply();
  void detachFromWorld() { world_ = nullptr; }

  World* world_ = nullptr;
  core::Vector2 force_;
  core::Vector2 relativeForce_;
  float torque_ = 0.0f;
};

}  // namespace tessalo::physics2d
