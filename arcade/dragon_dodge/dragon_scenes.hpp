// Dragon dodge's scenes, built in code: "NewTitlePage" (opens first) and "NewGamePage".
#pragma once

namespace tessalo::engine {
class Registry;
}

namespace tessalo::arcade::dragon_dodge {

inline constexpr int kReferenceWidth = 960;
inline constexpr int kReferenceHeight = 540;

// Registers both scenes, the templates, the sounds; seeds the game's draws from the setting
// "dragon_seed" when there is one.
void registerDragonScenes(engine::Registry& registry);

}  // namespace tessalo::arcade::dragon_dodge
