// ImageItem: the hint sparkle's picture: its clip and its particle bursts.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class Animation;
class ParticleSystem;
}  // namespace tessalo::ui

namespace tessalo::puzzle {

class ImageItem final : public engine::Component {
 public:
  static constexpr const char* kClip = "ImageItem";

  engine::Handle<ui::Animation> anim;
  engine::Handle<ui::ParticleSystem> ParticleSystem7, ParticleSystem8, ParticleSystem9, ParticleSystem10,
      ParticleSystem11;

  // Stops a running clip and plays "ImageItem".
  void Play();
  // System 11 now, stopped 0.1 s later; systems 7 to 10 0.1 s after that (timed calls by name).
  void PlayParticleSystem();
  void StopParticleSystemNow();
  void PlayParticles();

 protected:
  void awake() override;
};

}  // namespace tessalo::puzzle
