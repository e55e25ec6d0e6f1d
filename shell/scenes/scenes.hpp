// The word game's two scenes, built in code: "Loading" (the loading screen) and "Game" (every screen
// of play).
#pragma once

namespace tessalo::engine {
class Registry;
}

namespace tessalo::shell::scenes {

inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kGameScene = "Game";

// Registers both scenes, "Loading" first as the one to open, and the templates they use.
void registerScenes(engine::Registry& registry);
void buildLoadingScene();
void buildGameScene();
// The object templates the scenes make copies of; registerScenes calls it.
void registerTemplates();

}  // namespace tessalo::shell::scenes
