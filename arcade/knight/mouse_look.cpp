// Mouse look: the raw axes from the pointer's moves, smoothed, summed and applied.
#include "arcade/knight/mouse_look.hpp"

#include <cmath>

#include "platform/core/quaternion.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/event_system.hpp"

namespace tessalo::arcade::knight {

using core::Quaternion;
using core::Vector2;
using core::Vector3;

// An object without a camera counts as not in use.
bool cameraInUse(const engine::Component& on) {
  const auto* camera = on.getComponent<render::Camera>();
  return camera != nullptr && camera->isActiveAndEnabled();
}

Vector2 MouseAxes::read(bool inUse) {
  const input::Input& in = input::Input::instance();
  const Vector2 now = in.screenToReference(in.mousePosition().xy());
  const long long frame = engine::Time::frameCount();
  // The start value of -2 makes even a first read at frame 0 fresh. Later, a read at frame 9 after
  // one at frame 7 is fresh too, so the distance covered in the gap is dropped.
  const bool fresh = frame != lastFrame_ + 1;
  const Vector2 moved{now.x - last_.x, last_.y - now.y};  // reference pixels run down; the axis up
  // Stored before any early return, so a move that reads as 0 is not made up for in the next
  // frame.
  last_ = now;
  lastFrame_ = frame;
  if (!inUse || fresh || (moved.x == 0.0f && moved.y == 0.0f)) return {};
  const Vector2 screen = in.referenceSize();
  if (std::abs(moved.x) >= screen.x * 0.25f || std::abs(moved.y) >= screen.y * 0.25f) return {};
  // The hit test comes last, so it runs only for a real move of plausible size.
  if (ui::EventSystem::pressed() != nullptr || !ui::EventSystem::raycastAll(in.mousePosition().xy()).empty()) return {};
  return moved * 0.1f;
}

void MouseLook::start() {
  if (transform()->parent() != nullptr) character = transform()->parent();
}

void MouseLook::update() {
  // The mouse is followed every frame, so a view taken up again starts from where the mouse is.
  const bool inUse = cameraInUse(*this);
  const Vector2 raw = axes_.read(inUse);
  if (inUse) look(raw);
}

// With the defaults, raw 1 becomes a target of 10 and half the remaining gap is closed each step:
// 5 degrees, then 2.5, then 1.25 once the mouse rests, 10 in sum. So it must also be called with a
// zero `raw`, or the easing stops short. `smoothing` is a divisor and must not be 0.
void MouseLook::look(Vector2 raw) {
  const Vector2 md = raw * (sensitivity * smoothing);
  const float t = 1.0f / smoothing;
  smoothV.x += (md.x - smoothV.x) * t;
  smoothV.y += (md.y - smoothV.y) * t;
  mouseLook = mouseLook + smoothV;
  apply();
}

void MouseLookKnight::apply() {
  // The rotation is set from the running sum, not added to, so errors do not build up.
  transform()->setLocalRotation(Quaternion::angleAxis(-mouseLook.y, Vector3::right()));
  if (character != nullptr) character->setLocalRotation(Quaternion::angleAxis(mouseLook.x, character->up()));
}

void MouseLookAircraft::apply() {
  if (character != nullptr) character->setLocalRotation(Quaternion::euler({-mouseLook.y, mouseLook.x, 0.0f}));
}

}  // namespace tessalo::arcade::knight
