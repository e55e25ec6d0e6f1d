// The knight and aircraft game's scenes, built in code: "Level1" (the desert) and "Level2" (the
// cemetery), the same ground of 100 x 100 with different looks, skeletons spawned over it.
#pragma once

namespace tessalo::engine {
class GameObject;
class Registry;
}

namespace tessalo::arcade::knight {

inline constexpr int kReferenceWidth = 960;
inline constexpr int kReferenceHeight = 540;
inline constexpr const char* kDesertScene = "Level1";
inline constexpr const char* kCemeteryScene = "Level2";

// Where the scene puts its first skeletons: one near the knight's start, straight ahead (it comes
// at once), and one far ahead where the aircraft's sight first falls on the ground.
inline constexpr float kNearSkeletonZ = 6.0f;
inline constexpr float kFarSkeletonZ = 18.0f;

// Registers both scenes, the templates ("Skeleton", "Missile", "Blood", "Impact", "Explosion") and
// the sounds; seeds the game's draws from the setting "knight_seed" when there is one.
void registerKnightScenes(engine::Registry& registry);

// A scene's world without the spawner's draws (tests and benchmarks place skeletons themselves):
// `desert` picks the look.
void buildKnightWorld(bool desert, bool withSpawner);
// One skeleton from the template at `x`, `z`, turned `yaw` degrees.
engine::GameObject* spawnSkeletonAt(float x, float z, float yaw = 180.0f);

}  // namespace tessalo::arcade::knight
