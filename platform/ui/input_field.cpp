// Input field editing from the typed characters of the input state.
#include "platform/ui/input_field.hpp"

#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/font_metrics.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/text_layout.hpp"

namespace tessalo::ui {

// Keeps an editable UTF-8 string and pushes it to a text component, a placeholder and a blinking
// caret. A click sets focus; while focused, each update feeds typed characters and Backspace
// through setText, which cuts, stores, shows and then reports the change. Return, a press
// elsewhere or being disabled goes through deactivateInputField, which reports the final text.
// Editing works on decoded code points, so a multi-byte character is never split.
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
  // Compared after the cut, so typing at a full limit raises nothing: with a limit of 3, "abc"
  // plus "d" is cut back to "abc" and stops here. It also ends the recursion when a listener sets
  // the same text again.
  if (value == text_) return;
  text_ = std::move(value);
  show();
  onValueChanged.raise(text_);
}

void InputField::show() {
  if (Text* t = textComponent.get()) t->setText(text_);
  // The placeholder is hidden through its tint's alpha, so its object stays active.
  if (Graphic* p = placeholder.get()) p->setTint(core::Color::white().withAlpha(text_.empty() ? 1.0f : 0.0f));
}

void InputField::showCaret() {
  Text* t = textComponent.get();
  if (!focused_ || !t) {
    if (engine::GameObject* c = caret_.get()) c->setActive(false);
    return;
  }
  // Made once and then reused; being a child of the text object, it moves with the text.
  if (!caret_) {
    engine::GameObject* c = engine::GameObject::create<RectTransform>("Caret", t->gameObject());
    Image* bar = c->addComponent<Image>();
    bar->raycastTarget = false;
    caret_ = c;
  }
  engine::GameObject* c = caret_.get();
  // On for half a second, off for half a second, on real time so a paused game still blinks.
  const bool on = std::fmod(engine::Time::unscaledTime(), 1.0) < 0.5;
  c->setActive(on);
  c->getComponent<Image>()->setColor(caretColor);
  RectTransform* rt = RectTransform::of(c);
  RectTransform* trt = RectTransform::of(t->gameObject());
  if (!rt || !trt) return;
  // After the last character, or at the start of the line for an empty text.
  const core::Rect r = trt->rect();
  const TextLayoutResult& l = t->layout();
  float x = r.xMin();
  float y = r.center().y;
  const float h = static_cast<float>(l.fontSize);
  if (!l.chars.empty()) {
    const LaidOutChar& last = l.chars.back();
    // Pen positions mark where a glyph starts, so the last glyph's advance is added to reach the
    // end of the text. With no current font metrics the advance is zero.
    const GlyphMetrics g = FontMetrics::current() ? FontMetrics::current()->glyph(t->fontFile(), l.fontSize, last.codePoint)
                                                  : GlyphMetrics{};
    x = last.pen.x + g.advance + r.center().x;
    y = last.pen.y + r.center().y + h * 0.3f;
  } else if (t->alignment == TextAnchor::MiddleCenter || t->alignment == TextAnchor::UpperCenter ||
             t->alignment == TextAnchor::LowerCenter) {
    x = r.center().x;
  }
  // Both anchors sit at the parent's centre, so the size delta is the real size and the position
  // below is an offset from that centre. At font size 50 the bar is 3 wide; small fonts keep at
  // least 2.
  rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->setSizeDelta({std::max(2.0f, h * 0.06f), h});
  rt->setAnchoredPosition({x - r.center().x + 2.0f, y - r.center().y});
}

void InputField::activateInputField() {
  if (!isInteractable()) return;
  focused_ = true;
}

void InputField::deactivateInputField() {
  if (!focused_) return;
  // Cleared before the calls below, so showCaret hides the bar and a listener that deactivates
  // again returns at once.
  focused_ = false;
  showCaret();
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
  showCaret();
  if (!focused_) return;
  input::Input& in = input::Input::instance();
  // A press that lands anywhere else ends editing.
  if (in.touchCount() > 0 && in.getTouch(0).phase == input::TouchPhase::Began &&
      EventSystem::pressed() != gameObject()) {
    // Returns before typed characters are read, so input of the same frame is not added after
    // onEndEdit.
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
  // Checked last, so characters typed in the same frame are already in the text that onEndEdit
  // reports.
  if (in.getKeyDown(input::KeyCode::Return)) deactivateInputField();
}

}  // namespace tessalo::ui
