// CanvasButtonBack: the back/settings side of the top bar; it shows back while a dialog is open and
// always opens the settings.
#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::shell {

class CanvasButtonBack final : public engine::Component {
 public:
  engine::Handle<engine::GameObject> control, ControlMain, buttonBack, realButton;
  std::string backSprite = "icon_back", settingSprite = "icon_settings";

  void Display();
  void Disappear();
  void DisableButtonBack();
  void OnClickButtonBack();

 protected:
  void awake() override;
  // Dialogs open and close without passing through Display, so the picture follows the in-game
  // controller's dialog flag every frame, after the frame's clicks and timed calls have moved it.
  void lateUpdate() override;

 private:
  void ShowPictureForDialogs();
};

}  // namespace tessalo::shell
