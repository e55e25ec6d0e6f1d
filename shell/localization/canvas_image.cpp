// Refreshing a screen's localised images.
#include "shell/localization/canvas_image.hpp"

#include "platform/engine/game_object.hpp"
#include "shell/localization/image_localization.hpp"

namespace tessalo::shell {

// Has the ImageLocalization of each listed object set its picture again, in list order; an object
// without that component is passed over.
void CanvasImage::RefrenshImages() {
  for (const auto& handle : images) {
    engine::GameObject* object = handle.get();
    if (object == nullptr) continue;
    if (auto* image = object->getComponent<ImageLocalization>()) image->RefreshImage();
  }
}

}  // namespace tessalo::shell
