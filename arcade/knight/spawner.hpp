// The skeletons' spawner: a cap from the ground's size and a density, and at most one new skeleton a
// frame at a free random point away from the player.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/random.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::arcade::knight {

// Every draw of the knight scenes (spawn points, turns, a redrawn density); the scenes seed it from
// the setting "knight_seed" when there is one.
core::Random& knightRandom();

class RandomSkeleton final : public engine::Component {
 public:
  engine::GameObject* plan = nullptr;    // the ground plane
  std::string modelSkeleton = "Skeleton";  // the skeleton's template
  engine::GameObject* player = nullptr;
  float distanceFromPlayer = 10.0f;
  float density = 0.1f;
  float radius = 2.0f;
  int maxSkeleton = 0;
  std::vector<engine::GameObject*> arraySkeleton;
  core::Vector3 boundsMin{};
  core::Vector3 boundsMax{};

  // The cap for a density over a w x d ground: density x w x d / (radius x 20), cut toward zero.
  static int capFor(float density, float w, float d, float radius);

 protected:
  void start() override;
  void update() override;
};

}  // namespace tessalo::arcade::knight
