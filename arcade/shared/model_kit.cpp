// Models from primitives.
#include "arcade/shared/model_kit.hpp"

#include <utility>

#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace tessalo::arcade::model_kit {

// Assembles drawable objects from engine components: material sets up a look, part hangs a mesh
// with such a look on a child object, and perspectiveCamera adds a camera to an object the caller
// already has. Meshes and materials are held by shared pointer, so parts can share one look, and a
// later change to it shows on all of them.
std::shared_ptr<render::Material> material(core::Color color, render::Shading shading) {
  auto m = std::make_shared<render::Material>();
  m->color = color;
  m->shading = shading;
  return m;
}

engine::GameObject* part(engine::GameObject* parent, const std::shared_ptr<render::Mesh>& mesh, core::Vector3 at,
                         core::Vector3 size, std::shared_ptr<render::Material> look, core::Vector3 euler) {
  // The parent is given at creation, so the position, scale and angles below are relative to it.
  engine::GameObject* o = engine::GameObject::create("Part", parent);
  o->transform()->setLocalPosition(at);
  o->transform()->setLocalScale(size);
  o->transform()->setLocalEulerAngles(euler);
  auto* r = o->addComponent<render::MeshRenderer>();
  r->mesh = mesh;
  r->material = std::move(look);
  return o;
}

render::Camera* perspectiveCamera(engine::GameObject* o, float fieldOfView, float nearPlane, float farPlane) {
  auto* c = o->addComponent<render::Camera>();
  c->orthographic = false;
  c->fieldOfView = fieldOfView;
  c->nearClipPlane = nearPlane;
  c->farClipPlane = farPlane;
  return c;
}

}  // namespace tessalo::arcade::model_kit
