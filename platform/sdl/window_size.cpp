// The window's starting size: whole steps of the reference's reduced aspect, so the picture fills it.
#include "platform/sdl/window_size.hpp"

#include <algorithm>
#include <numeric>

namespace tessalo::sdl {

namespace {
// The share of the usable display the window may take.
constexpr double kDisplayShare = 0.9;
}  // namespace

PixelSize initialWindowSize(engine::ReferenceScreen reference, std::optional<PixelSize> usableDisplay) {
  const int width = std::max(1, reference.width);
  const int height = std::max(1, reference.height);
  if (!usableDisplay || usableDisplay->width <= 0 || usableDisplay->height <= 0) {
    return {std::max(1, width / 2), std::max(1, height / 2)};
  }
  // 1080 x 1920 steps by 9 x 16: every multiple of the step has the aspect exactly.
  const int divisor = std::gcd(width, height);
  const int stepW = width / divisor;
  const int stepH = height / divisor;
  const int fitH = static_cast<int>(kDisplayShare * usableDisplay->height);
  const int fitW = static_cast<int>(kDisplayShare * usableDisplay->width);
  const int steps = std::min({fitH / stepH, fitW / stepW, divisor});
  if (steps >= 1) return {stepW * steps, stepH * steps};
  // An aspect without a small whole step (1081 x 1920): its nearest size, the picture letterboxed a
  // pixel's worth.
  const double scale = std::min({1.0, static_cast<double>(fitH) / height, static_cast<double>(fitW) / width});
  return {std::max(1, static_cast<int>(width * scale)), std::max(1, static_cast<int>(height * scale))};
}

}  // namespace tessalo::sdl
