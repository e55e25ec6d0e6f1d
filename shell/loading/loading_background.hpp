// The first background of a run, made by the loading screen and later taken over by the game's
// background canvas.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::shell {

class LoadingBackground final : public engine::Component {
 public:
  // The object name the main controller looks for after the change of scene.
  static constexpr const char* kObjectName = "LoadingBackground";

  engine::Handle<engine::GameObject> background;
  // The background number on screen, shared by both scenes for the whole run; -1 until set.
  static inline int bgidx = -1;

  // Makes the background of the saved level under this object and shows it at once.
  void SetBackground();
  engine::GameObject* GetBackground() const { return background.get(); }
  void DestroySelf();
};

}  // namespace tessalo::shell
