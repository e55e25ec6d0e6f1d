// Plain two- and three-float records the letter grid keeps points in.
#pragma once

namespace tessalo::common {

struct Vector2D final {
  float x = 0.0f;
  float y = 0.0f;
  // Exact comparison: the records round-trip engine vectors, they are never computed.
  friend bool operator==(const Vector2D&, const Vector2D&) = default;
};

struct Vector3D final {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

}  // namespace tessalo::common
