// Matrix products, inverses and the projection and view constructors.
#include "platform/core/matrix4.hpp"

#include <limits>

#include "platform/core/log.hpp"

namespace tessalo::core {
namespace {

constexpr std::string_view kTag = "[Matrix4]";

// One infinite or NaN entry is enough to fail. Both inverses run it last, to catch an overflow
// that a usable determinant did not reveal.
bool finite(const Matrix4& a) {
  for (float v : a.m)
    if (!std::isfinite(v)) return false;
  return true;
}

// The 2 x 2 minors of the top two rows (s) and the bottom two rows (c), which both the determinant and
// the inverse expand by.
struct Minors {
  // Within each group the column pairs run 01, 02, 03, 12, 13, 23. Keep this order: inverse()
  // unpacks the members by position, so moving one would silently swap minors there.
  float s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5;
  explicit Minors(const Matrix4& a)
      : s0(a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1)),
        s1(a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2)),
        s2(a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3)),
        s3(a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2)),
        s4(a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3)),
        s5(a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3)),
        c0(a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1)),
        c1(a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2)),
        c2(a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3)),
        c3(a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2)),
        c4(a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3)),
        c5(a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3)) {}
  // Each top minor meets the bottom minor of the two columns it leaves out: s0 uses columns 0 and
  // 1, c5 columns 2 and 3. The signs follow from those column pairs.
  float determinant() const { return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0; }
};

}  // namespace

Matrix4 Matrix4::translate(Vector3 t) {
  Matrix4 r;
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

// Needs a unit quaternion, as the diagonal assumes squares that sum to 1. For +90 degrees about z,
// z and w are both about 0.707, so r(0, 0) = 0, r(0, 1) = -1 and r(1, 0) = 1: x turns onto y.
Matrix4 Matrix4::rotate(Quaternion q) {
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4 r;
  r(0, 0) = 1 - 2 * (yy + zz);
  r(0, 1) = 2 * (xy - wz);
  r(0, 2) = 2 * (xz + wy);
  r(1, 0) = 2 * (xy + wz);
  r(1, 1) = 1 - 2 * (xx + zz);
  r(1, 2) = 2 * (yz - wx);
  r(2, 0) = 2 * (xz - wy);
  r(2, 1) = 2 * (yz + wx);
  r(2, 2) = 1 - 2 * (xx + yy);
  return r;
}

Matrix4 Matrix4::scale(Vector3 s) {
  Matrix4 r;
  r(0, 0) = s.x;
  r(1, 1) = s.y;
  r(2, 2) = s.z;
  return r;
}

Matrix4 Matrix4::trs(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4 r = rotate(q);
  // Scaling the columns equals rotate(q) * scale(s) without the full product. Scaling the rows
  // instead would apply the scale after the turn and shear a rotated object.
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= s.x;
    r(row, 1) *= s.y;
    r(row, 2) *= s.z;
  }
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

Matrix4 Matrix4::perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  // Written as the negation of the valid case so that a NaN field of view, aspect or near plane,
  // which fails every comparison, is rejected too.
  if (!(fovYDegrees > 0.0f && fovYDegrees < 180.0f && aspect > 0.0f && zNear > 0.0f && zFar > zNear)) {
    Log::error(kTag, "perspective needs 0 < fov < 180 degrees, aspect > 0 and 0 < near < far; gave identity");
    return identity();
  }
  // The cotangent of half the field of view: 90 degrees gives 1, so the top edge lies at y = z.
  const float f = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
  Matrix4 r;
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // These two entries put the near plane at -1 and the far plane at +1 after the division by w.
  // With near 1 and far 3 they are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
  r(2, 2) = (zFar + zNear) / (zFar - zNear);
  r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
  // Copies view z into w, the value projectPoint() divides by; it is positive in front of the
  // camera because the view looks along +z.
  r(3, 2) = 1.0f;
  // Clears the 1 left by the identity start, which would make w = z + 1.
  r(3, 3) = 0.0f;
  return r;
}

Matrix4 Matrix4::orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
  if (right == left || top == bottom || zFar == zNear) {
    Log::error(kTag, "orthographic needs a box with extent on every axis; gave identity");
    return identity();
  }
  Matrix4 r;
  // The scale maps each extent to length 2 and the offset below centres it: left 0 and right 800
  // give 0.0025 and -1, so x = 800 lands on 1.
  r(0, 0) = 2.0f / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(2, 2) = 2.0f / (zFar - zNear);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 3) = -(zFar + zNear) / (zFar - zNear);
  return r;
}

