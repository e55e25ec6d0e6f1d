// Registration of the word game's scenes and templates.
#include "shell/scenes/scenes.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/tween/engine_stage.hpp"
#include "puzzle/board/board_templates.hpp"
#include "puzzle/bonus/bonus_templates.hpp"
#include "puzzle/canvases/canvas_templates.hpp"
#include "puzzle/grid/grid_templates.hpp"
#include "puzzle/slots/slot_templates.hpp"
#include "shell/banner/image_language_animation_new.hpp"
#include "shell/coins/coin_templates.hpp"
#include "shell/colors/background_looks.hpp"
#include "shell/guide/guide_templates.hpp"
#include "shell/loading/theme_fade.hpp"

namespace tessalo::shell::scenes {

void registerTemplates() {
  BackgroundLooks::installInSpriteLibrary();
  ThemeFade::RegisterTemplate();
  puzzle::SlotTemplates::Register();
  puzzle::BoardTemplates::Register();
  puzzle::GridTemplates::Register();
  puzzle::CanvasTemplates::Register();
  puzzle::BonusTemplates::Register();
  GuideTemplates::Register();
  CoinTemplates::Register();
  ImageLanguageAnimationNew::RegisterTemplates();
}

std::string registerScenes() {
  // The program runner does not move tweens by itself; every bar, fade and flight of the game is one.
  if (engine::Engine::exists()) tween::attach(engine::Engine::current());
  registerTemplates();
  engine::SceneManager::registerScene(kLoadingScene, buildLoadingScene);
  engine::SceneManager::registerScene(kGameScene, buildGameScene);
  return kLoadingScene;
}

}  // namespace tessalo::shell::scenes
