// Toggles and toggle groups.
#include "platform/ui/toggle.hpp"

#include <algorithm>

#include "platform/engine/game_object.hpp"
#include "platform/ui/graphic.hpp"

namespace tessalo::ui {

// Keeps a toggle's value, its checkmark's tint and its group in step. A click goes through
// setIsOn, which joins the group, asks it whether switching off is allowed, stores the value and
// has the group switch the others off before raising its own event.
Toggle::Toggle() = default;
Toggle::~Toggle() = default;

void Toggle::onEnable() {
  Selectable::onEnable();
  if (ToggleGroup* g = group.get()) g->add(this);
  showGraphic();
}

void Toggle::showGraphic() {
  if (Graphic* g = graphic.get()) g->setTint(core::Color::white().withAlpha(isOn_ ? 1.0f : 0.0f));
}

void Toggle::setIsOnWithoutNotify(bool value) {
  if (ToggleGroup* g = group.get()) g->add(this);
  isOn_ = value;
  showGraphic();
}

void Toggle::setIsOn(bool value) {
  if (value == isOn_) return;
  ToggleGroup* g = group.get();
  if (g) g->add(this);
  // Refused before isOn_ changes, so the last toggle on in a strict group stays on and no event is
  // raised.
  if (!value && g && !g->allowsOff(this)) return;
  isOn_ = value;
  showGraphic();
  // isOn_ is already set, so handlers of the others' off events see this toggle on.
  if (value && g) g->notifyOn(this);
  onValueChanged.raise(isOn_);
}

unsigned Toggle::pointerEvents() const {
  return Selectable::pointerEvents() | static_cast<unsigned>(PointerEvent::Click);
}

void Toggle::onPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !isInteractable()) return;
  setIsOn(!isOn_);
}

void ToggleGroup::add(Toggle* toggle) {
  for (const auto& t : toggles_) {
    if (t.get() == toggle) return;
  }
  toggles_.emplace_back(toggle);
}

void ToggleGroup::remove(Toggle* toggle) {
  // Handles that no longer resolve are dropped as well.
  std::erase_if(toggles_, [toggle](const engine::Handle<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::notifyOn(Toggle* on) {
  for (const auto& t : toggles_) {
    if (Toggle* other = t.get(); other && other != on && other->isOn()) {
      other->setIsOnWithoutNotify(false);
      other->onValueChanged.raise(false);
    }
  }
}

bool ToggleGroup::allowsOff(const Toggle* toggle) const {
  if (allowSwitchOff) return true;
  for (const auto& t : toggles_) {
    if (Toggle* other = t.get(); other && other != toggle && other->isOn()) return true;
  }
  return false;
}

}  // namespace tessalo::ui
