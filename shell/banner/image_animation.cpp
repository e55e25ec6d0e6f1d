// One tile of the older banner: its clip, its alpha easing and its place at creation.
#include "shell/banner/image_animation.hpp"

#include <string>

#include "platform/engine/time.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/legacy_animation.hpp"
#include "platform/ui/rect_transform.hpp"
#include "shell/effects/damped_easing.hpp"

namespace tessalo::shell {

// Records the layout that ResetStatus returns to, so the tile must already be in place. Without a
// RectTransform the start position stays zero, and ResetStatus skips it as well.
void ImageAnimation::awake() {
  imageAnimation = getComponent<ui::Animation>();
  group = getComponent<ui::CanvasGroup>();
  if (auto* rect = ui::RectTransform::of(this)) {
    const core::Vector2 at = rect->anchoredPosition();
    startPosition = {at.x, at.y, transform()->localPosition().z};
  }
  startScale = transform()->localScale();
}

// Display and Disappear only set the target; the fade itself happens here, frame by frame, and
// needs a CanvasGroup.
void ImageAnimation::update() {
  if (group)
    group->alpha = dampedStep(group->alpha, targetAlpha, velocity, smoothTime, engine::Time::deltaTime());
}

void ImageAnimation::Play(int length) {
  if (!imageAnimation) return;
  // A clip still running is stopped first, so the new one does not start on top of it.
  if (imageAnimation->isPlaying()) imageAnimation->stop();
  imageAnimation->play("Jump" + std::to_string(length));
}

void ImageAnimation::Stop() {
  if (imageAnimation) imageAnimation->stop();
}

void ImageAnimation::ResetStatus() {
  if (auto* rect = ui::RectTransform::of(this)) rect->setAnchoredPosition({startPosition.x, startPosition.y});
  transform()->setLocalScale(startScale);
}

}  // namespace tessalo::shell
