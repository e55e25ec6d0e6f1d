// Particles in the 3D world: a burst of small lit-free pieces that fly out from the object, fall and
// shrink away, drawn by the 3D pass with the depth buffer like any mesh.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/random.hpp"
#include "platform/engine/component.hpp"

namespace tessalo::render {

struct Material;
struct Mesh;
class MeshRenderer;

// World units and seconds. Each play() starts a new burst (pieces still flying are taken back first).
// The pieces are children of the object made on first play, kept inactive while unused.
class Particles3D final : public engine::Component {
 public:
  Particles3D();
  ~Particles3D() override;

  int burstCount = 12;
  float startSpeed = 4.0f;
  float spread = 0.6f;   // 0: straight along the object's forward axis; 1: any direction
  float lifetime = 0.3f;
  float startSize = 0.12f;
  float gravity = 6.0f;  // units per second squared, downwards
  core::Color color{1.0f, 0.85f, 0.4f, 1.0f};
  std::uint32_t seed = 1;

  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  int liveCount() const;

 protected:
  void update() override;

 private:
  struct Piece {
    engine::GameObject* object = nullptr;
    core::Vector3 velocity{};
    float age = 0.0f;
  };
  void makePieces();
  std::vector<Piece> pieces_;
  std::shared_ptr<Material> material_;
  core::Random random_{1};
  bool seeded_ = false;
  bool playing_ = false;
};

// A point light stand-in: while enabled it shows as a soft glow of its colour and range around its
// object. It does not light the meshes near it (the 3D pass has one directional light).
class PointLight final : public engine::Component {
 public:
  PointLight();
  ~PointLight() override;
  core::Color color{1.0f, 0.9f, 0.6f, 1.0f};
  float range = 1.5f;
  float intensity = 1.0f;

 protected:
  void onEnable() override;
  void onDisable() override;

 private:
  engine::GameObject* glow_ = nullptr;
};

}  // namespace tessalo::render
