// The bubble playground's scenes, built in code: "MainMenu" (opens first), "Game", "TreeVertex" and
// "GameOver", with the templates its components make.
#pragma once

namespace tessalo::engine {
class Registry;
}

namespace tessalo::arcade::bubble_playground {

inline constexpr int kReferenceWidth = 1280;
inline constexpr int kReferenceHeight = 720;

// Registers the scenes and templates; seeds the playground's draws from the setting "bubble_seed"
// when there is one.
void registerBubbleScenes(engine::Registry& registry);

// The parts of the scenes, for tests and measures that build one piece alone (a main camera must
// exist for pointer aiming).
void buildGameScene();
void registerBubbleTemplates(engine::Registry& registry);

}  // namespace tessalo::arcade::bubble_playground
