// A 3D rigid body: moves its object under gravity, forces and contacts, or is moved by it.
#pragma once

#include <memory>
#include <optional>

#include "platform/core/math.hpp"
#include "platform/core/quaternion.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::physics3d {

class World;

namespace detail {
struct BodyState;
struct Internals;
}

// Force: over the next step, scaled by the mass; Acceleration: over the next step, whatever the mass;
// Impulse: a change of momentum now; VelocityChange: a change of velocity now, whatever the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// The body drives its object's world position and rotation after each physics step; code that moves
// the object moves the body (a teleport). A kinematic body follows its object and movePosition /
// moveRotation, pushes dynamic bodies and feels nothing. The solid colliders of its object and of its
// children (without a body of their own) are its shape; with none it is a point that still falls.
// Units: world units, seconds, kilograms (1 unless set), degrees outside.
class Rigidbody final : public engine::Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void setMass(float kilograms);
  // Linear and angular damping per second.
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool kinematic);
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool freeze);

  core::Vector3 velocity() const;
  void setVelocity(core::Vector3 velocity);
  // Radians per second about each world axis.
  core::Vector3 angularVelocity() const;
  void setAngularVelocity(core::Vector3 radiansPerSecond);

  void addForce(core::Vector3 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(core::Vector3 force, core::Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  void addTorque(core::Vector3 torque, ForceMode mode = ForceMode::Force);
  // A push away from `center` that falls off linearly to nothing at `radius` (a radius of 0 pushes
  // with the full force at any distance), measured to the body's centre of mass. An upwards modifier
  // moves the centre that far down, so the push lifts. Bodies beyond the radius are untouched.
  void addExplosionForce(float force, core::Vector3 center, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  // Where the body is in the world; setting moves it (and its object) at once.
  core::Vector3 position() const;
  void setPosition(core::Vector3 position);
  core::Quaternion rotation() const;
  void setRotation(core::Quaternion rotation);
  // Kinematic: reaches the pose over the next step, pushing what it meets; dynamic: a teleport.
  void movePosition(core::Vector3 position);
  void moveRotation(core::Quaternion rotation);

  bool isSleeping() const;
  void wakeUp();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class World;
  friend class Collider;
  friend struct detail::Internals;

  void applySettings();

  World* world_ = nullptr;
  std::unique_ptr<detail::BodyState> state_;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  bool freezeRotation_ = false;
  std::optional<core::Vector3> movePosition_;
  std::optional<core::Quaternion> moveRotation_;
};

}  // namespace tessalo::physics3d
