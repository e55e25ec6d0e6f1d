// The registries of mesh renderers and lights.
#include "platform/render/mesh_renderer.hpp"

#include <algorithm>

namespace tessalo::render {

namespace {

// Keeps one list of raw pointers for each of the two component kinds, entered on construction and
// taken out by onDestroy() or the destructor, whichever runs first. MeshRenderer::all() and
// DirectionalLight::main() walk these lists in construction order and test the components anew at
// each call.
std::vector<MeshRenderer*>& meshes() {
  static std::vector<MeshRenderer*> all;
  return all;
}

std::vector<DirectionalLight*>& lights() {
  static std::vector<DirectionalLight*> all;
  return all;
}

}  // namespace

MeshRenderer::MeshRenderer() { meshes().push_back(this); }
// Erasing by value changes nothing when onDestroy() has already taken the pointer out.
MeshRenderer::~MeshRenderer() { std::erase(meshes(), this); }
void MeshRenderer::onDestroy() { std::erase(meshes(), this); }

std::vector<MeshRenderer*> MeshRenderer::all() {
  std::vector<MeshRenderer*> out;
  for (MeshRenderer* m : meshes()) {
    if (m->isActiveAndEnabled() && m->mesh && m->material) out.push_back(m);
  }
  return out;
}

DirectionalLight::DirectionalLight() { lights().push_back(this); }
DirectionalLight::~DirectionalLight() { std::erase(lights(), this); }
void DirectionalLight::onDestroy() { std::erase(lights(), this); }

DirectionalLight* DirectionalLight::main() {
  for (DirectionalLight* l : lights()) {
    if (l->isActiveAndEnabled()) return l;
  }
  return nullptr;
}

}  // namespace tessalo::render
