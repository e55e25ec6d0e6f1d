// The hint sparkle's clip and bursts.
#include "puzzle/canvases/image_item.hpp"

#include <algorithm>

#include "platform/ui/graphic.hpp"
#include "platform/ui/legacy_animation.hpp"
#include "platform/ui/particle_system.hpp"

namespace tessalo::puzzle {

namespace {
// Runs the sparkle's picture and particles. Play restarts the clip, update derives the picture's
// alpha from the clip's time, and PlayParticleSystem starts a chain of timed calls.
constexpr float kBurstGap = 0.1f;  // game seconds
}

void ImageItem::awake() {
  if (!anim) anim = getComponent<ui::Animation>();
  if (!picture) picture = getComponent<ui::Graphic>();
}

void ImageItem::update() {
  if (!picture) return;
  float alpha = 0.0f;
  if (anim && anim->isPlaying(kClip)) {
    const float half = kClipLength * 0.5f;
    // Full for the first half, then a straight fall: at 0.2 s, 0.4 / 0.3 is clamped to 1; at 0.45
    // s, 0.15 / 0.3 gives 0.5.
    alpha = std::clamp((kClipLength - anim->time(kClip)) / half, 0.0f, 1.0f);
  }
  picture->setAlpha(alpha);
}

void ImageItem::Play() {
  if (!anim) return;
  anim->stop();
  anim->play(kClip);
}

void ImageItem::PlayParticleSystem() {
  if (ParticleSystem11) ParticleSystem11->play();
  invoke("StopParticleSystemNow", kBurstGap, &ImageItem::StopParticleSystemNow);
}

void ImageItem::StopParticleSystemNow() {
  if (ParticleSystem11) ParticleSystem11->stop();
  invoke("PlayParticles", kBurstGap, &ImageItem::PlayParticles);
}

void ImageItem::PlayParticles() {
  for (auto* system : {&ParticleSystem7, &ParticleSystem8, &ParticleSystem9, &ParticleSystem10}) {
    if (*system) (*system)->play();
  }
}

}  // namespace tessalo::puzzle
