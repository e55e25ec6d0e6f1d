// One word-length badge.
#include "puzzle/slots/image_can_remove.hpp"

#include "platform/core/log.hpp"
#include "platform/core/utf8.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "puzzle/slots/canvas_game_text.hpp"

namespace tessalo::puzzle {

// Shows and hides a word's badge through a CanvasGroup, so the object stays active while
// invisible. The group is added here when the scene object has none, because Show, Hide and
// IsShown do nothing useful without it.
void ImageCanRemove::awake() {
  if (!groupOf()) gameObject()->addComponent<ui::CanvasGroup>();
}

ui::CanvasGroup* ImageCanRemove::groupOf() {
  return getComponent<ui::CanvasGroup>();
}

// Keeps the word itself, since SetColor later uses it to find the slots; a badge for "CAT"
// displays 3.
void ImageCanRemove::Word(const std::string& value) {
  word_ = value;
  if (text) text->setText(std::to_string(core::utf8::length(value)));
}

void ImageCanRemove::Show() {
  if (ui::CanvasGroup* g = groupOf()) {
    g->alpha = 1.0f;
    // A visible badge takes touches only if ButtonEnable is set, while Hide always lets them
    // through.
    g->blocksRaycasts = ButtonEnable;
  }
}

void ImageCanRemove::Hide() {
  if (ui::CanvasGroup* g = groupOf()) {
    g->alpha = 0.0f;
    g->blocksRaycasts = false;
  }
}

bool ImageCanRemove::IsShown() const {
  const auto* g = getComponent<ui::CanvasGroup>();
  return g && g->alpha > 0.0f;
}

void ImageCanRemove::HideText() {
  if (image) image->gameObject()->setActive(false);
}

void ImageCanRemove::SetColor(core::Color color) {
  if (auto* own = getComponent<ui::Image>()) own->setColor(color);
  if (image) image->setColor(color);
  if (text) text->setColor(color);
  // Passes the colour on to the word's slots as well, if the canvas exists.
  if (CanvasGameText* canvas = CanvasGameText::Instance) canvas->SetWordColor(word_, color);
}

void ImageCanRemove::SetButtonEnable(bool, bool) {
  core::Log::error("ImageCanvasRemove SetButtonEnable not implement");
}

}  // namespace tessalo::puzzle
