// The scene memory.
#include "arcade/side_scroller/level_manager.hpp"

#include "platform/engine/scene_manager.hpp"

namespace tessalo::arcade::side_scroller {

// Keeps one scene name for the whole program, empty until set, and loads that scene on request.
std::string LevelManager::lastLevel;

void LevelManager::changeToPreviousLvl() {
  engine::SceneManager::loadScene(lastLevel);
}

}  // namespace tessalo::arcade::side_scroller
