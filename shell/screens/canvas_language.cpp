// The language screen's buttons and title cross-fade.
#include "shell/screens/canvas_language.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "shell/effects/text_alpha.hpp"
#include "shell/localization/language_code.hpp"
#include "shell/localization/text_localization.hpp"
#include "shell/main/control_main.hpp"
#include "shell/screens/screen_helpers.hpp"

namespace tessalo::shell {

// The click handler holds a handle to this button, not a bare pointer, and tests it first, so a
// click that outlives the component does nothing.
void ButtonLanguage::start() {
  engine::Handle<ButtonLanguage> self(this);
  if (auto* button = getComponent<ui::Button>()) {
    button->onClick.subscribe([self] {
      if (self) self->ChangeLanguage();
    });
  }
}

// A repeated value returns early, so the animator is written only on a change. The new state is
// stored even when there is no animator to show it.
void ButtonLanguage::SetCurrent(bool flag) {
  if (flag == isCurrent) return;
  if (auto* animator = screens::on<ui::Animator>(current)) animator->setBool("Current", flag);
  isCurrent = flag;
}

void ButtonLanguage::ChangeLanguage() {
  if (ControlMain* main = screens::mainOf(controlMain)) {
    main->ChangeLanguage(LanguageCode::fromDevice(language, [] { return std::string(); }));
  }
}

void CanvasLanguage::SetCurrentLanguageButton() {
  for (const auto& b : buttons) {
    if (auto* button = screens::on<ButtonLanguage>(b)) button->SetCurrent(true);
  }
  // Without a title or a parent for it, TextClone gives null and RefreshText returns at once,
  // leaving the old title in place.
  RefreshText(TextClone());
}

// Builds the copy but leaves `textLanguage` on the old title; RefreshText makes the swap. Only the
// fields copied here carry over, so a title that relies on another text property needs it added to
// this list.
engine::GameObject* CanvasLanguage::TextClone() {
  engine::GameObject* old = textLanguage.get();
  auto* oldText = old ? old->getComponent<ui::Text>() : nullptr;
  if (oldText == nullptr || !imageText) return nullptr;
  engine::CreationBatch batch;
  engine::GameObject* copy = engine::GameObject::create<ui::RectTransform>("Text", imageText.get());
  auto* to = ui::RectTransform::of(copy);
  if (auto* from = ui::RectTransform::of(old)) {
    to->setAnchors(from->anchorMin(), from->anchorMax());
    to->setPivot(from->pivot());
    to->setSizeDelta(from->sizeDelta());
    to->setAnchoredPosition(from->anchoredPosition());
  }
  auto* text = copy->addComponent<ui::Text>();
  text->font = oldText->font;
  text->fontStyle = oldText->fontStyle;
  text->fontSize = oldText->fontSize;
  text->alignment = oldText->alignment;
  text->horizontalOverflow = oldText->horizontalOverflow;
  text->verticalOverflow = oldText->verticalOverflow;
  text->shadow = oldText->shadow;
  text->raycastTarget = oldText->raycastTarget;
  core::Color c = oldText->color();
  c.a = 0.0f;  // the copy fades in
  text->setColor(c);
  text->setText(oldText->text());
  // The copied text is in the old language until RefreshText looks it up again, and that lookup
  // needs the same key and insert strings as the old title.
  auto* localized = copy->addComponent<TextLocalization>();
  if (auto* oldLocalized = old->getComponent<TextLocalization>()) {
    localized->key = oldLocalized->key;
    localized->insertStrings = oldLocalized->insertStrings;
  }
  copy->addComponent<TextAlpha>();
  copy->transform()->setAsFirstSibling();
  return copy;
}

// Takes the title that is to stay. The text is looked up again before the fade starts, so the new
// words are what fades in. Passing the present title only refreshes it, since the `old !=
// textTemp` test keeps it from being destroyed.
void CanvasLanguage::RefreshText(engine::GameObject* textTemp) {
  if (textTemp == nullptr) return;
  if (auto* localized = textTemp->getComponent<TextLocalization>()) localized->RefreshText();
  if (auto* fade = textTemp->getComponent<TextAlpha>()) fade->Display();
  if (engine::GameObject* old = textLanguage.get(); old != nullptr && old != textTemp) {
    if (auto* fade = old->getComponent<TextAlpha>()) fade->Disappear();
    // The delay of one second leaves the old title alive while it fades out.
    engine::GameObject::destroy(old, kOldTitleLife);
  }
  // The next TextClone copies from this title.
  textLanguage = textTemp;
}

}  // namespace tessalo::shell
