// ParticlesFade: shows and hides a particle layer through the animator on its object.
#pragma once

#include "platform/engine/component.hpp"

namespace tessalo::shell {

class ParticlesFade final : public engine::Component {
 public:
  // Bool "Display" true.
  void Display();
  // Bool "Display" false.
  void Disappear();
  // Trigger "DisplayNow" first when the animator has more than one parameter, then "Display" true.
  void DisplayNow();
};

}  // namespace tessalo::shell
