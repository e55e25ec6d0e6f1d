// The coin burst's target, timing and release of pooled coins.
#include "shell/coins/coin_spawner.hpp"

#include <cmath>

#include "common/pool/game_object_pool_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/rect_transform.hpp"
#include "puzzle/game/control_game.hpp"
#include "shell/coins/gold_coin.hpp"
#include "shell/input/control_input.hpp"

namespace tessalo::shell {

using core::Vector3;

// Runs a coin burst from template copy to its own destruction. Create places the copy, the chained
// setters adjust it, and Play fills in a target and flight time that are still unset before it
// starts Release. Release hands out pooled coins one by one through CreateAndMove, then destroys
// the burst. SetTarget takes the burst's current position as the start of the curve, so place the
// burst before calling it.
std::optional<common::TemplateResource> CoinSpawner::Prefab() {
  return common::FileManager::LoadResource<common::TemplateResource>(common::FileManager::Resource::prefabs,
                                                                     kTemplateName);
}

CoinSpawner* CoinSpawner::Create(Vector3 position, engine::GameObject* parent) {
  const auto prefab = Prefab();
  if (!prefab) return nullptr;
  if (parent == nullptr) {
    puzzle::ControlGame* game = puzzle::ControlGame::Instance;
    if (game && game->canvasAnimation2) parent = game->canvasAnimation2.get();
  }
  engine::GameObject* burst = prefab->Instantiate(parent);
  CoinSpawner* spawner = burst ? burst->getComponent<CoinSpawner>() : nullptr;
  if (spawner == nullptr) {
    core::Log::warning("CoinSpawner", "the burst template has no CoinSpawner");
    engine::GameObject::destroy(burst);
    return nullptr;
  }
  spawner->transform()->setPosition(position);
  return spawner;
}

CoinSpawner& CoinSpawner::SetGold(int gold) {
  spawnGold = gold;
  return *this;
}

CoinSpawner& CoinSpawner::SetCount(int count) {
  spawnCount = count;
  return *this;
}

CoinSpawner& CoinSpawner::SetIntervalTime(float interval) {
  intervalTime = interval;
  return *this;
}

CoinSpawner& CoinSpawner::SetDuration(float seconds) {
  duration = seconds;
  return *this;
}

CoinSpawner& CoinSpawner::SetTarget(Vector3 target) {
  const Vector3 start = transform()->position();
  // The middle point keeps the start's x at the target's height, so coins climb first and then
  // swing sideways: from (100, 200) to (500, 900) it is (100, 900, 0).
  points = std::array<Vector3, 3>{start, Vector3{start.x, target.y, 0.0f}, target};
  return *this;
}

void CoinSpawner::Play() {
  if (!points) {
    if (coinIcon) {
      SetTarget(coinIcon->transform()->position());
    } else {
      core::Log::warning("CoinSpawner", "no coin icon to fly to; the coins land where the burst is");
      SetTarget(transform()->position());
    }
  }
  if (duration == 0.0f) {
    const float rise = std::abs((*points)[0].y - (*points)[2].y);
    // Flight time grows with height only, in canvas-scaled units: a rise of 890 at scale 1 gives
    // 0.5 s, and a purely sideways flight gives 0.
    duration = rise / (ControlInput::CanvasScale * 890.0f) * 0.5f;
  }
  startRoutine(Release());
}

void CoinSpawner::CreateAndMove() {
  if (!points) return;
  GoldCoin* coin =
      common::GameObjectPoolManager::Instance().GetRecycleableObject<GoldCoin>(preGoldCoin.get());
  if (coin == nullptr) return;
  coin->transform()->setPosition(transform()->position());
  // The share divides by the full spawnCount, which Release leaves untouched by counting down a
  // copy: 23 gold over 5 coins is 4 each.
  coin->Play(*points, duration, spawnCount > 0 ? spawnGold / spawnCount : 0);
}

engine::Routine CoinSpawner::Release() {
  co_await engine::waitSeconds(0.1f);
  int count = spawnCount;
  while (count > 0) {
    CreateAndMove();
    --count;
    if (count > 0) co_await engine::waitSeconds(intervalTime);
  }
  // The last coin has only just left, so the burst outlives its flight by a second.
  co_await engine::waitSeconds(duration + 1.0f);
  engine::GameObject::destroy(gameObject());
}

}  // namespace tessalo::shell
