// The word game's two scenes, built in code: "Loading" (the loading screen) and "Game" (every screen
// of play).
#pragma once

#include <string>

namespace tessalo::shell::scenes {

inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kGameScene = "Game";

// Registers both scenes (and the templates they use) and returns the one to open first.
std::string registerScenes();
void buildLoadingScene();
void buildGameScene();
// The object templates the scenes make copies of; registerScenes calls it.
void registerTemplates();

}  // namespace tessalo::shell::scenes
