// The playground's small scene parts: self rotation, per-vertex colours, the two-finger camera twist
// and the menu buttons' scene switches.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::render {
struct Mesh;
}

namespace tessalo::arcade::bubble_playground {

// Turns about its own y, x and z axes, in that order, by degrees per second.
class SelfRotate final : public engine::Component {
 public:
  float yRotationSpeed = 10.0f;
  float xRorationSpeed = 5.0f;
  float zRorationSpeed = 5.0f;

 protected:
  void update() override;
};

// Paints every vertex of the object's own mesh (a copy made for it) with one colour, each frame.
class UpdateVerts final : public engine::Component {
 public:
  core::Color newColor{0.5f, 0.5f, 0.5f, 1.0f};
  std::shared_ptr<render::Mesh> mesh;
  std::vector<core::Color> colors;

 protected:
  void awake() override;
  void update() override;
};

// Two fingers turning about each other turn the camera about its own view axis; it neither moves nor
// zooms. On the desktop, Ctrl + a mouse drag is the two fingers: the pointer and its mirror image
// through the screen's centre.
class TouchCamera final : public engine::Component {
 public:
  std::array<std::optional<core::Vector2>, 2> oldTouchPositions;
  core::Vector2 oldTouchVector;
  float oldTouchDistance = 0.0f;

  // The turn in degrees from the stored pair to the pair now (v, its length d).
  static float twistDegrees(core::Vector2 oldVector, float oldDistance, core::Vector2 v, float d);

 protected:
  void update() override;
};

// The menu buttons' actions.
class UIButton final : public engine::Component {
 public:
  void GameScene();
  void VertexColorAnimScene();
  void MainMenuScene();
  void GameOverScene();
  // Nothing: the playground has no way out of its own.
  void Exit() {}
};

}  // namespace tessalo::arcade::bubble_playground
