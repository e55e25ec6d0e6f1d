// Self rotation, vertex colours, the camera twist and the menu buttons.
#include "arcade/bubble_playground/demo_parts.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/scene_manager.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace tessalo::arcade::bubble_playground {

using core::Vector2;

// Spins objects, paints mesh vertices, turns the camera by touch and switches scenes from menu
// buttons. The painting part takes a private mesh in awake() and repaints it in each update(). The
// camera part works on differences between frames: touchPoints() gives the fingers now,
// twistDegrees() compares them with the stored pair, and the new pair then replaces it.
void SelfRotate::update() {
  const float dt = engine::Time::deltaTime();
  transform()->rotate({0.0f, 1.0f, 0.0f}, yRotationSpeed * dt);
  transform()->rotate({1.0f, 0.0f, 0.0f}, xRorationSpeed * dt);
  transform()->rotate({0.0f, 0.0f, 1.0f}, zRorationSpeed * dt);
}

// The renderer gets its own copy, so painting leaves other users of the original mesh unchanged.
// Without a renderer or mesh nothing is assigned, and a null `mesh` makes update() return at once.
void UpdateVerts::awake() {
  if (auto* renderer = getComponent<render::MeshRenderer>(); renderer != nullptr && renderer->mesh) {
    renderer->mesh = std::make_shared<render::Mesh>(*renderer->mesh);
    mesh = renderer->mesh;
  }
}

void UpdateVerts::update() {
  if (!mesh) return;
  colors.assign(mesh->vertices.size(), newColor);
  mesh->colors = colors;
}

float TouchCamera::twistDegrees(Vector2 oldVector, float oldDistance, Vector2 v, float d) {
  if (oldDistance <= 0.0f || d <= 0.0f) return 0.0f;
  // The cross product over both lengths is the sine of the turn. From (1, 0) to (0, 1) it is -1,
  // so -90 degrees, opposite in sign to the fingers' turn. Rounding can push the ratio past 1,
  // where asin gives NaN, hence the clamp.
  const float s = std::clamp((oldVector.y * v.x - oldVector.x * v.y) / oldDistance / d, -1.0f, 1.0f);
  return std::asin(s) * 57.29578f;
}

namespace {

std::vector<Vector2> touchPoints() {
  const input::Input& in = input::Input::instance();
  std::vector<Vector2> points;
  for (const input::Touch& t : in.touches()) points.push_back(t.position);
  if (points.size() < 2 && in.getKey(input::KeyCode::LeftControl) && in.getMouseButton(0)) {
    const Vector2 p = in.mousePosition().xy();
    const Vector2 centre{static_cast<float>(in.screenWidth()) * 0.5f, static_cast<float>(in.screenHeight()) * 0.5f};
    points = {p, centre * 2.0f - p};
  }
  return points;
}

}  // namespace

void TouchCamera::update() {
  const std::vector<Vector2> touches = touchPoints();
  if (touches.empty()) {
    oldTouchPositions = {};
    return;
  }
  if (touches.size() == 1) {
    // Emptying the second slot makes the next pair start afresh, so a finger landing elsewhere
    // causes no jump.
    oldTouchPositions = {touches[0], std::nullopt};
    return;
  }
  if (!oldTouchPositions[1]) {
    oldTouchPositions = {touches[0], touches[1]};
    oldTouchVector = touches[0] - touches[1];
    oldTouchDistance = oldTouchVector.length();
    return;
  }
  const Vector2 v = touches[0] - touches[1];
  const float d = v.length();
  transform()->rotate({0.0f, 0.0f, 1.0f}, twistDegrees(oldTouchVector, oldTouchDistance, v, d));
  oldTouchPositions = {touches[0], touches[1]};
  oldTouchVector = v;
  oldTouchDistance = d;
}

void UIButton::GameScene() { engine::SceneManager::loadScene("Game"); }
void UIButton::VertexColorAnimScene() { engine::SceneManager::loadScene("TreeVertex"); }
void UIButton::MainMenuScene() { engine::SceneManager::loadScene("MainMenu"); }
void UIButton::GameOverScene() { engine::SceneManager::loadScene("GameOver"); }

}  // namespace tessalo::arcade::bubble_playground
