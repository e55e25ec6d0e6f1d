// ControlCanvas: the pop-up stack of the scene "Game", with one shared dimming layer and the back step.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/single_instance.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/object.hpp"

namespace tessalo::shell {

class BlackBackground;
class GameCanvas;

// While the stack holds a pop-up the main controller sends its back step here (EnterControlCanvas
// on the first ShowCanvas, QuitControlCanvas when HideCanvas empties it).
class ControlCanvas final : public engine::Component, public common::SingleInstance<ControlCanvas> {
 public:
  std::vector<engine::Handle<GameCanvas>> stackCanvas;      // top last
  std::map<int, engine::Handle<GameCanvas>> allGameCanvas;  // by instance number
  // Template path of the dimming layer; its root carries a BlackBackground.
  std::string preBlackBackground = "Prefabs/BlackBackground";
  engine::Handle<BlackBackground> blackBackground;

  ~ControlCanvas() override;

  void ShowCanvas(GameCanvas* canvas);
  // The pop-up on top afterwards, or the one closed when the stack is now empty (null when it was
  // empty already: then only QuitControlCanvas runs).
  GameCanvas* HideCanvas();
  // The top pop-up, or null.
  GameCanvas* PeekCanvas() const;
  // The top pop-up closes when its EnableQuit is set, else its Escape raises OnEscape.
  void CanvasBack();
  void RegisterGameCanvas(GameCanvas* canvas);
  void CancelRegisterGameCanvas(GameCanvas* canvas);
  void ClickBlackBackground();
  void ShowBlackBackground(GameCanvas* canvas);
  void HideBlackBackground();

  // A plain dimming layer: a black image that takes taps (ClickBlackBackground) on a canvas with a
  // group. Creation registers it under preBlackBackground when no template of that path exists.
  static void RegisterDefaultBlackBackgroundTemplate(const std::string& path = "Prefabs/BlackBackground");

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void dropDeadCanvases();
};

}  // namespace tessalo::shell
