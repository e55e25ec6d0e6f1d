// CanvasButtonBack: shows back while a dialog is open and settings otherwise; opens the settings.
#include "shell/screens/canvas_button_back.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/image.hpp"
#include "puzzle/game/control_game.hpp"
#include "shell/effects/canvas_alpha.hpp"
#include "shell/screens/screen_helpers.hpp"

namespace tessalo::shell {

// Runs the back/settings button of the top bar. The picture is chosen from the in-game
// controller's dialog flag, each frame and again in Display, while the click goes to the settings
// whichever picture is up. Display and Disappear pair the canvas fade with the button's
// interactable state.
void CanvasButtonBack::awake() {
  screens::onClick(buttonBack, [this] { OnClickButtonBack(); });
}

void CanvasButtonBack::lateUpdate() {
  ShowPictureForDialogs();
}

void CanvasButtonBack::ShowPictureForDialogs() {
  auto* image = screens::on<ui::Image>(realButton);
  if (image == nullptr) return;
  const std::string& wanted = puzzle::ControlGame::isShowMessageBox ? backSprite : settingSprite;
  // This runs every frame, so the sprite is assigned only when it really changes.
  if (image->sprite() != wanted) image->setSprite(wanted);
}

void CanvasButtonBack::Display() {
  ShowPictureForDialogs();
  if (auto* button = screens::on<ui::Graphic>(buttonBack)) {
    // The member handle ControlMain hides the class of the same name, so the type needs the word
    // class in front.
    if (class ControlMain* main = screens::mainOf(ControlMain))
      button->setColor(main->nonstaticUiColorByLevel());
  }
  if (auto* fade = gameObject()->getComponent<CanvasAlpha>()) fade->Display();
  screens::setInteractable(buttonBack, true);
  if (buttonBack) buttonBack->transform()->setLocalScale(core::Vector3::one());
}

void CanvasButtonBack::Disappear() {
  if (auto* fade = gameObject()->getComponent<CanvasAlpha>()) fade->Disappear();
  screens::setInteractable(buttonBack, false);
}

void CanvasButtonBack::DisableButtonBack() {
  // Zero scale hides the button without touching the fade or its interactable state; Display sets
  // the scale back to one.
  if (buttonBack) buttonBack->transform()->setLocalScale(core::Vector3::zero());
}

void CanvasButtonBack::OnClickButtonBack() {
  class ControlMain* main = screens::mainOf(ControlMain);
  if (main == nullptr || main->IsOperate()) return;
  main->PlaySoundClick();
  main->ShowCanvasSettings();
}

}  // namespace tessalo::shell
