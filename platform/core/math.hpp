// Vectors, colours, rectangles and the scalar helpers that screens, tweens and physics share.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tessalo::core {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// An absolute threshold that does not scale with the operands: normalized() turns a vector of this
// length or shorter into zero.
inline constexpr float kEpsilon = 1e-5f;

struct Vector2 final {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // The divisor is not checked, so a caller that divides by a length tests it first, as
  // normalized() does.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Exact, component by component, with no tolerance: results that differ only by rounding compare
  // unequal.
  constexpr bool operator==(const Vector2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  // Avoids the square root, so compare it with a squared distance: within 5 units means
  // sqrLength() <= 25.
  constexpr float sqrLength() const { return x * x + y * y; }
  // The result has length 1 up to rounding, or is exactly zero when the input is too short to have
  // a usable direction. Callers can therefore test the result for zero instead of measuring the
  // input first.
  Vector2 normalized() const {
    const float l = length();
    return l > kEpsilon ? Vector2{x / l, y / l} : Vector2{};
  }
  static constexpr float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float distance(Vector2 a, Vector2 b) { return (a - b).length(); }
  static constexpr Vector2 scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // t is free to leave [0, 1], which lets an easing curve overshoot: from 0 to 10, t = 1.2 gives
  // 12.
  static constexpr Vector2 lerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

constexpr Vector2 operator*(float s, Vector2 v) {
  return v * s;
}

struct Vector3 final {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vector2 can be passed wherever a Vector3 is expected; z becomes 0, and xy()
  // goes back by dropping z.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: widening a 2D point is natural here

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }

  constexpr Vector2 xy() const { return {x, y}; }
  // Component 0 (x), 1 (y) or 2 (z); any other dimension reads as z.
  constexpr float& operator[](int dimension) { return dimension == 0 ? x : (dimension == 1 ? y : z); }
  constexpr float operator[](int dimension) const { return dimension == 0 ? x : (dimension == 1 ? y : z); }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr bool operator==(const Vector3&) const = default;

  float length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrLength() const { return x * x + y * y + z * z; }
  // As for Vector2, the result is a unit vector or exactly zero. Quaternion::lookRotation and
  // fromToRotation rely on the zero to detect an input without direction.
  Vector3 normalized() const {
    const float l = length();
    return l > kEpsilon ? Vector3{x / l, y / l, z / l} : Vector3{};
  }
  static constexpr float dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Operand order matters, since swapping a and b negates the result. With these axes right x up =
  // forward: (1, 0, 0) x (0, 1, 0) gives (0, 0, 1). A zero or parallel pair gives the zero vector.
  static constexpr Vector3 cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float distance(Vector3 a, Vector3 b) { return (a - b).length(); }
  static constexpr Vector3 scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 lerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  // Clamps t and then shares the unclamped formula, so t = 1.2 stops at b, up to rounding.
  static Vector3 lerp(Vector3 a, Vector3 b, float t) {
    return lerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
  }
  // Moves along the straight line by at most maxDelta and returns target itself once it is in
  // reach, so a caller can detect arrival with ==. From (0, 0, 0) to (3, 4, 0) with maxDelta 1,
  // the distance is 5 and the step is (0.6, 0.8, 0).
  static Vector3 moveTowards(Vector3 current, Vector3 target, float maxDelta);
};

constexpr Vector3 operator*(float s, Vector3 v) {
  return v * s;
}

// Colour channels run from 0 to 1; alpha 1 is opaque.
struct Color final {
  // The defaults make opaque white, which is also the neutral value for operator*.
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  // Transparent black, not transparent white: blending from here to white passes through grey,
  // (0.5, 0.5, 0.5, 0.5) half way. To fade a colour without darkening it, start from its own
  // withAlpha(0).
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  // From 8-bit channels, as colour tables are usually written.
  static constexpr Color rgba8(int r8, int g8, int b8, int a8 = 255) {
    // Dividing by 255 rather than 256 makes 255 land exactly on 1. Nothing is clamped, so an
    // argument outside 0 to 255 gives a channel outside 0 to 1.
    return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
  }
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr bool operator==(const Color&) const = default;
  // Alpha is blended on its own like the other channels and does not weight them; t is not
  // clamped.
  static constexpr Color lerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  // Tints channel by channel, alpha included: two half-transparent colours multiply to alpha 0.25.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

// An axis-aligned rectangle: x, y is the lower-left corner (y grows upwards, as on a canvas).
struct Rect final {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  // All four edges count as inside, so a point on the border shared by two adjacent rectangles is
  // in both, and a rectangle of zero size still contains its corner. A negative width or height
  // contains nothing.
  constexpr bool contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

namespace mathf {

// NaN fails both comparisons and comes back unchanged.
constexpr float clamp01(float v) {
  return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
constexpr float lerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
constexpr float lerp(float a, float b, float t) {
  return a + (b - a) * clamp01(t);
}
// Where v lies between a and b, clamped to [0, 1]. The ends may be given in falling order: a = 10,
// b = 0, v = 2.5 gives -7.5 / -10 = 0.75. Ends closer than kEpsilon give 0 instead of dividing by
// almost nothing.
float inverseLerp(float a, float b, float v);
// Returns target itself once it is within maxDelta, so repeated steps end exactly on it: 9 towards
// 10 by 3 gives 10, not 12.
float moveTowards(float current, float target, float maxDelta);
// The signed shortest turn from one angle to another, in degrees, within [-180, 180].
float deltaAngle(float fromDeg, float toDeg);
// Wraps an angle in degrees into [0, 360).
float repeatAngle(float deg);
bool approximately(float a, float b);

}  // namespace mathf

}  // namespace tessalo::core
