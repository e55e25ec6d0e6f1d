// ParticleScale: shrinks the gravity of a particle system placed on a canvas to canvas scale.
#pragma once

#include "platform/engine/component.hpp"

namespace tessalo::shell {

// At creation multiplies the gravity modifier of the particle system on its object by
// ControlInput::CanvasScale.
class ParticleScale final : public engine::Component {
 protected:
  void awake() override;
};

}  // namespace tessalo::shell
