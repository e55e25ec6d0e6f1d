// The background canvas of the scene "Game": takes over the loading screen's background and
// cross-fades to a new one when the level's background number changes.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::shell {

class LoadingBackground;

class CanvasBackground final : public engine::Component {
 public:
  // One theme row of the theme picker.
  struct Config final {
    std::string name;
    std::string prices;
    std::string levels;
    std::string image;  // sprite name
  };

  engine::Handle<engine::GameObject> background;
  int currentNo = -1;
  int recoverNo = -1;
  std::vector<Config> configs;

  // With the loading background: take its background object over and remove the rest of it. With
  // none: show the saved level's background, cross-fading from the old one, unless it is shown already.
  void SetBackground(LoadingBackground* loadingBackground);
  void Display();
  void Disappear();

  std::string GetImageBackgrounds(int i) const;
  std::string GetPrice(int i) const;
  std::string GetLevel(int i) const;
  std::string GetBackgroundName(int i) const;
  const std::vector<Config>& GetConfigs() const { return configs; }
  int GetCurrentNo() const { return currentNo; }
  void SetRecoverNo() { recoverNo = currentNo; }
  void RecoverBackground() {}

 private:
  const Config* row(int i) const;
};

}  // namespace tessalo::shell
