// A mesh in the 3D world and the one directional light that lights it.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace tessalo::render {

// Drawn in the frame's 3D pass through the main camera, with a depth buffer: what is nearer hides
// what is behind, intersecting meshes cut each other. Opaque materials first, then those with a
// colour alpha below 1 (or marked blended) from far to near, over them.
class MeshRenderer final : public engine::Component {
 public:
  MeshRenderer();
  ~MeshRenderer() override;

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material = std::make_shared<Material>();

  static std::vector<MeshRenderer*> all();

 protected:
  void onDestroy() override;
};

// The scene's light: it shines along its object's forward axis (+z turned by the rotation). The
// first enabled one lights the 3D pass; with none, meshes show their colours unlit.
class DirectionalLight final : public engine::Component {
 public:
  DirectionalLight();
  ~DirectionalLight() override;

  core::Color color = core::Color::white();
  float intensity = 1.0f;
  // What a face turned away from the light still gets.
  core::Color ambient{0.35f, 0.35f, 0.4f, 1.0f};

  static DirectionalLight* main();

 protected:
  void onDestroy() override;
};

}  // namespace tessalo::render
