// CanvasMain: the main menu: logo, play button with the level number, settings button, "new" badge.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::shell {

class CanvasMain final : public engine::Component {
 public:
  static constexpr float kStepDelay = 0.1f;

  engine::Handle<engine::GameObject> control, controlSound, controlMain, buttonSetting, imageLogo,
      buttonLevel, imageNew, buttonLevelText;
  int levelUnlock = 0;

  // Each shows the menu again from the current level, so the play button enters that level.
  void Display();
  void DisplayWithoutAnimation();
  void DisplayLevel();
  void DisplayTheme() {}
  void Disappear();
  void SetLevel(int level);
  void SetTheme(bool flag);
  void OnClickPlay();
  void OnClickSettings();

 protected:
  void awake() override;

 private:
  void takeCurrentLevel();
};

}  // namespace tessalo::shell
