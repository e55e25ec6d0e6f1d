// Coin bursts and single coins toward the top bar.
#include "shell/screens/gold_flight.hpp"

#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/transform.hpp"
#include "shell/coins/coin_spawner.hpp"
#include "shell/coins/image_gold.hpp"
#include "shell/sound/control_sound.hpp"

namespace tessalo::shell::screens {

// Shows coins flying from a dialog in two ways that share the collect sound: PlayCoinBurst leaves
// the whole flight to one CoinSpawner, while InstantiateGold sets up and starts each coin itself.
void PlayCoinBurst(engine::GameObject* from, engine::GameObject* layer, int goldCount) {
  const core::Vector3 position = from ? from->transform()->position() : core::Vector3{};
  if (CoinSpawner* burst = CoinSpawner::Create(position, layer)) {
    burst->SetGold(goldCount).Play();
  } else {
    core::Log::warning("[Screens] no coin burst template: coins not shown");
  }
  if (ControlSound* sound = ControlSound::Instance) sound->PlayCollectCoin();
}

void InstantiateGold(const std::string& templatePath, engine::GameObject* layer, engine::GameObject* target,
                     core::Vector3 start, int goldCount, float playTime) {
  if (ControlSound* sound = ControlSound::Instance) sound->PlayCollectCoin();
  constexpr int kCoins = 5;
  for (int i = 0; i < kCoins; ++i) {
    engine::GameObject* coin = engine::Templates::instantiate(templatePath, layer);
    // A template missing for one coin is missing for the rest, so the loop ends instead of trying
    // again.
    if (coin == nullptr) return;
    auto* gold = coin->getComponent<ImageGold>();
    if (gold == nullptr) continue;
    coin->transform()->setPosition(start);
    gold->SetGold(goldCount / kCoins);
    if (playTime > 0.0f) gold->SetPlayTime(playTime);
    if (target) gold->SetTargetPosition(target->transform()->position());
    // Comes after the setters, so start, amount, time and target are in place when the coin sets
    // off. The first coin gets 5, the last 1.
    gold->Move(kCoins - i);
  }
}

}  // namespace tessalo::shell::screens
