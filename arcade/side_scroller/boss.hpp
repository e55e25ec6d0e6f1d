// The boss and what flies in its fight: it faces the player, backs away within 10 units, throws a
// spinning bottle 2 s after it starts and every 5 s after, and falls to ten thrown boulders.
#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/physics2d/contact_handler2d.hpp"

namespace tessalo::physics2d {
class Rigidbody2D;
}

namespace tessalo::arcade::side_scroller {

class Boss final : public engine::Component, public physics2d::ContactHandler2D {
 public:
  float life = 10.0f;
  bool isFlipped = false;  // mirrored because the player is on its right
  engine::Handle<engine::GameObject> player;
  engine::Handle<physics2d::Rigidbody2D> rb2d;
  std::string JalluPullo;  // the bottle's template path
  engine::Handle<engine::GameObject> JalluSpawnPoint;

  // One bottle from the spawn point: aimed at a player at y 5 or higher, thrown flat otherwise.
  void ThrowJallu();

  void onCollisionEnter2D(const physics2d::Collision2D& collision) override;

 protected:
  void onEnable() override;
  void update() override;

 private:
  bool enabledOnce_ = false;
};

// The bottle: spins 5 degrees a frame and breaks on the floor.
class JalluPullo final : public engine::Component, public physics2d::ContactHandler2D {
 public:
  float rotation = 360.0f;

  void onCollisionEnter2D(const physics2d::Collision2D& collision) override;

 protected:
  void lateUpdate() override;
};

// The player's thrown boulder: gone on the floor or the boss (which counts the hit itself).
class PlayerBoulder final : public engine::Component, public physics2d::ContactHandler2D {
 public:
  void onCollisionEnter2D(const physics2d::Collision2D& collision) override;
};

}  // namespace tessalo::arcade::side_scroller
