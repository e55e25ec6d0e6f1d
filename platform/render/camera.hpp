// The camera: what part of the world the screen shows, and conversions between screen and world.
#pragma once

#include "platform/core/math.hpp"
#include "platform/core/ray.hpp"
#include "platform/engine/component.hpp"
#include "platform/render/draw_context.hpp"

namespace tessalo::engine {
class Transform;
}

namespace tessalo::render {

// Screen points are pixels with the origin at the lower-left corner (y up); viewport points run
// from 0 to 1 over the screen. An orthographic camera looks along its forward axis (+z by default)
// and shows 2 x orthographicSize world units of height, aspect x that of width.
class Camera final : public engine::Component {
 public:
  Camera();
  ~Camera() override;

  bool orthographic = true;
  float orthographicSize = 5.0f;
  float fieldOfView = 60.0f;  // vertical, degrees, perspective only
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  core::Color backgroundColor{0.1f, 0.1f, 0.14f, 1.0f};
  // Cameras draw in increasing depth; the first enabled one tagged "MainCamera" (else the first
  // enabled one) is the main camera.
  float depth = -1.0f;

  // The first enabled camera tagged "MainCamera", else the first enabled camera, else null.
  static Camera* main();
  static std::vector<Camera*> all();

  // The screen's width over its height, from engine::Screen.
  static float aspect();
  core::Vector2 screenSize() const;

  core::Vector3 worldToScreenPoint(core::Vector3 world) const;
  // z of the screen point is the distance in front of the camera at which the world point lies.
  core::Vector3 screenToWorldPoint(core::Vector3 screen) const;
  core::Vector3 worldToViewportPoint(core::Vector3 world) const;
  core::Vector3 viewportToWorldPoint(core::Vector3 viewport) const;
  // The ray from the camera through a screen point (its z ignored): from the near plane, along the
  // view for an orthographic camera, away from the eye for a perspective one.
  core::Ray screenPointToRay(core::Vector3 screen) const;
  core::Ray viewportPointToRay(core::Vector3 viewport) const;
  // Visible world rectangle of an orthographic camera (x, y), at any depth.
  core::Rect orthographicView() const;

 protected:
  void onEnable() override;
  void onDisable() override;
};

// How a world drawable on `transform` lands on the screen through `camera`: its local points in screen
// pixels (top-left origin), drawn into `list`.
DrawContext worldDrawContext(const Camera& camera, const engine::Transform& transform, DrawList& list);

}  // namespace tessalo::render
