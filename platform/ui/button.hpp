// A button: click listeners, fired on a tap that begins and ends on it while it is interactable.
#pragma once

#include <functional>
#include <string>

#include "platform/core/event.hpp"
#include "platform/ui/selectable.hpp"

namespace tessalo::ui {

class Text;

class Button : public Selectable {
 public:
  Button();
  ~Button() override;

  core::Event<> onClick;

  // The caption: the first text among the children (inactive ones included).
  Text* captionText() const;

  // Clicks as a tap would (tests and scripted input); nothing when not interactable.
  void press();

  unsigned pointerEvents() const override;
  void onPointerClick(PointerEventData& data) override;
};

}  // namespace tessalo::ui
