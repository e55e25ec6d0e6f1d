// Models put together in code from primitive meshes: a material of one colour, and a part (a mesh
// scaled and placed on a child object).
#pragma once

#include <memory>

#include "platform/core/math.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::render {
class Camera;
}

namespace tessalo::arcade::model_kit {

std::shared_ptr<render::Material> material(core::Color color, render::Shading shading = render::Shading::Flat);
// A child "Part" of `parent` drawing `mesh` at `at` (local), scaled to `size`, turned by `euler` degrees.
engine::GameObject* part(engine::GameObject* parent, const std::shared_ptr<render::Mesh>& mesh, core::Vector3 at,
                         core::Vector3 size, std::shared_ptr<render::Material> look, core::Vector3 euler = {});
// A perspective camera on `o`, seeing from `nearPlane` to `farPlane` with a vertical view of `fieldOfView`
// degrees; the background stays the camera's own until the caller sets it.
render::Camera* perspectiveCamera(engine::GameObject* o, float fieldOfView, float nearPlane, float farPlane);

}  // namespace tessalo::arcade::model_kit
