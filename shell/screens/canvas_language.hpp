// The language screen: one button per language, each with its "current" mark, and a title that
// cross-fades to a fresh copy when the current language is marked.
#pragma once

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "shell/localization/system_language.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::shell {

class ButtonLanguage final : public engine::Component {
 public:
  SystemLanguage language = SystemLanguage::English;
  engine::Handle<engine::GameObject> current;  // its animator shows the mark ("Current")
  engine::Handle<engine::GameObject> controlMain;
  bool isCurrent = false;

  void SetCurrent(bool flag);
  // Asks the main controller to change to this button's language (it keeps the device's).
  void ChangeLanguage();

 protected:
  void start() override;
};

class CanvasLanguage final : public engine::Component {
 public:
  static constexpr float kOldTitleLife = 1.0f;
  engine::Handle<engine::GameObject> textLanguage;  // TextLocalization and TextAlpha on a text
  engine::Handle<engine::GameObject> imageText;     // the title's parent
  std::vector<engine::Handle<engine::GameObject>> buttons;

  void SetCurrentLanguageButton();
  // A copy of the title under `imageText`, named "Text", first among its siblings, placed as the
  // old one; null without a title.
  engine::GameObject* TextClone();
  void RefreshText(engine::GameObject* textTemp);
};

}  // namespace tessalo::shell
