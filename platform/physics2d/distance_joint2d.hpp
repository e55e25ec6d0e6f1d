// A distance joint: keeps a point of the object's body at a distance from a point of another body,
// or from a fixed world point when it connects to no body.
#pragma once

#include <memory>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::physics2d {

class Rigidbody2D;
class World;

// Needs a Rigidbody2D on its object. The joint is in the simulation while the component is enabled
// and active: it is made at once when the component is enabled (or a setting changes) and goes at once
// when it is disabled, released or destroyed, or when either body goes. Units are world units.
class DistanceJoint2D final : public engine::Component {
 public:
  DistanceJoint2D();
  ~DistanceJoint2D() override;

  // Null: the joint holds to `connectedAnchor` as a world point.
  Rigidbody2D* connectedBody() const { return connected_.get(); }
  void setConnectedBody(Rigidbody2D* body);
  // In the object's own body space.
  core::Vector2 anchor() const { return anchor_; }
  void setAnchor(core::Vector2 local);
  // In the connected body's own space, or a world point without a connected body.
  core::Vector2 connectedAnchor() const { return connectedAnchor_; }
  void setConnectedAnchor(core::Vector2 point);
  // Where the connected anchor is in the world now.
  core::Vector2 connectedAnchorWorld() const;
  // Where the own anchor is in the world now.
  core::Vector2 anchorWorld() const;

  // With autoConfigureDistance (on by default) the distance is taken from the anchors' places when the
  // joint is made.
  float distance() const { return distance_; }
  void setDistance(float distance);
  bool autoConfigureDistance() const { return autoDistance_; }
  void setAutoConfigureDistance(bool on) { autoDistance_ = on; }
  // A rope: the anchors may come closer than the distance, never farther.
  bool maxDistanceOnly() const { return maxOnly_; }
  void setMaxDistanceOnly(bool on);

  // True while the joint is in the simulation.
  bool exists() const;
  // Takes the joint out of the simulation now and destroys the component at the end of the frame.
  void release();

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  friend class Rigidbody2D;

  void make();
  void unmake();
  // A body the joint holds is being destroyed (Box2D takes the joint with it).
  void bodyGoing();
  bool worldAlive() const;

  struct Simulation;  // the Box2D joint, and the static body that holds a world anchor

  World* world_ = nullptr;
  engine::Handle<Rigidbody2D> own_;
  engine::Handle<Rigidbody2D> connected_;
  std::unique_ptr<Simulation> simulation_;
  core::Vector2 anchor_;
  core::Vector2 connectedAnchor_;
  float distance_ = 1.0f;
  bool autoDistance_ = true;
  bool maxOnly_ = false;
  bool released_ = false;
};

}  // namespace tessalo::physics2d
