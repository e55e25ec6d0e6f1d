// ControlParticle: the five particle systems of the win confetti.
#pragma once

#include "common/single_instance.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::shell {

class ControlParticle final : public engine::Component, public common::SingleInstance<ControlParticle> {
 public:
  engine::Handle<engine::GameObject> ParticleSystem0, ParticleSystem1, ParticleSystem2, ParticleSystem3,
      ParticleSystem4;

  ~ControlParticle() override;

  void Play();
  // Stops all five, then clears all five.
  void Stop();

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace tessalo::shell
