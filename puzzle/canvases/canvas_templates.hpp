// Builders of the screens around the panel: the game canvas with the booster row, the level-tips
// canvas, the images-bottom canvas, the praise image and the hint-sparkle template.
#pragma once

#include "platform/core/math.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::puzzle {

class CanvasGame;
class CanvasGameTips;
class CanvasImagesBottom;
class ImageAmazing;

// The objects of the game canvas that the in-game controller keeps handles to.
struct GameCanvasObjects final {
  CanvasGame* canvasGame = nullptr;
  engine::GameObject* gameObjectBottom = nullptr;  // the booster row, moved by the banner
  engine::GameObject* gameObjectBonus = nullptr;   // the bonus button's home
  engine::GameObject* buttonBonusWord = nullptr;
  engine::GameObject* buttonReset = nullptr;
  engine::GameObject* buttonHint = nullptr;
  engine::GameObject* buttonMagnifier = nullptr;
  engine::GameObject* buttonRewardVideo = nullptr;
};

class CanvasTemplates final {
 public:
  // The hint sparkle: GameObjectItem with its ImageItem (clip "ImageItem", systems 7 to 11).
  static constexpr const char* kItem = "Prefabs/Pre_GameObjectItem";

  // Registers kItem (kept when already registered).
  static void Register();

  // Each builds a root canvas at its sorting order (game 3, tips and bottom 2) when `parent` is
  // null, or a child canvas under it. The in-game controller binds the booster buttons' clicks.
  static GameCanvasObjects BuildCanvasGame(engine::GameObject* parent = nullptr);
  static CanvasGameTips* BuildCanvasGameTips(engine::GameObject* parent = nullptr);
  static CanvasImagesBottom* BuildCanvasImagesBottom(engine::GameObject* parent = nullptr);
  // Adds ImageAmazing to an existing praise object (its canvas group is used or made).
  static ImageAmazing* AddImageAmazing(engine::GameObject* praise);
};

}  // namespace tessalo::puzzle
