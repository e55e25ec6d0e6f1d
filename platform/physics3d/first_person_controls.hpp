// First-person controls on a character controller: W A S D walk and strafe, the mouse (or the left
// and right arrow keys) looks, Space jumps, gravity pulls.
#pragma once

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::physics3d {

class CharacterController;

// On the object with the CharacterController; turns it about the vertical and tilts `view` (the
// camera's object, a child) up and down. The mouse looks by how far the pointer moved since the
// last frame; its first move after the controls begin only anchors it, and a jump of more than a
// quarter of the screen (the pointer entering the window, a script placing it) turns nothing.
class FirstPersonControls final : public engine::Component {
 public:
  engine::GameObject* view = nullptr;
  float walkSpeed = 6.0f;       // units per second
  float jumpSpeed = 6.5f;       // units per second upward at take-off
  float lookDegreesPerPixel = 0.2f;
  float turnDegreesPerSecond = 90.0f;  // left and right arrows
  float pitchLimit = 80.0f;
  // When false the controls take no input (a menu, the end of the game); gravity still acts.
  bool inputEnabled = true;

  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }
  void setLook(float yawDegrees, float pitchDegrees);
  float fallSpeed() const { return fallSpeed_; }

 protected:
  void start() override;
  void update() override;

 private:
  CharacterController* controller_ = nullptr;
  float yaw_ = 0.0f;
  float pitch_ = 0.0f;
  float fallSpeed_ = 0.0f;
  core::Vector2 lastPointer_;
  bool sawPointer_ = false;
  bool havePointer_ = false;
};

}  // namespace tessalo::physics3d
