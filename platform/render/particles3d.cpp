// Pieces as small unlit boxes under the emitter, moved by hand each frame; the glow as a translucent
// unlit sphere.
#include "platform/render/particles3d.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace tessalo::render {

// Runs particle bursts from a pool of child objects and shows point lights as a glow sphere.
// play() builds the pool on first use, then gives every piece a fresh velocity, age, place and
// size; update() moves and shrinks the active ones and clears playing_ once none is left.
// PointLight likewise makes its child once, then only switches it on and off.
Particles3D::Particles3D() = default;
Particles3D::~Particles3D() = default;

void Particles3D::makePieces() {
  // The pool is sized once, so a burstCount changed after the first play() has no effect.
  if (!pieces_.empty()) return;
  material_ = std::make_shared<Material>();
  material_->shading = Shading::Unlit;
  static const std::shared_ptr<Mesh> cube = Mesh::box();
  for (int i = 0; i < burstCount; ++i) {
    engine::GameObject* o = engine::GameObject::create("Particle", gameObject());
    auto* r = o->addComponent<MeshRenderer>();
    r->mesh = cube;
    r->material = material_;
    o->setActive(false);
    pieces_.push_back({o, {}, 0.0f});
  }
}

int Particles3D::liveCount() const {
  return static_cast<int>(std::count_if(pieces_.begin(), pieces_.end(), [](const Piece& p) {
    return p.object->activeSelf();
  }));
}

void Particles3D::play() {
  // Seeding happens once per emitter: later bursts continue the sequence and differ from the
  // first, while the whole series repeats for the same seed.
  if (!seeded_) {
    random_ = core::Random(seed);
    seeded_ = true;
  }
  makePieces();
  material_->color = color;
  const core::Vector3 forward = transform()->forward();
  for (Piece& p : pieces_) {
    const core::Vector3 scatter{random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f), random_.range(-1.0f, 1.0f)};
    const core::Vector3 dir = (forward * (1.0f - spread) + scatter * spread).normalized();
    p.velocity = dir * (startSpeed * random_.range(0.6f, 1.0f));
    p.age = 0.0f;
    p.object->transform()->setLocalPosition({});
    p.object->transform()->setLocalScale({startSize, startSize, startSize});
    p.object->setActive(true);
  }
  playing_ = true;
}

void Particles3D::stop() {
  for (Piece& p : pieces_) p.object->setActive(false);
  playing_ = false;
}

void Particles3D::update() {
  if (!playing_) return;
  const float dt = engine::Time::deltaTime();
  bool any = false;
  for (Piece& p : pieces_) {
    if (!p.object->activeSelf()) continue;
    p.age += dt;
    // Testing before the size is computed keeps the scale above zero, and a lifetime of 0 retires
    // the piece before the division.
    if (p.age >= lifetime) {
      p.object->setActive(false);
      continue;
    }
    any = true;
    p.velocity.y -= gravity * dt;
    engine::Transform* t = p.object->transform();
    t->setPosition(t->position() + p.velocity * dt);
    // With the default size 0.12 and lifetime 0.3, a piece aged 0.15 is drawn at 0.06.
    const float s = startSize * (1.0f - p.age / lifetime);
    t->setLocalScale({s, s, s});
  }
  playing_ = any;
}

PointLight::PointLight() = default;
PointLight::~PointLight() = default;

void PointLight::onEnable() {
  if (glow_ == nullptr) {
    glow_ = engine::GameObject::create("Glow", gameObject());
    auto* r = glow_->addComponent<MeshRenderer>();
    static const std::shared_ptr<Mesh> ball = Mesh::sphere(10, 6);
    r->mesh = ball;
    // The mesh is shared by all lights, but each needs its own material because colour and alpha
    // are set per light.
    r->material = std::make_shared<Material>();
    r->material->shading = Shading::Unlit;
  }
  auto* r = glow_->getComponent<MeshRenderer>();
  // Colour, intensity and range are read only here, so changes show at the next enabling.
  // Intensity 1 gives alpha 0.35.
  r->material->color = {color.r, color.g, color.b, std::clamp(0.35f * intensity, 0.0f, 0.9f)};
  const float d = range * 0.5f;
  glow_->transform()->setLocalScale({d, d, d});
  glow_->setActive(true);
}

void PointLight::onDisable() {
  if (glow_ != nullptr) glow_->setActive(false);
}

}  // namespace tessalo::render
