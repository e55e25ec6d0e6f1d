// The background canvas of the scene "Game".
#include "shell/main/canvas_background.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/tween/ui_tweens.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "puzzle/save/level_save.hpp"
#include "shell/colors/background_looks.hpp"
#include "shell/loading/loading_background.hpp"
#include "shell/loading/theme_fade.hpp"
#include "shell/main/control_main.hpp"

namespace tessalo::shell {

namespace {
// Swaps and fades the picture behind the game. With a loading screen, SetBackground adopts its
// object; with null it builds a new themed object, but only when the saved level's number differs
// from the static LoadingBackground::bgidx, which remembers the number in use. The old object gets
// Drop and the new one Display, which makes the cross-fade. The canvas as a whole fades
// separately, through its CanvasGroup.
constexpr float kFadeSeconds = 0.3f;
}

void CanvasBackground::SetBackground(LoadingBackground* loadingBackground) {
  if (loadingBackground != nullptr) {
    currentNo = 0;
    if (engine::GameObject* taken = loadingBackground->GetBackground()) {
      // Moved under this canvas before DestroySelf removes the loading screen, so the picture
      // stays.
      taken->setParent(gameObject(), false);
      background = taken;
    }
    loadingBackground->DestroySelf();
    return;
  }
  const int number = ControlMain::bgIdxByLevel(puzzle::LevelSave::current().LoadGameLevel());
  // An equal number means the same picture, and returning here avoids fading a background into
  // itself.
  if (number == LoadingBackground::bgidx) return;
  LoadingBackground::bgidx = number;
  if (background) {
    if (auto* fade = background->getComponent<ThemeFade>()) fade->Drop();
  }
  engine::GameObject* made = engine::Templates::instantiate(ThemeFade::kTemplate, gameObject());
  if (made == nullptr) return;
  background = made;
  if (auto* image = made->getComponent<ui::Image>()) image->setSprite(BackgroundLooks::spriteName(number));
  if (auto* fade = made->getComponent<ThemeFade>()) fade->Display();
}

void CanvasBackground::Display() {
  // The tween changes only the alpha, so the object has to be active for the fade to be seen.
  gameObject()->setActive(true);
  if (auto* group = getComponent<ui::CanvasGroup>()) tween::fade(group, 1.0f, kFadeSeconds);
}

// Only the alpha goes to 0; the object is not deactivated here.
void CanvasBackground::Disappear() {
  if (auto* group = getComponent<ui::CanvasGroup>()) tween::fade(group, 0.0f, kFadeSeconds);
}

// Null for an index outside configs, which the four getters below turn into an empty string.
const CanvasBackground::Config* CanvasBackground::row(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= configs.size()) return nullptr;
  return &configs[static_cast<std::size_t>(i)];
}

std::string CanvasBackground::GetImageBackgrounds(int i) const { return row(i) ? row(i)->image : std::string(); }
std::string CanvasBackground::GetPrice(int i) const { return row(i) ? row(i)->prices : std::string(); }
std::string CanvasBackground::GetLevel(int i) const { return row(i) ? row(i)->levels : std::string(); }
std::string CanvasBackground::GetBackgroundName(int i) const { return row(i) ? row(i)->name : std::string(); }

}  // namespace tessalo::shell
