// ImageProgress: a fill bar that shows the progress within each run of ten.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class Image;
}

namespace tessalo::shell {

// Eases the fill amount of the image on `ImageProgress1` every frame. Without an object set, the
// child named "ImageProgress1" is used.
class ImageProgress final : public engine::Component {
 public:
  engine::Handle<engine::GameObject> ImageProgress1;
  float targetAmount = 0.0f;
  float velocity = 0.0f;
  float smoothTime = 0.1f;

  // Fill and target (i mod 10) / 10 at once.
  void SetAmount(int i);
  // Target (i mod 10) / 10, or a full bar when i mod 10 is 0.
  void SetTarget(int i);

 protected:
  void awake() override;
  void update() override;

 private:
  ui::Image* image() const;
};

}  // namespace tessalo::shell
