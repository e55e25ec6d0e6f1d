// Screen points into a rectangle's own space: where a pointer falls on an image, through the
// camera its canvas is seen by.
#pragma once

#include "platform/core/math.hpp"

namespace tessalo::render {
class Camera;
}

namespace tessalo::ui {

class RectTransform;

class RectTransformUtility final {
 public:
  // The point of the rectangle's plane under a screen point (pixels, origin lower-left), in the
  // rectangle's local space (origin at its pivot, canvas units, scale and rotation undone).
  // `eventCamera` is the camera of the rectangle's canvas, as PointerEventData::pressEventCamera
  // gives it; null for a screen-space overlay canvas, whose world points are screen pixels.
  // False (and localPoint zero) when the plane is edge-on to the view or behind the camera.
  static bool screenPointToLocalPointInRectangle(const RectTransform& rect, core::Vector2 screenPoint,
                                                 const render::Camera* eventCamera,
                                                 core::Vector2& localPoint);
  // The same point in world space.
  static bool screenPointToWorldPointInRectangle(const RectTransform& rect, core::Vector2 screenPoint,
                                                 const render::Camera* eventCamera,
                                                 core::Vector3& worldPoint);
};

}  // namespace tessalo::ui
