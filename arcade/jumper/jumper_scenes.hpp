// The jumper's scenes, built in code: "Main_Menu" (opens first) and "In_Game".
#pragma once

#include <cstdint>
#include <optional>

namespace tessalo::engine {
class Registry;
}

namespace tessalo::arcade::jumper {

inline constexpr int kReferenceWidth = 1080;
inline constexpr int kReferenceHeight = 1920;
// Half the view's height in world units: the view is 9 x 16 units.
inline constexpr float kOrthographicSize = 8.0f;

// Registers both scenes and the sprites; reads the score-board address from the settings
// ("jumper_score_url") and the generator's seed ("jumper_seed", drawn when absent).
void registerJumperScenes(engine::Registry& registry);
void buildMainMenu();
void buildInGame();

}  // namespace tessalo::arcade::jumper
