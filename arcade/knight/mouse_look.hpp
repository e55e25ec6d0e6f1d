// Smoothed mouse look for the knight's camera and the aircraft: the mouse's moves, eased and summed
// into degrees, turn the camera's parent (and, for the knight, the camera's pitch).
#pragma once

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::engine {
class Transform;
}

namespace tessalo::arcade::knight {

// The raw mouse axes: how far the pointer moved since the last frame, a tenth of a unit per reference
// pixel, y up. A move that ends over the on-screen controls (or while one is pressed), the first
// frame after a pause in reading and a jump of a quarter screen or more read 0, so that a tap on a
// button or the stick turns nothing. Read every frame; a view not in use (`inUse` false) keeps the
// pointer's place but reads 0 without the hit test.
class MouseAxes final {
 public:
  core::Vector2 read(bool inUse = true);

 private:
  core::Vector2 last_{};
  long long lastFrame_ = -2;
};

class MouseLook : public engine::Component {
 public:
  core::Vector2 mouseLook{};  // accumulated degrees: x yaw, y pitch (up)
  core::Vector2 smoothV{};
  float sensitivity = 5.0f;
  float smoothing = 2.0f;
  engine::Transform* character = nullptr;  // the camera's parent

  // One step with these raw axes (the frame's update reads the mouse and calls it).
  void look(core::Vector2 raw);

 protected:
  void start() override;
  void update() override;
  virtual void apply() = 0;

 private:
  MouseAxes axes_;
};

// Pitch on the camera, yaw on the knight.
class MouseLookKnight final : public MouseLook {
 protected:
  void apply() override;
};

// The whole rig turns: pitch and yaw, no roll.
class MouseLookAircraft final : public MouseLook {
 protected:
  void apply() override;
};

// Whether the camera on this object is active and enabled (the view in use).
bool cameraInUse(const engine::Component& on);

}  // namespace tessalo::arcade::knight
