// Quaternion construction, conversion and interpolation.
#include "platform/core/quaternion.hpp"

namespace tessalo::core {
namespace {

constexpr Quaternion negated(Quaternion q) {
  return {-q.x, -q.y, -q.z, -q.w};
}

// A unit vector perpendicular to a unit `v`.
Vector3 anyPerpendicular(Vector3 v) {
  const Vector3 other = std::fabs(v.x) < 0.9f ? Vector3::right() : Vector3::up();
  return Vector3::cross(v, other).normalized();
}

}  // namespace

Quaternion Quaternion::angleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.normalized();
  const float half = degrees * kDeg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::euler(Vector3 degrees) {
  return angleAxis(degrees.y, Vector3::up()) * angleAxis(degrees.x, Vector3::right()) *
         angleAxis(degrees.z, Vector3::forward());
}

Quaternion Quaternion::lookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.normalized();
  if (f.sqrLength() < kEpsilon) return identity();
  Vector3 r = Vector3::cross(up, f).normalized();
  if (r.sqrLength() < kEpsilon)
    r = Vector3::cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::right(), f).normalized();
  const Vector3 u = Vector3::cross(f, r);
  // Columns r, u, f of the rotation matrix, to a quaternion.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quaternion Quaternion::fromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.normalized();
  const Vector3 b = to.normalized();
  if (a.sqrLength() < kEpsilon || b.sqrLength() < kEpsilon) return identity();
  const float d = Vector3::dot(a, b);
  if (d < -1.0f + 1e-6f) {
    const Vector3 axis = anyPerpendicular(a);
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  // The half-way quaternion: (a x b, 1 + a.b) normalised has half the angle between a and b.
  const Vector3 c = Vector3::cross(a, b);
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
  t = mathf::clamp01(t);
  float d = dot(a, b);
  if (d < 0.0f) {
    b = negated(b);
    d = -d;
  }
  // Nearly the same rotation: sin(theta) would divide by almost nothing.
  if (d > 0.9995f) return lerp(a, b, t);
  const float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
  const float sa = std::sin((1.0f - t) * theta) / std::sin(theta);
  const float sb = std::sin(t * theta) / std::sin(theta);
  return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

Quaternion Quaternion::lerp(Quaternion a, Quaternion b, float t) {
  t = mathf::clamp01(t);
  if (dot(a, b) < 0.0f) b = negated(b);
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                    a.w + (b.w - a.w) * t}
      .normalized();
}

float Quaternion::angle(Quaternion a, Quaternion b) {
  // The turn from a to b, measured by atan2 of its sine and cosine halves: acos of the dot product
  // loses most of its digits near 1, reading two equal rotations as several hundredths of a degree apart.
  const Quaternion d = a.conjugate() * b;
  const float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  return 2.0f * std::atan2(s, std::fabs(d.w)) * kRad2Deg;
}

Quaternion Quaternion::normalized() const {
  const float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < kEpsilon) return identity();
  return {x / l, y / l, z / l, w / l};
}

Quaternion Quaternion::inverse() const {
  const float n = x * x + y * y + z * z + w * w;
  if (n < kEpsilon) return identity();
  return {-x / n, -y / n, -z / n, w / n};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v), with q the vector part.
  const Vector3 q{x, y, z};
  const Vector3 t = Vector3::cross(q, v) * 2.0f;
  return v + t * w + Vector3::cross(q, t);
}

void Quaternion::toAngleAxis(float& degrees, Vector3& axis) const {
  const Quaternion q = normalized();
  const float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
  if (s < 1e-6f) {
    degrees = 0.0f;
    axis = Vector3::right();
    return;
  }
  degrees = mathf::repeatAngle(2.0f * std::acos(std::clamp(q.w, -1.0f, 1.0f)) * kRad2Deg);
  axis = Vector3{q.x / s, q.y / s, q.z / s};
}

Vector3 Quaternion::eulerAngles() const {
  // Entries of the rotation matrix R = Ry * Rx * Rz.
  const float m00 = 1 - 2 * (y * y + z * z);
  const float m02 = 2 * (x * z + w * y);
  const float m10 = 2 * (x * y + w * z);
  const float m11 = 1 - 2 * (x * x + z * z);
  const float m12 = 2 * (y * z - w * x);
  const float m20 = 2 * (x * z - w * y);
  const float m22 = 1 - 2 * (x * x + y * y);
  Vector3 e;
  if (std::fabs(m12) < 0.99999f) {
    e.x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
    e.y = std::atan2(m02, m22);
    e.z = std::atan2(m10, m11);
  } else {
    // Gimbal lock: cos(x) is 0, so R = Ry(y -+ z) Rx(+-90) and only that sum or difference is known.
    e.x = m12 < 0 ? kPi * 0.5f : -kPi * 0.5f;
    e.y = std::atan2(-m20, m00);
    e.z = 0.0f;
  }
  return {mathf::repeatAngle(e.x * kRad2Deg), mathf::repeatAngle(e.y * kRad2Deg),
          mathf::repeatAngle(e.z * kRad2Deg)};
}

}  // namespace tessalo::core
