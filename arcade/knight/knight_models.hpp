// The knight and aircraft game's models, built from primitive meshes: the knight with his sword and
// camera, the flying rig with its guns, and the templates' objects (the skeleton, the missile, the
// effects). The scenes place them.
#pragma once

#include <memory>

#include "arcade/shared/model_kit.hpp"
#include "platform/core/math.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"

namespace tessalo::engine {
class GameObject;
}
namespace tessalo::ui {
class Button;
}

namespace tessalo::arcade::knight {

// The meshes and materials every model shares.
struct Looks final {
  std::shared_ptr<render::Mesh> box = render::Mesh::box();
  std::shared_ptr<render::Mesh> sphere = render::Mesh::sphere(10, 8);
  std::shared_ptr<render::Mesh> lowSphere = render::Mesh::sphere(7, 5);
  std::shared_ptr<render::Mesh> capsule = render::Mesh::capsule(10, 8);
  std::shared_ptr<render::Mesh> plane = render::Mesh::plane(4);
  std::shared_ptr<render::Material> armour = model_kit::material({0.62f, 0.66f, 0.74f, 1}, render::Shading::Vertex);
  std::shared_ptr<render::Material> cloth = model_kit::material({0.2f, 0.3f, 0.7f, 1});
  std::shared_ptr<render::Material> shield = model_kit::material({0.7f, 0.15f, 0.15f, 1});
  std::shared_ptr<render::Material> blade = model_kit::material({0.9f, 0.92f, 0.96f, 1}, render::Shading::Vertex);
  std::shared_ptr<render::Material> hilt = model_kit::material({0.55f, 0.4f, 0.15f, 1});
  std::shared_ptr<render::Material> bone = model_kit::material({0.9f, 0.88f, 0.8f, 1});
  std::shared_ptr<render::Material> rust = model_kit::material({0.5f, 0.35f, 0.25f, 1});
  std::shared_ptr<render::Material> socket = model_kit::material({0.1f, 0.05f, 0.05f, 1}, render::Shading::Unlit);
  std::shared_ptr<render::Material> barBack = model_kit::material({0.1f, 0.1f, 0.1f, 1}, render::Shading::Unlit);
  std::shared_ptr<render::Material> barFill = model_kit::material({0.85f, 0.15f, 0.12f, 1}, render::Shading::Unlit);
  std::shared_ptr<render::Material> hull = model_kit::material({0.3f, 0.42f, 0.3f, 1});
  std::shared_ptr<render::Material> glass = model_kit::material({0.5f, 0.75f, 0.9f, 1});
  std::shared_ptr<render::Material> metal = model_kit::material({0.4f, 0.4f, 0.45f, 1});
  std::shared_ptr<render::Material> warhead = model_kit::material({0.85f, 0.2f, 0.15f, 1});
  std::shared_ptr<render::Material> fireball = [] {
    auto m = model_kit::material({1.0f, 0.55f, 0.1f, 0.55f}, render::Shading::Unlit);
    m->blended = true;
    return m;
  }();
  std::shared_ptr<render::Material> marker = model_kit::material({0.9f, 0.75f, 0.2f, 1}, render::Shading::Unlit);
  std::shared_ptr<render::Material> rock = model_kit::material({0.66f, 0.5f, 0.36f, 1});
  std::shared_ptr<render::Material> cactus = model_kit::material({0.3f, 0.55f, 0.25f, 1});
  std::shared_ptr<render::Material> stone = model_kit::material({0.5f, 0.52f, 0.56f, 1});
  std::shared_ptr<render::Material> deadWood = model_kit::material({0.3f, 0.24f, 0.2f, 1});
};

Looks& looks();

// The knight, tagged "Knight", with his camera ("KnightCamera") as a child.
engine::GameObject* makeKnight();
// The rig ("WrapAircraftCamera") and its camera ("AircraftCamera", off), the guns on it; the touch
// gun's missile button is `missileButton`.
engine::GameObject* makeAircraft(ui::Button* missileButton);
engine::GameObject* makeSkeleton();
engine::GameObject* makeMissile();
// A burst of particles (blood, an impact).
engine::GameObject* makeBurst(const char* name, core::Color color, int count, float speed, float size, float life,
                              float spread);
engine::GameObject* makeExplosion();

}  // namespace tessalo::arcade::knight
