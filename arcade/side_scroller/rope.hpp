// The rope: Left Control fires it at the pointer and releases it; the line shows while a joint holds.
#pragma once

#include "platform/engine/component.hpp"

namespace tessalo::physics2d {
class DistanceJoint2D;
}
namespace tessalo::render {
class LineRenderer;
}

namespace tessalo::arcade::side_scroller {

// Firing hooks the rope to the solid, non-trigger collider under the pointer, if one is there and
// within `reach` of the shooter: a slack rope (a distance joint that keeps no more than the distance it
// was fired at) from the body under the shooter to that world point. Nothing there: no joint, though
// the rope counts as on until the next release.
class Rope final : public engine::Component {
 public:
  engine::Handle<engine::GameObject> ropeShooter;
  engine::Handle<render::LineRenderer> lineRenderer;
  engine::Handle<physics2d::DistanceJoint2D> rope;
  bool ropeOn = false;
  float reach = 9.0f;

 protected:
  void onEnable() override;
  void update() override;
  void lateUpdate() override;

 private:
  void fire();
  bool enabledOnce_ = false;
};

}  // namespace tessalo::arcade::side_scroller
