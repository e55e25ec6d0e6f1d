// Choosing a localised image's picture.
#include "shell/localization/image_localization.hpp"

#include "platform/ui/image.hpp"

namespace tessalo::shell {

// Looks up the image once at the start; RefreshImage repeats the lookup while it is null, so a
// refresh before awake works too.
void ImageLocalization::awake() {
  image_ = getComponent<ui::Image>();
}

void ImageLocalization::RefreshImage() {
  if (image_ == nullptr) image_ = getComponent<ui::Image>();
  if (image_ == nullptr || sprites.empty()) return;
  image_->setSprite(sprites.front());
}

}  // namespace tessalo::shell
