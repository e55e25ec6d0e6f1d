// RatioFitter: scales its rectangle so that it covers the canvas on both sides of 16:9.
#pragma once

#include "platform/engine/component.hpp"

namespace tessalo::shell {

// When it first starts: a = screen height / width; scale = a x 1080 / its height when a > 16/9, else
// (1920 / a) / its width, on all three axes. A rectangle with a zero size is left as it is.
class RatioFitter final : public engine::Component {
 public:
  // The factor for a screen and a rectangle size; none when the side it divides by is 0.
  static float Factor(float screenWidth, float screenHeight, float rectWidth, float rectHeight, bool& ok);

 protected:
  void start() override;
};

}  // namespace tessalo::shell
