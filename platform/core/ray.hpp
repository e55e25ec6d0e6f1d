// A half line from an origin along a unit direction: camera rays, physics rays.
#pragma once

#include "platform/core/math.hpp"

namespace tessalo::core {

struct Ray final {
  Vector3 origin;
  Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length (a zero direction is kept as +z)

  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(d.length() > 0.0f ? d.normalized() : Vector3::forward()) {}
  Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace tessalo::core
