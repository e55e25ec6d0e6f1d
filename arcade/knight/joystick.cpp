// The stick: the pointer's place in the base rectangle gives the vector and moves the knob.
#include "arcade/knight/joystick.hpp"

#include "platform/input/input.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/rect_transform_utility.hpp"

namespace tessalo::arcade::knight {

using core::Vector2;
using core::Vector3;

// Turns presses and drags on a base image into a vector in the ground plane and shows it by moving
// a knob image. Down and drag share one path, follow, which maps the pointer into the base
// rectangle, stores the vector and places the knob; releasing clears both. Readers call Horizontal
// and Vertical, which fall back to the keyboard axis separately for each component that is exactly
// zero. Images already assigned are kept; the lookups here fill only the empty ones.
void VirtualJoystick::awake() {
  if (wrapperJoystick == nullptr) wrapperJoystick = getComponent<ui::Image>();
  if (joystick == nullptr && transform()->childCount() > 0) {
    joystick = transform()->child(0)->getComponent<ui::Image>();
  }
}

// For a 200 by 100 base, the point (30, 40) gives (0.3, 0, 0.8), short enough to keep, while the
// corner (100, 50) gives (1, 0, 1) and is scaled to about 0.71 each way. An empty rectangle yields
// zero rather than a division by zero.
Vector3 VirtualJoystick::vectorFor(Vector2 local, Vector2 size) {
  if (size.x <= 0.0f || size.y <= 0.0f) return {};
  Vector3 v{2.0f * local.x / size.x, 0.0f, 2.0f * local.y / size.y};
  if (v.length() > 1.0f) v = v.normalized();
  return v;
}

float VirtualJoystick::Horizontal() const {
  return inputVector.x != 0.0f ? inputVector.x : input::Input::instance().getAxis("Horizontal");
}

float VirtualJoystick::Vertical() const {
  return inputVector.z != 0.0f ? inputVector.z : input::Input::instance().getAxis("Vertical");
}

unsigned VirtualJoystick::pointerEvents() const {
  return static_cast<unsigned>(ui::PointerEvent::Down) | static_cast<unsigned>(ui::PointerEvent::Up) |
         static_cast<unsigned>(ui::PointerEvent::BeginDrag) | static_cast<unsigned>(ui::PointerEvent::Drag);
}

void VirtualJoystick::onPointerDown(ui::PointerEventData& data) { follow(data); }

void VirtualJoystick::onDrag(ui::PointerEventData& data) { follow(data); }

void VirtualJoystick::follow(const ui::PointerEventData& data) {
  if (wrapperJoystick == nullptr) return;
  const ui::RectTransform* base = wrapperJoystick->rectTransform();
  Vector2 local;
  // When the point cannot be mapped, the last vector and knob position stay as they were.
  if (!ui::RectTransformUtility::screenPointToLocalPointInRectangle(*base, data.position, data.pressEventCamera, local)) {
    return;
  }
  const Vector2 size = base->rect().size();
  inputVector = vectorFor(local, size);
  if (joystick != nullptr) {
    // Sideways travel is a third of the width, vertical travel half the height: on a 150 by 150
    // base, full right is 50 and full up is 75.
    joystick->rectTransform()->setAnchoredPosition({inputVector.x * size.x / 3.0f, inputVector.z * size.y * 0.5f});
  }
}

void VirtualJoystick::onPointerUp(ui::PointerEventData& data) {
  (void)data;
  inputVector = {};
  if (joystick != nullptr) joystick->rectTransform()->setAnchoredPosition({0.0f, 0.0f});
}

}  // namespace tessalo::arcade::knight
