// A triangle mesh in an object's own units, and the primitive shapes built from code.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.hpp"

namespace tessalo::render {

// Triangles wind clockwise seen from their front (in this left-handed space, cross(b - a, c - a)
// points out of the front); back faces are not drawn unless the material is two-sided. Arrays other
// than vertices and triangles may be empty: no UVs reads (0, 0), no colours white, no normals the
// face normals. Indices out of range leave their triangle out.
struct Mesh final {
  std::vector<core::Vector3> vertices;
  std::vector<core::Vector2> uv;
  std::vector<int> triangles;  // three indices per triangle
  std::vector<core::Color> colors;
  std::vector<core::Vector3> normals;

  // Each vertex's normal as the normalised sum of the face normals of the triangles that use it.
  void recalculateNormals();
  // The box that holds every vertex, its two corners found in one pass; empty mesh: both corners at
  // the origin.
  struct Bounds {
    core::Vector3 min, max;
  };
  Bounds bounds() const;
  core::Vector3 boundsMin() const { return bounds().min; }
  core::Vector3 boundsMax() const { return bounds().max; }

  // Primitives, centred on the origin: a cube of side 1; a sphere of diameter 1; a capsule 1 wide and
  // 2 tall along y; a plane of 10 x 10 in x and z facing +y.
  static std::shared_ptr<Mesh> box();
  static std::shared_ptr<Mesh> sphere(int slices = 16, int stacks = 12);
  static std::shared_ptr<Mesh> capsule(int slices = 16, int stacks = 12);
  static std::shared_ptr<Mesh> plane(int cells = 1);
};

}  // namespace tessalo::render
