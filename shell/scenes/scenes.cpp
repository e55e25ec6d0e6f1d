// Registration of the word game's scenes and templates.
#include "shell/scenes/scenes.hpp"

#include "platform/engine/scene_manager.hpp"
#include "shell/loading/theme_fade.hpp"

namespace tessalo::shell::scenes {

void registerTemplates() { ThemeFade::RegisterTemplate(); }

std::string registerScenes() {
  registerTemplates();
  engine::SceneManager::registerScene(kLoadingScene, buildLoadingScene);
  engine::SceneManager::registerScene(kGameScene, buildGameScene);
  return kLoadingScene;
}

}  // namespace tessalo::shell::scenes
