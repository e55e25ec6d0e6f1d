// CanvasScale: gives the canvas on its object the world size of the reference canvas.
#pragma once

#include "platform/engine/component.hpp"

namespace tessalo::shell {

// At creation, the canvas's local scale becomes ControlInput::CanvasScale on every axis.
class CanvasScale final : public engine::Component {
 protected:
  void awake() override;
};

}  // namespace tessalo::shell