Matrix4 Matrix4::lookAt(Vector3 eye, Vector3 target, Vector3 up) {
  // The inverse of a rotation and a move: the transposed rotation, then the eye moved to the origin.
  const Matrix4 r = rotate(Quaternion::lookRotation(target - eye, up)).transposed();
  // The right-hand factor applies first, so the eye reaches the origin before the turn. If eye and
  // target coincide, lookRotation gives identity and only the move remains.
  return r * translate(-eye);
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  // Collects into a separate matrix, so multiplying a matrix by itself never reads an entry
  // already overwritten.
  Matrix4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += (*this)(row, k) * o(k, c);
      r(row, c) = s;
    }
  return r;
}

Matrix4 Matrix4::transposed() const {
  Matrix4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) r(row, c) = (*this)(c, row);
  return r;
}

float Matrix4::determinant() const { return Minors(*this).determinant(); }

std::optional<Matrix4> Matrix4::inverse() const {
  // Laplace expansion by 2 x 2 minors of the top two and bottom two rows.
  const auto& a = *this;
  const Minors minors(a);
  const auto& [s0, s1, s2, s3, s4, s5, c0, c1, c2, c3, c4, c5] = minors;
  const float det = minors.determinant();
  // The limit is the smallest normal float, not a tolerance for nearly singular input. It can also
  // refuse a valid but tiny scale: 1e-13 on three axes gives a determinant of about 1e-39.
  if (!std::isfinite(det) || std::fabs(det) < std::numeric_limits<float>::min()) return std::nullopt;
  const float k = 1.0f / det;
  Matrix4 r;
  // The first two columns combine the top two rows of a with the bottom minors (c); the last two
  // combine the bottom two rows with the top minors (s).
  r(0, 0) = (a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * k;
  r(0, 1) = (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * k;
  r(0, 2) = (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * k;
  r(0, 3) = (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * k;
  r(1, 0) = (-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * k;
  r(1, 1) = (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * k;
  r(1, 2) = (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * k;
  r(1, 3) = (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * k;
  r(2, 0) = (a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * k;
  r(2, 1) = (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * k;
  r(2, 2) = (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * k;
  r(2, 3) = (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * k;
  r(3, 0) = (-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * k;
  r(3, 1) = (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * k;
  r(3, 2) = (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * k;
  r(3, 3) = (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * k;
  // A very small determinant can pass the test above and still push entries beyond the float
  // range.
  if (!finite(r)) return std::nullopt;
  return r;
}

std::optional<Matrix4> Matrix4::inverseAffine() const {
  const auto& a = *this;
  // The comparison is exact, so a bottom row that is off by rounding gives nothing here; inverse()
  // accepts such a matrix.
  if (a(3, 0) != 0.0f || a(3, 1) != 0.0f || a(3, 2) != 0.0f || a(3, 3) != 1.0f) return std::nullopt;
  // The 3 x 3 part by cofactors, then the translation taken back through it.
  const float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
  // The product order already carries the cofactor's minus sign, which is why the determinant
  // below is a plain sum.
  const float c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
  const float c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
  const float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
  if (!std::isfinite(det) || std::fabs(det) < std::numeric_limits<float>::min()) return std::nullopt;
  const float k = 1.0f / det;
  Matrix4 r;
  // The cofactors of a's first row go down the first column, because the inverse is the transposed
  // cofactor matrix times k.
  r(0, 0) = c00 * k;
  r(1, 0) = c01 * k;
  r(2, 0) = c02 * k;
  r(0, 1) = (a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2)) * k;
  r(1, 1) = (a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0)) * k;
  r(2, 1) = (a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)) * k;
  r(0, 2) = (a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1)) * k;
  r(1, 2) = (a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2)) * k;
  r(2, 2) = (a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)) * k;
  // Undoing p' = A p + t gives p = A^-1 p' - A^-1 t, so the translation goes through the inverted
  // 3 x 3 part and is negated. A scale of 2 with a move of 6 inverts to a scale of 0.5 with a move
  // of -3.
  const Vector3 t = r.transformDirection(a.translation());
  r(0, 3) = -t.x;
  r(1, 3) = -t.y;
  r(2, 3) = -t.z;
  if (!finite(r)) return std::nullopt;
  return r;
}

Vector3 Matrix4::transformPoint(Vector3 p) const {
  const auto& a = *this;
  return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
          a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
          a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4::projectPoint(Vector3 p) const {
  const Vector3 v = transformPoint(p);
  const auto& a = *this;
  // Uses the original p, not the transformed v. For a perspective matrix w is negative behind the
  // eye, so the division flips the signs of x and y there.
  const float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
  return w != 0.0f ? v / w : v;
}

// The result is not normalised: any scale in the matrix changes its length.
Vector3 Matrix4::transformDirection(Vector3 d) const {
  const auto& a = *this;
  return {a(0, 0) * d.x + a(0, 1) * d.y + a(0, 2) * d.z, a(1, 0) * d.x + a(1, 1) * d.y + a(1, 2) * d.z,
          a(2, 0) * d.x + a(2, 1) * d.y + a(2, 2) * d.z};
}

}  // namespace tessalo::core
