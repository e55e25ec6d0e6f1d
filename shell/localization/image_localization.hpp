// An image element with one picture per language (the game ships the first for every language).
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.hpp"

namespace tessalo::ui {
class Image;
}

namespace tessalo::shell {

// Nothing refreshes it at start: the image keeps what the screen set until RefreshImage.
class ImageLocalization final : public engine::Component {
 public:
  std::vector<std::string> sprites;  // sprite names

  // Shows the first sprite, whatever the language; nothing when the list is empty.
  void RefreshImage();
  ui::Image* image() const { return image_; }

 protected:
  void awake() override;

 private:
  ui::Image* image_ = nullptr;
};

}  // namespace tessalo::shell
