// Registering the side-scroller.
#include "arcade/side_scroller/scenes.hpp"

#include "arcade/side_scroller/level_kit.hpp"
#include "arcade/side_scroller/level_manager.hpp"
#include "arcade/side_scroller/pictures.hpp"
#include <string>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/time.hpp"
#include "platform/input/input.hpp"
#include "platform/render/sorting_layers.hpp"

namespace tessalo::arcade::side_scroller {

// Prepares the shared state the game starts from, then hands the registry one named builder per
// scene. The pictures and templates are registered before the scenes, and nothing is built here: a
// builder runs when its registered callback is called.
void registerSideScrollerScenes(engine::Registry& registry) {
  registerSideScrollerPictures();
  // The world under the canvases: the score and the menus stay readable over it.
  render::setSortingLayers({"Background", "Objects", "Default"});
  engine::Time::setTimeScale(1.0f);
  input::Input::instance().multiTouchEnabled = false;
  // The last level is static and would otherwise carry over from an earlier run in the same
  // process.
  LevelManager::lastLevel.clear();
  registerSideScrollerTemplates(registry);
  const std::pair<const char*, void (*)()> scenes[] = {
      {"MainMenu", buildMainMenu},         {"PalloScene1", buildPalloScene1},
      {"PalloScene2", buildPalloScene2},   {"PalloScene3", buildPalloScene3},
      {"PalloScene4", buildPalloScene4},   {"BossScene", buildBossScene},
      {"GameOverMenu", buildGameOverMenu}, {"CongratulationsScene", buildCongratulationsScene},
  };
  for (const auto& [name, build] : scenes) {
    // Captured by value because the callback outlives this function's array; the name pointer
    // stays valid since it points to a string literal.
    registry.addScene(name, [name, build] {
      core::Log::info(std::string("[SideScroller]scene ") + name);
      build();
    });
  }
}

}  // namespace tessalo::arcade::side_scroller
