// Mesh normals, bounds and the primitive shapes.
#include "platform/render/mesh.hpp"

#include <algorithm>
#include <cmath>

namespace tessalo::render {

using core::Vector2;
using core::Vector3;

void Mesh::recalculateNormals() {
  normals.assign(vertices.size(), Vector3{});
  const int n = static_cast<int>(vertices.size());
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    const Vector3 face = Vector3::cross(vertices[static_cast<std::size_t>(b)] - vertices[static_cast<std::size_t>(a)],
                                        vertices[static_cast<std::size_t>(c)] - vertices[static_cast<std::size_t>(a)]);
    for (int i : {a, b, c}) normals[static_cast<std::size_t>(i)] += face;
  }
  for (Vector3& v : normals) v = v.normalized();
}

Mesh::Bounds Mesh::bounds() const {
  if (vertices.empty()) return {};
  Bounds b{vertices.front(), vertices.front()};
  for (const Vector3& v : vertices) {
    b.min = {std::min(b.min.x, v.x), std::min(b.min.y, v.y), std::min(b.min.z, v.z)};
    b.max = {std::max(b.max.x, v.x), std::max(b.max.y, v.y), std::max(b.max.z, v.z)};
  }
  return b;
}

std::shared_ptr<Mesh> Mesh::box() {
  auto mesh = std::make_shared<Mesh>();
  // Each face: its normal and two axes along it, so that right x up points towards the viewer... and
  // the corners go clockwise seen from outside.
  struct Face {
    Vector3 normal, right, up;
  };
  const Face faces[6] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  for (const Face& f : faces) {
    const int base = static_cast<int>(mesh->vertices.size());
    const Vector3 c = f.normal * 0.5f;
    const Vector3 r = f.right * 0.5f, u = f.up * 0.5f;
    mesh->vertices.insert(mesh->vertices.end(), {c - r - u, c - r + u, c + r + u, c + r - u});
    mesh->uv.insert(mesh->uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->normals.insert(mesh->normals.end(), 4, f.normal);
    mesh->triangles.insert(mesh->triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return mesh;
}

namespace {

// A surface of revolution about y: rings from the bottom pole to the top one; `ring(i)` gives each
// ring's radius and height, `normal` the outward normal at a ring angle.
template <class Ring>
std::shared_ptr<Mesh> revolve(int slices, int stacks, Ring ring) {
  auto mesh = std::make_shared<Mesh>();
  slices = std::max(3, slices);
  stacks = std::max(2, stacks);
  constexpr float kPi = 3.14159265358979f;
  for (int i = 0; i <= stacks; ++i) {
    Vector3 centre;
    float radius = 0.0f;
    Vector3 normalUp;
    ring(i, stacks, radius, centre, normalUp);
    for (int j = 0; j <= slices; ++j) {
      const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(slices);
      const Vector3 out{std::cos(a), 0.0f, std::sin(a)};
      mesh->vertices.push_back(centre + out * radius);
      mesh->normals.push_back((out * normalUp.x + Vector3{0, normalUp.y, 0}).normalized());
      mesh->uv.push_back({static_cast<float>(j) / static_cast<float>(slices), static_cast<float>(i) / static_cast<float>(stacks)});
    }
  }
  const int row = slices + 1;
  for (int i = 0; i < stacks; ++i) {
    for (int j = 0; j < slices; ++j) {
      const int a = i * row + j, b = a + 1, c = a + row, d = c + 1;
      // Seen from outside, with the angle running anticlockwise from above, (a, c, d) is clockwise.
      mesh->triangles.insert(mesh->triangles.end(), {a, c, d, a, d, b});
    }
  }
  return mesh;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::sphere(int slices, int stacks) {
  return revolve(slices, stacks, [](int i, int n, float& radius, Vector3& centre, Vector3& normal) {
    const float phi = -1.5707963f + 3.14159265f * static_cast<float>(i) / static_cast<float>(n);
    radius = 0.5f * std::cos(phi);
    centre = {0, 0.5f * std::sin(phi), 0};
    normal = {std::cos(phi), std::sin(phi), 0};
  });
}

std::shared_ptr<Mesh> Mesh::capsule(int slices, int stacks) {
  const int half = std::max(1, stacks / 2);
  return revolve(slices, half * 2 + 1, [half](int i, int, float& radius, Vector3& centre, Vector3& normal) {
    // Rings 0..half are the lower cap, half+1..2*half+1 the upper one; the band between them is the
    // cylinder.
    const bool upper = i > half;
    const int k = upper ? i - 1 : i;
    const float phi = -1.5707963f + 3.14159265f * static_cast<float>(k) / static_cast<float>(half * 2);
    radius = 0.5f * std::cos(phi);
    centre = {0, 0.5f * std::sin(phi) + (upper ? 0.5f : -0.5f), 0};
    normal = {std::cos(phi), std::sin(phi), 0};
  });
}

std::shared_ptr<Mesh> Mesh::plane(int cells) {
  auto mesh = std::make_shared<Mesh>();
  cells = std::max(1, cells);
  const float step = 10.0f / static_cast<float>(cells);
  for (int i = 0; i <= cells; ++i) {
    for (int j = 0; j <= cells; ++j) {
      mesh->vertices.push_back({-5.0f + step * static_cast<float>(j), 0.0f, -5.0f + step * static_cast<float>(i)});
      mesh->uv.push_back({static_cast<float>(j) / static_cast<float>(cells), static_cast<float>(i) / static_cast<float>(cells)});
      mesh->normals.push_back({0, 1, 0});
    }
  }
  const int row = cells + 1;
  for (int i = 0; i < cells; ++i) {
    for (int j = 0; j < cells; ++j) {
      const int a = i * row + j, b = a + 1, c = a + row, d = c + 1;
      // Seen from above (+y), x right and z up the page: a, c, d, b is clockwise.
      mesh->triangles.insert(mesh->triangles.end(), {a, c, d, a, d, b});
    }
  }
  return mesh;
}

}  // namespace tessalo::render
