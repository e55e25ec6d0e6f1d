// Highlights, scrolling, the pixel scale and the grass strip.
#include "arcade/loose_scripts/looks.hpp"

#include <cmath>

#include "platform/core/random.hpp"
#include "platform/engine/application.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace tessalo::arcade::loose_scripts {

using core::Color;
using core::Vector2;
using core::Vector3;

namespace {
// A handle whose object is gone or was never set gives null, and the call then does nothing.
void show(const engine::Handle<engine::GameObject>& o, bool active) {
  if (engine::GameObject* g = o.get()) g->setActive(active);
}
}  // namespace

void NPC::start() { show(onMouseOverLight, false); }
void NPC::onPointerEnter() { show(onMouseOverLight, true); }
void NPC::onPointerExit() { show(onMouseOverLight, false); }

void Monster::start() {
  if (auto* r = getComponent<render::MeshRenderer>()) originalColor = r->material->color;
}

void Monster::onPointerEnter() {
  // The colour is written into the material itself, so every renderer that shares the material
  // turns red with this one.
  if (auto* r = getComponent<render::MeshRenderer>()) r->material->color = Color(1, 0, 0, 1);
}

void Monster::onPointerExit() {
  if (auto* r = getComponent<render::MeshRenderer>()) r->material->color = originalColor;
}

void TextureScroll1::update() {
  auto* r = getComponent<render::MeshRenderer>();
  if (!r || !r->material) return;
  const double t = engine::Time::time() * scrollSpeed;
  // Only the fraction is kept, so the offset stays below 1 however long the game runs: at time 2
  // and speed 1.73, t is 3.46 and the offset 0.46.
  r->material->textureOffset = {0.0f, static_cast<float>(t - std::floor(t))};
}

float PixelPerfectCamera::pixelToUnits = 1.0f;
float PixelPerfectCamera::scale = 1.0f;

void PixelPerfectCamera::awake() {
  const auto* camera = getComponent<render::Camera>();
  if (!camera || !camera->orthographic) return;
  // A screen 1080 high with a native height of 540 gives a scale of 2.
  scale = static_cast<float>(engine::Screen::height()) / nativeResolution.y;
  pixelToUnits *= scale;
}

std::shared_ptr<render::Mesh> grassStrip(float w, float h, int s) {
  auto mesh = std::make_shared<render::Mesh>();
  // The bottom edge comes first, then each segment adds its left and right top corners, so even
  // indices lie on the left and odd ones on the right.
  mesh->vertices = {{-w / 2, 0, 0}, {w / 2, 0, 0}};
  mesh->uv = {{0, 0}, {1, 0}};
  for (int i = 1; i <= s; ++i) {
    const float y = h / static_cast<float>(s) * static_cast<float>(i);
    mesh->vertices.push_back({-w / 2, y, 0});
    mesh->vertices.push_back({w / 2, y, 0});
    const float v = static_cast<float>(i) / static_cast<float>(s);
    mesh->uv.push_back({0, v});
    mesh->uv.push_back({1, v});
  }
  for (int k = 0; k < s; ++k) {
    // a is the top right corner of segment k. For k = 0 it is 3, which gives the triangles 0, 2, 1
    // and 2, 3, 1. With s = 0 there are two vertices and no triangles.
    const int a = 3 + 2 * k;
    mesh->triangles.insert(mesh->triangles.end(), {a - 3, a - 1, a - 2, a - 1, a, a - 2});
  }
  return mesh;
}

void SwingGrass::awake() {
  if (!grassRrenderer) grassRrenderer = getComponent<render::MeshRenderer>();
  if (!meshFilter) meshFilter = grassRrenderer;
  if (render::MeshRenderer* r = grassRrenderer.get()) {
    // Copied before anything is set, so "_Range" and "_TimeOffset" stay with this strip. The
    // renderer must already hold a material when awake runs.
    material = std::make_shared<render::Material>(*r->material);
    material->setFloat("_Range", range);
    r->material = material;
  }
  // The size and segment count are read here once; changing them later does not rebuild the mesh.
  if (render::MeshRenderer* m = meshFilter.get()) m->mesh = grassStrip(size.x, size.y, segment);
}

void SwingGrass::start() {
  // The random part keeps strips with the same timeOffset from sharing one value.
  if (material) material->setFloat("_TimeOffset", timeOffset + core::Random::shared().value());
}

}  // namespace tessalo::arcade::loose_scripts
