// 4 x 4 matrices: translate, rotate and scale, inverses, projections and the look-at view.
#pragma once

#include <array>
#include <optional>

#include "platform/core/math.hpp"
#include "platform/core/quaternion.hpp"

namespace tessalo::core {

// Column vectors: a point p is transformed as M * p, so (A * B) applies B first. Stored column-major
// (m[column * 4 + row]), the layout graphics APIs take as is.
//
// Spaces follow Transform: x right, y up, z forward (left-handed). A camera's view space is its local
// space, looking along +z. Projections map view space to clip space with x, y and z in [-w, w]:
// x = -1 at the left edge, y = -1 at the bottom, z = -1 on the near plane and +1 on the far plane.
struct Matrix4 final {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static constexpr Matrix4 identity() { return {}; }
  static Matrix4 translate(Vector3 t);
  static Matrix4 rotate(Quaternion q);
  static Matrix4 scale(Vector3 s);
  // Translate * rotate * scale: scales, then turns, then moves.
  static Matrix4 trs(Vector3 t, Quaternion r, Vector3 s);
  // Vertical field of view in degrees, aspect = width / height, 0 < zNear < zFar. Parameters out of
  // those ranges give identity (and a logged error): a projection that flattens or mirrors the scene is
  // never what a caller meant.
  static Matrix4 perspective(float fovYDegrees, float aspect, float zNear, float zFar);
  // The box [left, right] x [bottom, top] x [zNear, zFar] of view space onto clip space; an empty
  // extent on any axis gives identity (and a logged error).
  static Matrix4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar);
  // The view matrix (world to view space) of an eye at `eye` looking at `target`, +y as near `up` as it
  // can be: the inverse of trs(eye, Quaternion::lookRotation(target - eye, up), one).
  static Matrix4 lookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::up());

  constexpr float operator()(int row, int column) const {
    return m[static_cast<std::size_t>(column * 4 + row)];
  }
  constexpr float& operator()(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
  Matrix4 operator*(const Matrix4& o) const;
  bool operator==(const Matrix4&) const = default;

  Matrix4 transposed() const;
  float determinant() const;
  // Nothing for a singular matrix (determinant 0, or an inverse that overflows).
  std::optional<Matrix4> inverse() const;
  // Faster, for a matrix whose bottom row is 0 0 0 1 (any trs, lookAt, orthographic): nothing for one
  // that is not affine or whose 3 x 3 part is singular (a zero scale).
  std::optional<Matrix4> inverseAffine() const;

  // The point with w = 1, the bottom row ignored: for affine matrices.
  Vector3 transformPoint(Vector3 p) const;
  // The point with w = 1, divided by the resulting w: for projections. A point on the eye plane
  // (w = 0) gives the undivided x, y, z.
  Vector3 projectPoint(Vector3 p) const;
  // The direction (w = 0): no translation.
  Vector3 transformDirection(Vector3 d) const;
  constexpr Vector3 translation() const { return {m[12], m[13], m[14]}; }
};

}  // namespace tessalo::core
