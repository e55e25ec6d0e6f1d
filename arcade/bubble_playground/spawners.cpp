// The playground's spawners.
#include "arcade/bubble_playground/spawners.hpp"

#include "arcade/bubble_playground/grid.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics3d/world.hpp"

namespace tessalo::arcade::bubble_playground {

// Spawns floating bubbles and bonus objects on repeating timers. onEnable() starts each timer
// once, since scheduled_ stays set and a later enable would otherwise add a second one. Each
// Spawn() picks a point, moves the spawner there and places a new object at the same point.
void SpawnBubbleGravity::onEnable() {
  if (scheduled_) return;
  scheduled_ = true;
  invokeRepeating("Spawn", spawnTime, spawnTime, &SpawnBubbleGravity::Spawn);
}

void SpawnBubbleGravity::Spawn() {
  const int x = playgroundRandom().range(-9, 9);
  spawnPosition = {static_cast<float>(x), 9.6f, 0.0f};
  transform()->setPosition(spawnPosition);
  ++objectSpawneds;
  if (engine::GameObject* b = engine::Templates::instantiate(BubbleGravity)) b->transform()->setPosition(spawnPosition);
}

void SpawnBubbleGravity::update() {
  // The count rises even when the template yields no object, so the limit is on attempts.
  if (objectSpawneds >= kMaxFloatingBubbles) cancelInvoke();
}

void SpawnBombBonus::onEnable() {
  if (scheduled_) return;
  scheduled_ = true;
  invokeRepeating("Spawn", spawnTime, spawnTime, &SpawnBombBonus::Spawn);
}

std::optional<core::Vector3> SpawnBombBonus::findSpot(const std::function<bool(core::Vector3)>& isFree) {
  for (int i = 0; i < kBonusSpotTries; ++i) {
    // Braces evaluate left to right, so x is drawn before y and a seeded sequence keeps its
    // meaning.
    const core::Vector3 at{playgroundRandom().range(kMinimumHorizontal, kMaximumHorizontal),
                           playgroundRandom().range(kMinimumVertical, kMaximumVertical), 0.0f};
    if (isFree(at)) return at;
  }
  return std::nullopt;
}

void SpawnBombBonus::Spawn() {
  const physics3d::World* world = physics3d::World::current();
  // With no physics world there is nothing to touch, so the first drawn point is taken.
  const auto spot = findSpot([world](core::Vector3 at) { return world == nullptr || !world->checkSphere(at, 1.0f); });
  if (!spot) {
    core::Log::info("[SpawnBombBonus] no free spot for a bonus; trying again later");
    return;
  }
  spawnPosition = *spot;
  transform()->setPosition(spawnPosition);
  if (engine::GameObject* b = engine::Templates::instantiate(BombBonus)) b->transform()->setPosition(spawnPosition);
}

}  // namespace tessalo::arcade::bubble_playground
