// A toggle: on or off, flipped by a tap, with its checkmark graphic shown while on.
#pragma once

#include "platform/core/event.hpp"
#include "platform/ui/selectable.hpp"

namespace tessalo::ui {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  Toggle();
  ~Toggle() override;

  bool isOn() const { return isOn_; }
  // Raises onValueChanged when the value changes.
  void setIsOn(bool value);
  // Without the event.
  void setIsOnWithoutNotify(bool value);
  core::Event<bool> onValueChanged;
  // Shown (alpha 1) while on, hidden (alpha 0) while off.
  engine::Handle<Graphic> graphic;
  engine::Handle<ToggleGroup> group;

  unsigned pointerEvents() const override;
  void onPointerClick(PointerEventData& data) override;

 protected:
  void onEnable() override;

 private:
  void showGraphic();
  bool isOn_ = true;
};

// At most one toggle of the group is on; with allowSwitchOff false, one always is.
class ToggleGroup final : public engine::Component {
 public:
  bool allowSwitchOff = false;
  void notifyOn(Toggle* on);
  bool allowsOff(const Toggle* toggle) const;
  void add(Toggle* toggle);
  void remove(Toggle* toggle);

 private:
  std::vector<engine::Handle<Toggle>> toggles_;
};

}  // namespace tessalo::ui
