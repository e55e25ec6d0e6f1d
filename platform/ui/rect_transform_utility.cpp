// A ray through the screen point, met with the rectangle's plane.
#include "platform/ui/rect_transform_utility.hpp"

#include <cmath>

#include "platform/core/ray.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tessalo::ui {

using core::Vector2;
using core::Vector3;

// Meets a ray with the rectangle's plane to turn a screen point into a world point, then takes
// that into the rectangle's local space. The local version calls the world version, so both fail
// in the same cases. Each output is zeroed first and stays zero on a false return. The hit is not
// tested against the rectangle's edges, so true means only that the plane was met.
bool RectTransformUtility::screenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const render::Camera* eventCamera,
                                                              Vector3& worldPoint) {
  worldPoint = Vector3{};
  // An overlay canvas lies in screen pixels: its ray runs along z through the point, both ways.
  const core::Ray ray = eventCamera ? eventCamera->screenPointToRay({screenPoint.x, screenPoint.y, 0.0f})
                                    : core::Ray{{screenPoint.x, screenPoint.y, 0.0f}, Vector3::forward()};
  const Vector3 normal = rect.forward();
  const float along = Vector3::dot(ray.direction, normal);
  if (std::abs(along) < 1e-6f) return false;
  // Distance along the ray to the plane: from z 0 along +z to a plane at z 5 facing forward, 5 / 1
  // = 5. Without a camera a negative t is kept, so a rectangle at z -5 is still hit.
  const float t = Vector3::dot(rect.position() - ray.origin, normal) / along;
  if (eventCamera && t < 0.0f) return false;
  if (!std::isfinite(t)) return false;
  worldPoint = ray.getPoint(t);
  return true;
}

bool RectTransformUtility::screenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const render::Camera* eventCamera,
                                                              Vector2& localPoint) {
  localPoint = Vector2{};
  Vector3 world;
  if (!screenPointToWorldPointInRectangle(rect, screenPoint, eventCamera, world)) return false;
  localPoint = rect.inverseTransformPoint(world).xy();
  return true;
}

}  // namespace tessalo::ui
