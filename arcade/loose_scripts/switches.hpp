// The loose scripts that switch things: the music mute, the panels, the scenes and the loader.
#pragma once

#include <memory>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::ui {
class Slider;
class Text;
}  // namespace tessalo::ui

namespace tessalo::arcade::loose_scripts {

class BackgroundLoad;

// Holds the listener volume at 0 while BGM (muted) is set and at 0.5 otherwise, every frame: any
// other change of the global volume lasts at most a frame.
class MusicManager final : public engine::Component {
 public:
  MusicManager() { BGM = false; }
  bool BGM = false;
  void BGMToggle() { BGM = !BGM; }

 protected:
  void update() override;
};

// Finds the objects named "titlePanel" and "optionPanel" when first enabled; ChangeToOption fades
// the title panel's canvas group to 0 and the option panel's to 1, leaving their interactivity.
class changePanel final : public engine::Component {
 public:
  engine::Handle<engine::GameObject> titlePanel;
  engine::Handle<engine::GameObject> optionPanel;
  void ChangeToOption();

 protected:
  void start() override;
};

class changeScene final : public engine::Component {
 public:
  void ChangeToScene(const std::string& name);
};

// Back to this game's first scene; `num` is not read.
class GameManager final : public engine::Component {
 public:
  void moveScenes(int num);
};

// The share of a load shown: progress over 0.9 (where a load waits before it activates), 0 to 1.
float loadingFraction(float progress);
// The percentage shown for a share: p x 100 rounded to a whole number, halves to the even
// neighbour, then "%": 0.45 shows "45%", 0.125 shows "12%".
std::string loadingText(float p);

// LoadLevel starts loading a scene in the background, shows `loadingScreen`, and each frame until
// the load is done shows its share on the slider and as a percentage.
class LoadingManager final : public engine::Component {
 public:
  engine::Handle<engine::GameObject> loadingScreen;
  engine::Handle<ui::Slider> sliderLoading;
  engine::Handle<ui::Text> progressText;
  void LoadLevel(const std::string& sceneName);
  void QuitApp() {}

 private:
  engine::Routine LoadAsynchronously(std::string sceneName);
};

}  // namespace tessalo::arcade::loose_scripts
