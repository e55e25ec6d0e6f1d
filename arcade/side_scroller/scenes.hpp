// The side-scroller's scenes, each built in code by its own builder: "MainMenu" (opens first), the
// levels "PalloScene1" to "PalloScene4", "BossScene", "GameOverMenu" and "CongratulationsScene".
#pragma once

namespace tessalo::engine {
class Registry;
}

namespace tessalo::arcade::side_scroller {

// Registers every scene, the templates and the sprites, and sets what the game expects at its start
// (time scale 1, no multi-touch, its sorting layers).
void registerSideScrollerScenes(engine::Registry& registry);

void buildMainMenu();
void buildPalloScene1();
void buildPalloScene2();
void buildPalloScene3();
void buildPalloScene4();
void buildBossScene();
void buildGameOverMenu();
void buildCongratulationsScene();

}  // namespace tessalo::arcade::side_scroller
