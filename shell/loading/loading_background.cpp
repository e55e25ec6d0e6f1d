// The loading screen's background.
#include "shell/loading/loading_background.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/ui/image.hpp"
#include "puzzle/save/level_save.hpp"
#include "shell/colors/background_looks.hpp"
#include "shell/loading/theme_fade.hpp"
#include "shell/main/control_main.hpp"

namespace tessalo::shell {

// Makes a background from the ThemeFade template under this object, gives it the picture for the
// saved level and shows it without a fade. The number goes into bgidx before the null check, so
// both scenes agree on it even when no object could be made.
void LoadingBackground::SetBackground() {
  engine::GameObject* made = engine::Templates::instantiate(ThemeFade::kTemplate, gameObject());
  bgidx = ControlMain::bgIdxByLevel(puzzle::LevelSave::current().LoadGameLevel());
  if (made == nullptr) return;  // logged by the templates
  background = made;
  if (auto* image = made->getComponent<ui::Image>()) image->setSprite(BackgroundLooks::spriteName(bgidx));
  if (auto* fade = made->getComponent<ThemeFade>()) fade->DisplayNow();
}

void LoadingBackground::DestroySelf() { engine::GameObject::destroy(gameObject()); }

}  // namespace tessalo::shell
