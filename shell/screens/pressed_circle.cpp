// PressedCircle: pointer down and up reach the press picture.
#include "shell/screens/pressed_circle.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/event_trigger.hpp"

namespace tessalo::shell {

// Forwards pointer down and up on its own object to the ButtonPress beside it, which is looked up
// on each event, so it may be absent or be added later.
void PressedCircle::awake() {
  auto* events = gameObject()->addComponent<ui::EventTrigger>();
  events->addListener(ui::PointerEvent::Down, [this](ui::PointerEventData&) { Display(); });
  events->addListener(ui::PointerEvent::Up, [this](ui::PointerEventData&) { Disappear(); });
  trigger = events;
  // An object without a Button still works: the events come from the trigger, not from the button.
  if (auto* button = gameObject()->getComponent<ui::Button>())
    button->transition = ui::Selectable::Transition::None;
}

void PressedCircle::Display() {
  if (auto* press = gameObject()->getComponent<ButtonPress>()) press->ShowImagePress();
}

void PressedCircle::Disappear() {
  if (auto* press = gameObject()->getComponent<ButtonPress>()) press->HideImagePress();
}

}  // namespace tessalo::shell
