// The tutorial's message box.
#include "shell/guide/guide_message_box.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/layout.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "shell/guide/pop_box_text_normal.hpp"
#include "shell/localization/localization_manager.hpp"

namespace tessalo::shell {

// Fills the message area and the button on demand. The message setters make a text block if there
// is none and reuse it afterwards, while AddTextBlock adds another each time. Setters return the
// box for chaining and skip their work when the part they need is missing.
void GuideMessageBox::awake() {
  if (!rect) rect = ui::RectTransform::of(this);
}

GuideMessageBox* GuideMessageBox::SetButtonWithKey(const std::string& key, std::function<void()> onClick) {
  // Looks the text up now and passes on plain text, whereas SetMessageKey hands the key itself to
  // the block.
  return SetButton(LocalizationManager::Instance().GetText(key), std::move(onClick));
}

GuideMessageBox* GuideMessageBox::SetButton(const std::string& caption, std::function<void()> onClick) {
  ui::Button* b = button.get();
  if (!b) return this;
  b->gameObject()->setActive(true);
  // Handlers add up: a second call replaces the caption but keeps the earlier handler.
  if (onClick) b->onClick.subscribe(std::move(onClick));
  if (ui::Text* label = b->getComponentInChildren<ui::Text>(true)) label->setText(caption);
  return this;
}

PopBoxTextNormal* GuideMessageBox::AddTextBlock() {
  if (!rectMessage) return nullptr;
  PopBoxTextNormal* block = PopBoxTextNormal::Create(rectMessage->gameObject());
  // The first block stays the one SetMessage writes to; later blocks belong to whoever added them.
  if (block && !message) message = block;
  return block;
}

GuideMessageBox* GuideMessageBox::SetMessage(const std::string& value) {
  if (!message) AddTextBlock();
  if (message) message->SetText(value);
  return this;
}

GuideMessageBox* GuideMessageBox::SetMessageKey(const std::string& key) {
  if (!message) AddTextBlock();
  if (message) message->SetTextKey(key, {});
  return this;
}

GuideMessageBox* GuideMessageBox::SetWidth(float width) {
  if (!rectMessage) return this;
  auto* element = rectMessage->getComponent<ui::LayoutElement>();
  if (!element) element = rectMessage->gameObject()->addComponent<ui::LayoutElement>();
  element->preferredWidth = width;
  return this;
}

}  // namespace tessalo::shell
