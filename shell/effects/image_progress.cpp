// ImageProgress's fill by tenths.
#include "shell/effects/image_progress.hpp"

#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/image.hpp"
#include "shell/effects/damped_easing.hpp"

namespace tessalo::shell {

// Drives a fill bar: SetAmount and SetTarget choose a tenth, and update eases the fill toward it.
// The image is looked up on each use, and a missing one is skipped.
void ImageProgress::awake() {
  if (!ImageProgress1) ImageProgress1 = gameObject()->findChild("ImageProgress1");
}

ui::Image* ImageProgress::image() const {
  engine::GameObject* o = ImageProgress1.get();
  return o ? o->getComponent<ui::Image>() : nullptr;
}

void ImageProgress::SetAmount(int i) {
  targetAmount = static_cast<float>(i % 10) / 10.0f;
  if (ui::Image* img = image()) img->setFillAmount(targetAmount);
}

void ImageProgress::SetTarget(int i) {
  const int tenth = i % 10;
  // A finished run must show a full bar: 7 gives 0.7 and 20 gives 1, where SetAmount(20) gives 0.
  targetAmount = tenth == 0 ? 1.0f : static_cast<float>(tenth) / 10.0f;
}

void ImageProgress::update() {
  ui::Image* img = image();
  if (!img) return;
  img->setFillAmount(
      dampedStep(img->fillAmount(), targetAmount, velocity, smoothTime, engine::Time::deltaTime()));
}

}  // namespace tessalo::shell
