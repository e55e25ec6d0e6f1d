// Rotations as unit quaternions: Euler angles, axis-angle, look and from-to rotations, interpolation.
#pragma once

#include "platform/core/math.hpp"

namespace tessalo::core {

// A rotation about any axis. Axes are those of a Transform: x right, y up, z forward (left-handed), and a
// positive angle turns counter-clockwise seen looking down the axis towards the origin, so +90 about z
// turns x onto y.
//
// Euler angles are in degrees and apply about z first, then x, then y (q = y * x * z): a turn about the
// view axis alone is just its z angle, and pitch (x) is measured in the plane the yaw (y) has turned
// to. eulerAngles() gives each angle in [0, 360), x within [0, 90] or [270, 360). At gimbal lock (x at
// +-90 degrees) z and y turn about the same axis; eulerAngles() then gives all of that turn to y and 0 to z.
//
// Every function that takes a quaternion expects a unit one except normalized(), inverse() and dot();
// zero-length inputs give identity rather than NaN.
struct Quaternion final {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {}; }
  static Quaternion euler(Vector3 degrees);
  static Quaternion angleAxis(float degrees, Vector3 axis);
  // The rotation that turns +z onto `forward` with +y as near `up` as it can be. With `up` parallel to
  // `forward` another up is taken (world up, or world right when looking straight up or down); a zero
  // forward gives identity.
  static Quaternion lookRotation(Vector3 forward, Vector3 up = Vector3::up());
  // The smallest rotation that turns direction `from` onto direction `to` (any length but zero). Opposite
  // directions turn 180 degrees about an axis perpendicular to `from`.
  static Quaternion fromToRotation(Vector3 from, Vector3 to);
  // Shortest-way spherical interpolation, t clamped to [0, 1]: constant angular speed.
  static Quaternion slerp(Quaternion a, Quaternion b, float t);
  // Shortest-way normalised linear interpolation, t clamped to [0, 1]: cheaper, same ends and path,
  // uneven speed between them.
  static Quaternion lerp(Quaternion a, Quaternion b, float t);
  static constexpr float dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // The angle between two rotations in degrees, in [0, 180]: q and -q are the same rotation.
  static float angle(Quaternion a, Quaternion b);

  // Each angle in [0, 360), in the order described above.
  Vector3 eulerAngles() const;
  // The angle in degrees [0, 360) and unit axis; identity gives 0 about +x.
  void toAngleAxis(float& degrees, Vector3& axis) const;
  constexpr Quaternion conjugate() const { return {-x, -y, -z, w}; }
  // Works for any length; for a unit quaternion it equals the conjugate.
  Quaternion inverse() const;
  Quaternion normalized() const;
  void normalize() { *this = normalized(); }

  // Composition: (a * b) turns by b first, then by a.
  constexpr Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vector3 operator*(Vector3 v) const;
  constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace tessalo::core
