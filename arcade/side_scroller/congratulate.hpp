// The ending screen, drawn with the immediate overlay each frame: the background over the whole screen
// and two buttons, back to "MainMenu" and out of the app.
#pragma once

#include "platform/core/math.hpp"
#include <string>

#include "platform/engine/component.hpp"
#include "platform/ui/immediate_gui.hpp"

namespace tessalo::arcade::side_scroller {

class Congratulate final : public engine::Component, public ui::GuiDrawer {
 public:
  std::string backgroundTexture = "ss_ending";
  std::string mainMenuButton = "ss_button_menu";
  std::string exitGameButton = "ss_button_exit";

  // The buttons' rectangles for a W x H screen (W / 2 in whole pixels).
  static core::Rect mainMenuRect(int width, int height);
  static core::Rect exitGameRect(int width, int height);

  void onGUI() override;
};

}  // namespace tessalo::arcade::side_scroller
