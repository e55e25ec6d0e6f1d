#include "platform/core/math.hpp"

namespace tessalo::core {

Vector3 Vector3::moveTowards(Vector3 current, Vector3 target, float maxDelta) {
  const Vector3 d = target - current;
  const float dist = d.length();
  if (dist <= maxDelta || dist < kEpsilon) return target;
  return current + d / dist * maxDelta;
}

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

Quaternion Quaternion::slerp(Quaternion a, Quaternion b, float t) {
  t = mathf::clamp01(t);
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
  }
  const float theta = std::acos(std::clamp(d, -1.0f, 1.0f));
  const float sa = std::sin((1.0f - t) * theta) / std::sin(theta);
  const float sb = std::sin(t * theta) / std::sin(theta);
  return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::angle(Quaternion a, Quaternion b) {
  const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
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

Vector3 Quaternion::eulerAngles() const {
  // Rows of the rotation matrix R = Ry * Rx * Rz.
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
    e.x = m12 < 0 ? kPi * 0.5f : -kPi * 0.5f;
    e.y = std::atan2(-m20, m00);
    e.z = 0.0f;
  }
  return {mathf::repeatAngle(e.x * kRad2Deg), mathf::repeatAngle(e.y * kRad2Deg),
          mathf::repeatAngle(e.z * kRad2Deg)};
}

namespace mathf {

float inverseLerp(float a, float b, float v) {
  if (std::fabs(b - a) < kEpsilon) return 0.0f;
  return clamp01((v - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float repeatAngle(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // A tiny negative angle would round up to 360 itself.
  return r >= 360.0f ? 0.0f : r;
}

float deltaAngle(float fromDeg, float toDeg) {
  float d = repeatAngle(toDeg - fromDeg);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

bool approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
}

}  // namespace mathf
}  // namespace tessalo::core
