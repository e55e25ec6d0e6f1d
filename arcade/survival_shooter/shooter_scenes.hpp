// The survival shooter's scene, built in code: "Level01", the walled yard at night.
#pragma once

#include <string>

namespace tessalo::engine {
class Registry;
}

namespace tessalo::arcade::survival_shooter {

inline constexpr int kReferenceWidth = 960;
inline constexpr int kReferenceHeight = 540;
inline constexpr const char* kSceneName = "Level01";

// Registers the scene, the enemy templates and the sounds; names the layers "Floor" and "Shootable";
// seeds the spawn draw from the setting "shooter_seed" when there is one.
void registerShooterScenes(engine::Registry& registry);

// The yard without its spawners (benchmarks and tests place enemies themselves).
void buildYard(bool withSpawners);
// One enemy of the template's kind ("Crawler", "Brute") at `x`, `z`.
void spawnEnemyAt(const std::string& kind, float x, float z);

}  // namespace tessalo::arcade::survival_shooter
