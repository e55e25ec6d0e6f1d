// Registration of the word game's scenes and templates.
#include "shell/scenes/scenes.hpp"

#include "platform/engine/registry.hpp"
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

// Installs the background looks in the sprite library, then registers the templates of the theme
// fade, puzzle, guide, coin and language animation modules. registerScenes runs this step before
// it gives the engine's registry the two scene builders, so both are added with the templates
// already in place.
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

void registerScenes(engine::Registry& registry) {
  registerTemplates();
  // The builder goes in as a function, not as a built scene. Keep this call ahead of the game
  // scene's, since the order decides which one opens.
  registry.addScene(kLoadingScene, buildLoadingScene);
  registry.addScene(kGameScene, buildGameScene);
}

}  // namespace tessalo::shell::scenes
