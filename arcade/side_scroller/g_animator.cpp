// The slide.
#include "arcade/side_scroller/g_animator.hpp"

#include <algorithm>

#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"

namespace tessalo::arcade::side_scroller {

// Places the object by the time since its first enabling rather than by adding steps, so the frame
// rate does not change the slide.
void GAnimator::onEnable() {
  if (enabledOnce_) return;
  enabledOnce_ = true;
  startTime = static_cast<float>(engine::Time::time());
}

void GAnimator::update() {
  // At speed 0.5 the slide takes 2 seconds; the clamp then holds the end.
  const float t = std::clamp((static_cast<float>(engine::Time::time()) - startTime) * speed, 0.0f, 1.0f);
  core::Vector3 p = transform()->position();
  p.x = xStartPosition + (xEndPosition - xStartPosition) * t;
  transform()->setPosition(p);
}

}  // namespace tessalo::arcade::side_scroller
