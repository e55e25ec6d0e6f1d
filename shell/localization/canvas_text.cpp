// Refreshing a screen's localised texts.
#include "shell/localization/canvas_text.hpp"

#include "platform/engine/game_object.hpp"
#include "shell/localization/text_localization.hpp"

namespace tessalo::shell {

// Asks the TextLocalization of each listed object to set its text again; an object without that
// component is passed over without an error.
void CanvasText::RefreshTexts() {
  for (const auto& handle : texts) {
    engine::GameObject* object = handle.get();
    if (object == nullptr) continue;
    if (auto* text = object->getComponent<TextLocalization>()) text->RefreshText();
  }
}

}  // namespace tessalo::shell
