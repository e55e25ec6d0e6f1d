// Button clicks.
#include "platform/ui/button.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::ui {

// Turns a pointer click or a direct press() into onClick, provided the button is active, enabled
// and interactable.
Button::Button() = default;
Button::~Button() = default;

Text* Button::captionText() const { return gameObject()->getComponentInChildren<Text>(true); }

unsigned Button::pointerEvents() const {
  // Adds the click bit to the base mask, so the events Selectable asks for are kept.
  return Selectable::pointerEvents() | static_cast<unsigned>(PointerEvent::Click);
}

void Button::press() {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  onClick.raise();
}

void Button::onPointerClick(PointerEventData&) { press(); }

}  // namespace tessalo::ui
