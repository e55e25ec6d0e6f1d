// CanvasScale's one-time scaling.
#include "shell/effects/canvas_scale.hpp"

#include "platform/engine/transform.hpp"
#include "platform/ui/canvas.hpp"
#include "shell/input/control_input.hpp"

namespace tessalo::shell {

// Scales an object once, at creation, by the shared canvas scale, and leaves an object without a
// canvas unchanged.
void CanvasScale::awake() {
  if (!getComponent<ui::Canvas>()) return;
  transform()->setLocalScale(core::Vector3::one() * ControlInput::CanvasScale);
}

}  // namespace tessalo::shell
