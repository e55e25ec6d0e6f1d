// What the island shows over the view: the power meter ("PowerGUI"), the matches, the crosshair,
// and the fade to the rescue screen at the end.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/ui/immediate_gui.hpp"

namespace tessalo::arcade::island {

// The cells collected, as a battery of four bars.
class PowerMeterHud final : public engine::Component, public ui::GuiDrawer {
 public:
  void onGUI() override;
};

// Shown while the player carries the matches.
class MatchesHud final : public engine::Component, public ui::GuiDrawer {
 public:
  void onGUI() override;
};

class Crosshair final : public engine::Component, public ui::GuiDrawer {
 public:
  void onGUI() override;
};

// The fade to white and the rescue screen, with the way back to the title menu.
class RescueScreen final : public engine::Component, public ui::GuiDrawer {
 public:
  float fadeSeconds = 2.0f;
  void onGUI() override;

 protected:
  void update() override;

 private:
  float shown_ = 0.0f;
};

}  // namespace tessalo::arcade::island
