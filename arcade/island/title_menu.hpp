// The title scene's pieces: the immediate-mode menu, the clickable 3D menu items, and the small
// components that start the island, return to the menu and fade.
#pragma once

#include <string>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/routine.hpp"
#include "platform/physics3d/pointer_events.hpp"
#include "platform/ui/immediate_gui.hpp"
#include "arcade/island/island_play.hpp"

namespace tessalo::arcade::island {

inline constexpr const char* kInstructions =
    "You awake on a mysterious island...Find a way to signal for help or face certain doom!";
inline constexpr float kClickDelay = 0.35f;

class MainMenuGUI final : public engine::Component, public ui::GuiDrawer {
 public:
  std::string beep = "beep";
  // x, y: the menu's centre as fractions of the screen; width, height in pixels.
  core::Rect menuArea{0.5f, 0.66f, 320.0f, 250.0f};
  core::Rect menuAreaNormalized;
  // In pixels from the menu's top-left corner.
  core::Rect playButton{10, 0, 300, 64};
  core::Rect instructionsButton{10, 88, 300, 64};
  core::Rect quitButton{10, 176, 300, 64};
  core::Rect instructions{-220, -36, 760, 190};
  std::string menuPage = "main";
  engine::GameObject* startObj = nullptr;

  engine::Routine ButtonAction(std::string levelName);
  engine::Routine fadeButtonAction(std::string levelName);
  void onGUI() override;

 protected:
  void awake() override;
};

// A 3D item of the menu: released over, it quits or loads its scene after the click sound.
class MainMenuBtns final : public engine::Component, public physics3d::PointerHandler {
 public:
  std::string levelToLoad = "Island";
  bool quitButton = false;
  std::string beep = "beep";
  void onPointerUp() override;

 private:
  engine::Routine act();
};

class Fader_In final : public engine::Component {
 public:
  Fader_In();
  void LetsBegin();
};

class Reloader final : public engine::Component {
 public:
  void Relaod();
};

class Fader final : public engine::Component {
 public:
  Template loadGui;
  void LoadAnim();

 protected:
  void awake() override;
};

}  // namespace tessalo::arcade::island
