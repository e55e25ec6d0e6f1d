// RandomSeed's seeds.
#include "shell/effects/random_seed.hpp"

#include <chrono>
#include <cstdint>

#include "platform/core/random.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/particle_system.hpp"

namespace tessalo::shell {

// Draws a fixed seed for each listed particle system, skipping empty handles and objects without
// one.
void RandomSeed::awake() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  // One generator serves the whole loop; reseeding per object could read the same tick count and
  // repeat a seed.
  core::Random random(static_cast<std::uint32_t>(ticks));
  for (const auto& object : particleSystems) {
    engine::GameObject* o = object.get();
    auto* ps = o ? o->getComponent<ui::ParticleSystem>() : nullptr;
    if (!ps) continue;
    ps->useAutoRandomSeed = false;
    ps->randomSeed = static_cast<std::uint32_t>(random.range(0, 2147483647));
  }
}

}  // namespace tessalo::shell
