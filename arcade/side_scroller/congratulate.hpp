// The ending screen, drawn with the immediate overlay each frame: the background over the whole screen
// and two buttons, back to "MainMenu" and out of the app.
#pragma once

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::arcade::side_scroller {

class Congratulate final : public engine::Component {
 public:
  // The overlay draws colour boxes: the three faces are colours here.
  core::Color backgroundTexture{0.12f, 0.1f, 0.24f, 1.0f};
  core::Color mainMenuButton{0.25f, 0.62f, 0.3f, 1.0f};
  core::Color exitGameButton{0.78f, 0.3f, 0.25f, 1.0f};

  // The buttons' rectangles for a W x H screen (W / 2 in whole pixels).
  static core::Rect mainMenuRect(int width, int height);
  static core::Rect exitGameRect(int width, int height);

 protected:
  void update() override;
};

}  // namespace tessalo::arcade::side_scroller
