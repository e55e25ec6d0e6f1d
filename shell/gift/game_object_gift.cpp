// The level-complete chest: clips, particles and its single payout per opening.
#include "shell/gift/game_object_gift.hpp"

#include "common/extension_methods.hpp"
#include "platform/core/log.hpp"
#include "platform/ui/legacy_animation.hpp"
#include "platform/ui/particle_system.hpp"
#include "shell/coins/coin_spawner.hpp"
#include "shell/main/control_main.hpp"

namespace tessalo::shell {

void GameObjectGift::awake() {
  if (!giftAnimation) giftAnimation = getComponent<ui::Animation>();
}

void GameObjectGift::playClip(const char* clip) {
  if (!giftAnimation) return;
  if (giftAnimation->isPlaying()) giftAnimation->stop(clip);
  giftAnimation->play(clip);
}

void GameObjectGift::PlayInit() {
  paid_ = false;
  playClip("GiftInit");
}

void GameObjectGift::Play() {
  playClip("Gift");
}

void GameObjectGift::PlayBonus() {
  playClip("Bonus2");
}

void GameObjectGift::StopParticleSystems() {
  for (const auto& particles : particleSystems) {
    if (particles) common::ExtensionMethods::StopAndClear(*particles);
  }
}

void GameObjectGift::PlayParticleSystem() {
  if (ParticleSystem5) ParticleSystem5->play();
  if (ParticleSystem6) ParticleSystem6->play();
}

void GameObjectGift::PlayParticleSystems() {
  for (const auto& particles : particleSystems) {
    if (particles) particles->play();
  }
}

// The collect tap and a video reward that arrives late can both ask: only the first pays.
bool GameObjectGift::Pay(int gold) {
  if (paid_) {
    core::Log::warning("GameObjectGift",
                       "this chest has paid already; " + std::to_string(gold) + " not paid again");
    return false;
  }
  paid_ = true;
  if (CoinSpawner* burst = CoinSpawner::Create(transform()->position())) {
    burst->SetGold(gold).Play();
  } else if (ControlMain* main = ControlMain::Instance) {
    // Without the burst template the coins are still the player's.
    main->Bonus(gold);
  }
  return true;
}

}  // namespace tessalo::shell
