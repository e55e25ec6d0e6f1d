// The chest of the level-complete panel: its three clips, its particles, and a payout that happens
// once per opening.
#pragma once

#include <vector>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class Animation;
class ParticleSystem;
}  // namespace tessalo::ui

namespace tessalo::shell {

class GameObjectGift final : public engine::Component {
 public:
  // Each stops its clip when the animation plays, then plays it: "GiftInit", "Gift", "Bonus2".
  // PlayInit also starts a new opening, which may pay once.
  void PlayInit();
  void Play();
  void PlayBonus();
  void StopParticleSystems();
  void PlayParticleSystem();
  void PlayParticleSystems();
  void Stop() {}

  // Flies `gold` coins from the chest to the coin counter unless this opening has paid already (a
  // collect tap and a late video reward, or two taps). True when it paid.
  bool Pay(int gold);
  bool HasPaid() const { return paid_; }

  engine::Handle<ui::ParticleSystem> ParticleSystem5;
  engine::Handle<ui::ParticleSystem> ParticleSystem6;
  std::vector<engine::Handle<ui::ParticleSystem>> particleSystems;
  engine::Handle<ui::Animation> giftAnimation;

 protected:
  void awake() override;

 private:
  void playClip(const char* clip);
  bool paid_ = false;
};

}  // namespace tessalo::shell
