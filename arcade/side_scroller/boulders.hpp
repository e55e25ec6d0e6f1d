// Rolling boulders and the spawner that drops them at a fixed point on a timer.
#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/physics2d/contact_handler2d.hpp"

namespace tessalo::physics2d {
class Rigidbody2D;
}

namespace tessalo::arcade::side_scroller {

// Pushed along x by `speed` every frame (so its push follows the frame rate); gone at a fall collider.
class Boulder final : public engine::Component, public physics2d::ContactHandler2D {
 public:
  float speed = -6.0f;
  engine::Handle<physics2d::Rigidbody2D> boulder;

  void onCollisionEnter2D(const physics2d::Collision2D& collision) override;

 protected:
  void awake() override;
  void update() override;
};

class BoulderSpawner final : public engine::Component {
 public:
  static constexpr float kSpawnX = 21.0f;
  static constexpr float kSpawnY = 17.5f;

  std::string Boulder;  // the boulder's template path
  float spawnTimer = 4.0f;
  float timer = 0.0f;
  float x = 0.0f;
  float y = 0.0f;

  // One boulder at the world point (21, 17.5, 0), wherever the spawner stands.
  void Spawn();

 protected:
  void onEnable() override;
  void update() override;

 private:
  bool enabledOnce_ = false;
};

}  // namespace tessalo::arcade::side_scroller
