// One answer slot.
#include "puzzle/slots/image_complete.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/legacy_animation.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::puzzle {

// Holds one letter and its tile, looking the text up on textComplete at each use, so a slot
// without a text object simply ignores letters. The tile defaults to the Image on the same object.
void ImageComplete::awake() {
  if (!image) image = getComponent<ui::Image>();
}

ui::Text* ImageComplete::letter() const {
  return textComplete ? textComplete->getComponent<ui::Text>() : nullptr;
}

// The clip plays on every call, also when the same letter is set again or an empty string clears
// it.
void ImageComplete::SetTextComplete(const std::string& s) {
  if (ui::Text* t = letter()) t->setText(s);
  if (textComplete) {
    if (auto* clip = textComplete->getComponent<ui::Animation>()) clip->play("TextComplete");
  }
}

bool ImageComplete::HasText() const {
  const ui::Text* t = letter();
  return t && !t->text().empty();
}

std::string ImageComplete::GetText() const {
  const ui::Text* t = letter();
  return t ? t->text() : std::string();
}

void ImageComplete::SetWhite() {
  // Recorded even without a tile image, so IsWhite follows the last call and not the sprite.
  white_ = true;
  if (image) image->setSprite(imageWhite);
}

void ImageComplete::SetBlack() {
  white_ = false;
  if (image) image->setSprite(imageBlack);
}

void ImageComplete::SetColor(core::Color color) {
  if (image) image->setColor(color);
  if (ui::Text* t = letter()) t->setColor(color);
}

void ImageComplete::DestroyCompelete() {
  engine::GameObject::destroy(gameObject());
}

}  // namespace tessalo::puzzle
