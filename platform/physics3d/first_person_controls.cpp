// First-person walking and looking.
#include "platform/physics3d/first_person_controls.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/character_controller.hpp"
#include "platform/physics3d/world.hpp"

namespace tessalo::physics3d {

using core::Vector3;
using input::Input;
using input::KeyCode;

// Turns pointer and key input into a look direction and one controller move per frame. start finds
// the controller and takes the first yaw from the object; without a controller, update does
// nothing. update gathers input, applies the look through setLook, then adds gravity to the fall
// speed and passes walk and fall together to move. setLook puts yaw on the object and pitch on
// view, and clamps the pitch, so pitchLimit must not be negative.
void FirstPersonControls::setLook(float yawDegrees, float pitchDegrees) {
  yaw_ = yawDegrees;
  pitch_ = std::clamp(pitchDegrees, -pitchLimit, pitchLimit);
  transform()->setEulerAngles({0.0f, yaw_, 0.0f});
  if (view) view->transform()->setLocalEulerAngles({pitch_, 0.0f, 0.0f});
}

void FirstPersonControls::start() {
  controller_ = getComponent<CharacterController>();
  setLook(transform()->eulerAngles().y, pitch_);
}

void FirstPersonControls::update() {
  if (!controller_) return;
  const Input& in = Input::instance();
  const float dt = engine::Time::deltaTime();
  float forward = 0.0f, strafe = 0.0f;
  if (inputEnabled) {
    const core::Vector2 pointer{in.mousePosition().x, in.mousePosition().y};
    if (!sawPointer_) {
      // Where the pointer was when the controls began (the click that started the game) is no look.
      lastPointer_ = pointer;
      sawPointer_ = true;
    } else if (!havePointer_) {
      // Its first move anchors the look: nothing turns until it moves again.
      havePointer_ = pointer.x != lastPointer_.x || pointer.y != lastPointer_.y;
      lastPointer_ = pointer;
    } else {
      const core::Vector2 d{pointer.x - lastPointer_.x, pointer.y - lastPointer_.y};
      // On a screen 1920 wide the limit is 480 pixels, used for both axes. The floor of 1 keeps it
      // above zero when the width is reported as 0.
      const float warp = static_cast<float>(std::max(in.screenWidth(), 1)) * 0.25f;
      if (std::abs(d.x) < warp && std::abs(d.y) < warp) {
        yaw_ += d.x * lookDegreesPerPixel;
        pitch_ -= d.y * lookDegreesPerPixel;  // the pointer's y grows upward
      }
      // Updated even when the jump was ignored, so the next frame measures from the new place.
      lastPointer_ = pointer;
    }
    // Keys give a turning rate and need dt; the pointer's movement is already an amount per frame.
    if (in.getKey(KeyCode::LeftArrow)) yaw_ -= turnDegreesPerSecond * dt;
    if (in.getKey(KeyCode::RightArrow)) yaw_ += turnDegreesPerSecond * dt;
    if (in.getKey(KeyCode::W) || in.getKey(KeyCode::UpArrow)) forward += 1.0f;
    if (in.getKey(KeyCode::S) || in.getKey(KeyCode::DownArrow)) forward -= 1.0f;
    if (in.getKey(KeyCode::D)) strafe += 1.0f;
    if (in.getKey(KeyCode::A)) strafe -= 1.0f;
  }
  setLook(yaw_, pitch_);

  const World* world = World::current();
  const float gravity = world ? world->gravity().y : World::kDefaultGravity.y;
  if (controller_->isGrounded()) {
    // Pressed a little into the ground, so that it stays grounded walking down slopes and steps.
    fallSpeed_ = -2.0f;
    if (inputEnabled && in.getKeyDown(KeyCode::Space)) fallSpeed_ = jumpSpeed;
  }
  // Gravity is added after the ground and jump cases, so it already acts in the first frame of a
  // jump: 6.5 with gravity -10 and dt 0.02 moves at 6.3.
  fallSpeed_ += gravity * dt;
  const float yawRad = yaw_ * 3.14159265f / 180.0f;
  // Yaw 0 faces +z with +x to the right; yaw 90 faces +x with -z to the right.
  const Vector3 ahead{std::sin(yawRad), 0.0f, std::cos(yawRad)};
  const Vector3 side{std::cos(yawRad), 0.0f, -std::sin(yawRad)};
  Vector3 walk = ahead * forward + side * strafe;
  const float len = std::sqrt(walk.x * walk.x + walk.z * walk.z);
  // W and D together give a length of 1.41, which is cut to 1 so that diagonals are no faster. A
  // zero walk is never divided.
  if (len > 1.0f) walk = walk * (1.0f / len);
  const Vector3 motion = walk * (walkSpeed * dt) + Vector3{0.0f, fallSpeed_ * dt, 0.0f};
  const std::uint8_t flags = controller_->move(motion);
  // Without this, a jump into a ceiling would press against it until gravity had used up the
  // upward speed.
  if ((flags & kCollidedAbove) && fallSpeed_ > 0.0f) fallSpeed_ = 0.0f;
}

}  // namespace tessalo::physics3d
