// RatioFitter's cover scale.
#include "shell/effects/ratio_fitter.hpp"

#include "platform/engine/application.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo::shell {

namespace {
// Computes a covering scale from the screen's shape and the rectangle's size, and applies it once,
// so later size changes are not followed.
constexpr float kTall = 1.7777778f;
}

float RatioFitter::Factor(float screenWidth, float screenHeight, float rectWidth, float rectHeight,
                          bool& ok) {
  ok = false;
  if (screenWidth <= 0.0f) return 1.0f;
  const float a = screenHeight / screenWidth;
  if (a > kTall) {
    if (rectHeight == 0.0f) return 1.0f;
    ok = true;
    // A 1080 x 2400 screen gives a = 2.222 and a canvas height of 2400, so a rectangle 1920 high
    // is scaled by 1.25.
    return a * 1080.0f / rectHeight;
  }
  if (a <= 0.0f || rectWidth == 0.0f) return 1.0f;
  ok = true;
  // A 768 x 1024 screen gives a = 1.333 and a canvas width of 1440, so a rectangle 1080 wide is
  // scaled by 1.333.
  return (1920.0f / a) / rectWidth;
}

// A zero-sized rectangle would get an infinite scale; it is left alone instead.
void RatioFitter::start() {
  ui::RectTransform* r = ui::RectTransform::of(this);
  if (!r) return;
  const core::Vector2 s = r->size();
  bool ok = false;
  const float f = Factor(static_cast<float>(engine::Screen::width()),
                         static_cast<float>(engine::Screen::height()), s.x, s.y, ok);
  if (ok) transform()->setLocalScale(core::Vector3::one() * f);
}

}  // namespace tessalo::shell
