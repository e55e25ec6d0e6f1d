// Input field editing from the typed characters of the input state.
#include "platform/ui/input_field.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_layout.hpp"

namespace tessalo::ui {

InputField::InputField() = default;
InputField::~InputField() = default;

void InputField::setText(std::string value) {
  if (characterLimit > 0) {
    std::u32string cps = decodeUtf8(value);
    if (cps.size() > static_cast<std::size_t>(characterLimit)) {
      cps.resize(static_cast<std::size_t>(characterLimit));
      value = encodeUtf8(cps);
    }
  }
  if (value == text_) return;
  text_ = std::move(value);
  show();
  onValueChanged.raise(text_);
}

void InputField::show() {
  if (Text* t = textComponent.get()) t->setText(text_);
  if (Graphic* p = placeholder.get()) p->setTint(core::Color::white().withAlpha(text_.empty() ? 1.0f : 0.0f));
}

void InputField::activateInputField() {
  if (!isInteractable()) return;
  focused_ = true;
}

void InputField::deactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  onEndEdit.raise(text_);
}

unsigned InputField::pointerEvents() const {
  return Selectable::pointerEvents() | static_cast<unsigned>(PointerEvent::Click);
}

void InputField::onPointerClick(PointerEventData&) { activateInputField(); }

void InputField::onDisable() {
  Selectable::onDisable();
  deactivateInputField();
}

void InputField::update() {
  Selectable::update();
  show();
  if (!focused_) return;
  input::Input& in = input::Input::instance();
  // A press that lands anywhere else ends editing.
  if (in.touchCount() > 0 && in.getTouch(0).phase == input::TouchPhase::Began &&
      EventSystem::pressed() != gameObject()) {
    deactivateInputField();
    return;
  }
  if (!in.inputString().empty()) {
    std::u32string cps = decodeUtf8(text_);
    cps += in.inputString();
    setText(encodeUtf8(cps));
  }
  if (in.getKeyDown(input::KeyCode::Backspace) && !text_.empty()) {
    std::u32string cps = decodeUtf8(text_);
    cps.pop_back();
    setText(encodeUtf8(cps));
  }
  if (in.getKeyDown(input::KeyCode::Return)) deactivateInputField();
}

}  // namespace tessalo::ui
