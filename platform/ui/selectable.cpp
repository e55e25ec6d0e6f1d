// Selectable state and tint.
#include "platform/ui/selectable.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"

namespace tessalo::ui {

// Reduces the interactable switch, the canvas groups and the pressed flag to one tint on the
// target graphic. Each state change here calls applyTint at once, and update repeats it every
// frame, so a change in a canvas group shows without any notification.
Selectable::Selectable() = default;
Selectable::~Selectable() = default;

void Selectable::awake() {
  if (!targetGraphic) targetGraphic = getComponent<Graphic>();
  applyTint();
}

void Selectable::onEnable() { applyTint(); }

void Selectable::onDisable() {
  // The press is dropped here so that the control does not look held when it is enabled again.
  pressed_ = false;
  applyTint();
}

void Selectable::update() { applyTint(); }

void Selectable::setInteractable(bool value) {
  interactable_ = value;
  if (!value) pressed_ = false;
  applyTint();
}

bool Selectable::isInteractable() const {
  return interactable_ && CanvasGroup::effectOn(gameObject()).interactable;
}

Graphic* Selectable::tinted() const { return targetGraphic.get(); }

void Selectable::applyTint() {
  Graphic* g = tinted();
  if (!g) return;
  if (transition != Transition::ColorTint) {
    g->setTint(core::Color::white());
    return;
  }
  // Disabled is tested before pressed because a canvas group can switch the control off while
  // pressed_ is still true.
  if (!isInteractable()) {
    g->setTint(disabledColor);
  } else if (pressed_) {
    g->setTint(pressedColor);
  } else {
    g->setTint(normalColor);
  }
}

unsigned Selectable::pointerEvents() const {
  return static_cast<unsigned>(PointerEvent::Down) | static_cast<unsigned>(PointerEvent::Up);
}

void Selectable::onPointerDown(PointerEventData&) {
  // Only the press is guarded; the release always clears the flag, even if the control was
  // disabled in between.
  if (!isInteractable()) return;
  pressed_ = true;
  applyTint();
}

void Selectable::onPointerUp(PointerEventData&) {
  pressed_ = false;
  applyTint();
}

}  // namespace tessalo::ui
