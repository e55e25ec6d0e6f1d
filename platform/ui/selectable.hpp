// The base of buttons, toggles, sliders and input fields: interactable, and the colour tint
// of its target graphic for the normal, pressed and disabled states.
#pragma once

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"
#include "platform/ui/event_system.hpp"

namespace tessalo::ui {

class Graphic;

class Selectable : public engine::Component, public PointerHandler {
 public:
  ~Selectable() override;

  bool interactable() const { return interactable_; }
  void setInteractable(bool value);
  // Own switch and every canvas group above.
  bool isInteractable() const;

  enum class Transition { None, ColorTint };
  Transition transition = Transition::ColorTint;
  // The graphic tinted by state; the object's own graphic unless set.
  engine::Handle<Graphic> targetGraphic;
  core::Color normalColor = core::Color::white();
  core::Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  core::Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool isPressed() const { return pressed_; }

  unsigned pointerEvents() const override;
  void onPointerDown(PointerEventData& data) override;
  void onPointerUp(PointerEventData& data) override;

 protected:
  Selectable();
  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  // Shows the tint of the current state.
  void applyTint();
  Graphic* tinted() const;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace tessalo::ui
