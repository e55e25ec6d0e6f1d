// The playground's spawners: floating bubbles up to a count, and bonus objects on free spots.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::arcade::bubble_playground {

inline constexpr int kMaxFloatingBubbles = 300;
// Draws of a free spot for one bonus before that spawn is given up (the next comes 3 s later).
inline constexpr int kBonusSpotTries = 100;

// Every 0.5 s, the first after 0.5 s: a floating bubble at (x, 9.6, 0), x a whole number from -9 to 8;
// after 300 it stops.
class SpawnBubbleGravity final : public engine::Component {
 public:
  std::string BubbleGravity = "BubbleGravity";
  float spawnTime = 0.5f;
  core::Vector3 spawnPosition;
  int objectSpawneds = 0;

  void Spawn();

 protected:
  void onEnable() override;
  void update() override;

 private:
  bool scheduled_ = false;
};

// Every 3 s, the first after 3 s: a bonus object on the first drawn point of the playfield where a
// sphere of radius 1 touches nothing, or none this time when kBonusSpotTries draws find none.
class SpawnBombBonus final : public engine::Component {
 public:
  std::string BombBonus = "BombBonus";
  float spawnTime = 3.0f;
  core::Vector3 spawnPosition;

  void Spawn();
  // The search alone: `isFree` answers for a point; none after the tries.
  static std::optional<core::Vector3> findSpot(const std::function<bool(core::Vector3)>& isFree);

 protected:
  void onEnable() override;

 private:
  bool scheduled_ = false;
};

}  // namespace tessalo::arcade::bubble_playground
