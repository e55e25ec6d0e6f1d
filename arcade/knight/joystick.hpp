// The on-screen stick at the lower-left: a base image and its knob; the keyboard's axes stand in
// whenever it is centred.
#pragma once

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/ui/event_system.hpp"

namespace tessalo::ui {
class Image;
}

namespace tessalo::arcade::knight {

class VirtualJoystick final : public engine::Component, public ui::PointerHandler {
 public:
  ui::Image* wrapperJoystick = nullptr;  // its own base image
  ui::Image* joystick = nullptr;         // the knob: its first child's image
  core::Vector3 inputVector{};           // x right, y 0, z forward; length at most 1

  // The stick's x, or the "Horizontal" axis while x is exactly 0; Vertical likewise with z.
  float Horizontal() const;
  float Vertical() const;

  // The stick for a point in the base rectangle (from its centre) of that size: (2 px, 0, 2 py) with
  // p the point over the size, no longer than 1.
  static core::Vector3 vectorFor(core::Vector2 local, core::Vector2 size);

  unsigned pointerEvents() const override;
  void onPointerDown(ui::PointerEventData& data) override;
  void onDrag(ui::PointerEventData& data) override;
  void onPointerUp(ui::PointerEventData& data) override;

 protected:
  void awake() override;

 private:
  void follow(const ui::PointerEventData& data);
};

}  // namespace tessalo::arcade::knight
