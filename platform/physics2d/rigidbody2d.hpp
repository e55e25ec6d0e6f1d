// A 2D rigid body: moves its object under gravity, forces and contacts, or is moved by it.
#pragma once

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"

class b2Body;

namespace tessalo::physics2d {

class World;

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// The body follows its object's world position and rotation about the view axis when code moves
// the object, and drives them after every physics step while it moves. Colliders on the object and
// on its children (without a body of their own) are its shapes. A disabled body, or one on an
// inactive object, leaves the simulation and keeps its velocity for when it comes back.
// Units: world units, seconds, degrees; mass in kilograms (1 unless set, whatever the shapes' size).
class Rigidbody2D final : public engine::Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  BodyType bodyType() const { return type_; }
  void setBodyType(BodyType type);
  float mass() const { return mass_; }
  void setMass(float kilograms);
  float linearDamping() const;
  void setLinearDamping(float damping);
  float angularDamping() const;
  void setAngularDamping(float damping);
  float gravityScale() const;
  void setGravityScale(float scale);
  bool freezeRotation() const;
  void setFreezeRotation(bool freeze);
  // Off: kept out of the simulation like a disabled body.
  bool simulated() const { return simulated_; }
  void setSimulated(bool simulated);

  core::Vector2 velocity() const;
  void setVelocity(core::Vector2 velocity);
  // Degrees per second, anticlockwise.
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);

  // A force acts over the next step; an impulse changes the velocity at once.
  void addForce(core::Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void addForceAtPosition(core::Vector2 force, core::Vector2 worldPoint,
                          ForceMode2D mode = ForceMode2D::Force);
  void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool isAwake() const;
  bool isSleeping() const { return !isAwake(); }
  void wakeUp();
  void sleep();

  // The body's place in the world; setting them moves the object's transform too.
  core::Vector2 position() const;
  void setPosition(core::Vector2 position);
  float rotation() const;
  void setRotation(float degrees);
  // The world point of the centre of mass.
  core::Vector2 worldCenterOfMass() const;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class World;
  friend class Collider2D;
  friend class ConstantForce2D;
  friend class DistanceJoint2D;

  b2Body* body() const { return body_; }
  void updateEnabled();
  void applyMass();
  // Takes over a world pose that code gave the transform since the last step.
  void pullFromTransform();
  // Writes the body's pose to the transform after a step.
  void pushToTransform();
  void rememberTransformPose();
  void wakeIfMovable();
  void detachFromWorld();

  World* world_ = nullptr;
  b2Body* body_ = nullptr;
  BodyType type_ = BodyType::Dynamic;
  float mass_ = 1.0f;
  bool simulated_ = true;
  core::Vector2 syncedPosition_;  // the transform's pose as the last sync left it
  float syncedAngle_ = 0.0f;
  bool synced_ = false;
  bool awakeBeforeStep_ = false;
  bool pushed_ = false;  // the last step moved the object to the body
};

}  // namespace tessalo::physics2d
