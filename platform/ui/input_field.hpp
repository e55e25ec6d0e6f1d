// A one-line input field: tapped to edit, typed into, and ended by Return or a tap elsewhere.
#pragma once

#include <string>

#include "platform/core/event.hpp"
#include "platform/ui/selectable.hpp"

namespace tessalo::ui {

class Text;

class InputField : public Selectable {
 public:
  InputField();
  ~InputField() override;

  const std::string& text() const { return text_; }
  // Raises onValueChanged when the text changes; cut to characterLimit code points.
  void setText(std::string value);
  // 0 means no limit.
  int characterLimit = 0;
  engine::Handle<Text> textComponent;
  engine::Handle<Graphic> placeholder;

  core::Event<const std::string&> onValueChanged;
  // Raised when editing ends (Return, a tap elsewhere, or deactivate), with the text.
  core::Event<const std::string&> onEndEdit;

  bool isFocused() const { return focused_; }
  // The blinking bar after the text while editing (made on first focus, under the text).
  engine::GameObject* caret() const { return caret_.get(); }
  core::Color caretColor{0.2f, 0.2f, 0.25f, 1.0f};
  void activateInputField();
  void deactivateInputField();

  unsigned pointerEvents() const override;
  void onPointerClick(PointerEventData& data) override;

 protected:
  void update() override;
  void onDisable() override;

 private:
  void show();
  void showCaret();
  std::string text_;
  engine::Handle<engine::GameObject> caret_;
  bool focused_ = false;
};

}  // namespace tessalo::ui
