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

// What a camera does to its viewport before drawing: fill it with its background colour, or keep
// the colour beneath (a camera drawn earlier) and clear only the depth.
enum class ClearFlags { SolidColor, DepthOnly };

// Screen points are pixels with the origin at the lower-left corner (y up); viewport points run
// from 0 to 1 over the camera's own viewport (`rect` of the screen). An orthographic camera looks
// along its forward axis (+z by default) and shows 2 x orthographicSize world units of height,
// aspect x that of width, the aspect being its viewport's.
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
  // The part of the screen it draws to, as fractions of the screen from the lower-left corner.
  core::Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
  // Cameras draw in increasing depth (equal depths in creation order), each into its viewport, so
  // a higher one shows above the others where the viewports meet.
  float depth = 0.0f;
  ClearFlags clearFlags = ClearFlags::SolidColor;

  // The first enabled camera tagged "MainCamera", else the first enabled camera, else null.
  static Camera* main();
  // Active and enabled cameras, by depth, then creation.
  static std::vector<Camera*> allCameras();
  static std::vector<Camera*> all() { return allCameras(); }

  // The viewport in whole screen pixels from the lower-left corner, within the screen; an empty
  // rectangle when `rect` lies off the screen.
  core::Rect pixelRect() const;
  // The screen's width over its height, from engine::Screen.
  static float aspect();
  // The viewport's width over its height (the screen's while the viewport is empty): the aspect
  // of what the camera shows.
  float viewportAspect() const;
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

 private:
  long long serial_;
};

// How a world drawable on `transform` lands on the screen through `camera`: its local points in screen
// pixels (top-left origin), drawn into `list`.
DrawContext worldDrawContext(const Camera& camera, const engine::Transform& transform, DrawList& list);

}  // namespace tessalo::render
