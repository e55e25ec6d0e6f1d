// The older tile banner: tiles shown and played one after another, then stopped together.
#include "shell/banner/image_language_animation.hpp"

#include "platform/ui/image.hpp"
#include "shell/banner/image_animation.hpp"
#include "shell/main/control_main.hpp"

namespace tessalo::shell {

// Tiles begin to fade in at once, in the current level's colour, while their clips start a second
// later.
void ImageLanguageAnimation::StartPlay() {
  const core::Color color = ControlMain::blockSelectColorByLevel();
  for (const auto& tile : imageAnimations) {
    if (!tile) continue;
    tile->ResetStatus();
    tile->Display();
    if (auto* image = tile->getComponent<ui::Image>()) image->setColor(color);
  }
  PlayImageAnimations();
}

void ImageLanguageAnimation::PlayImageAnimations() {
  animationCount = 0;
  // The first tile plays after 1.0 second and each next one 0.1 later, so the third starts at
  // about 1.2.
  invokeRepeating("PlayNow", 1.0f, 0.1f, &ImageLanguageAnimation::PlayNow);
}

void ImageLanguageAnimation::PlayNow() {
  // The call after the last tile ends the repetition. An empty handle still uses up its turn.
  if (animationCount >= static_cast<int>(imageAnimations.size())) {
    cancelInvoke("PlayNow");
    return;
  }
  if (const auto& tile = imageAnimations[static_cast<std::size_t>(animationCount)]) tile->Play(8);
  animationCount += 1;
}

void ImageLanguageAnimation::StopPlay() {
  for (const auto& tile : imageAnimations) {
    if (tile) tile->Disappear();
  }
  StopImageAnimations();
}

void ImageLanguageAnimation::StopImageAnimations() {
  // The delay lets the tiles fade out before their clips are halted.
  invoke("StopNow", 1.0f, &ImageLanguageAnimation::StopNow);
}

void ImageLanguageAnimation::StopNow() {
  for (const auto& tile : imageAnimations) {
    if (tile) tile->Stop();
  }
  // Needed when the banner is stopped before the last tile has had its turn.
  cancelInvoke("PlayNow");
}

}  // namespace tessalo::shell
