// ImageItem: the hint sparkle's picture: its clip and its particle bursts.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class Animation;
class Graphic;
class ParticleSystem;
}  // namespace tessalo::ui

namespace tessalo::puzzle {

class ImageItem final : public engine::Component {
 public:
  static constexpr const char* kClip = "ImageItem";
  static constexpr float kClipLength = 0.6f;  // seconds; the burst comes at its middle

  engine::Handle<ui::Animation> anim;
  // The sparkle's picture: a flash at full strength until the burst, faded out by the clip's end, so
  // that it never hides the piece or slot under it for the seconds its particles take to settle.
  engine::Handle<ui::Graphic> picture;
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
  void update() override;
};

}  // namespace tessalo::puzzle
