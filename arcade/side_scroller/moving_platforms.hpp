// Platforms and walls that shuttle back and forth `distance` units either side of where they started.
#pragma once

#include "platform/engine/component.hpp"
#include "platform/physics2d/contact_handler2d.hpp"

namespace tessalo::arcade::side_scroller {

// Moves along its own x each frame, toward -x first. What it touches, other than the player, rides along
// with it at each physics step; the player is not carried.
class MovingHorizontal final : public engine::Component, public physics2d::ContactHandler2D {
 public:
  float dirSpeed = 9.0f;
  float distance = 8.0f;
  float speed = 0.0f;
  float origX = 0.0f;
  engine::Handle<engine::GameObject> player;

  void onCollisionStay2D(const physics2d::Collision2D& collision) override;

 protected:
  void onEnable() override;
  void update() override;

 private:
  bool enabledOnce_ = false;
};

// Moves along its own y each physics step, downward first.
class MovingVertical final : public engine::Component {
 public:
  float dirSpeed = 9.0f;
  float distance = 8.0f;
  float speed = 0.0f;
  float origY = 0.0f;

 protected:
  void onEnable() override;
  void fixedUpdate() override;

 private:
  bool enabledOnce_ = false;
};

// Judged by its world x but moved along its own y: turned a quarter turn (+90 degrees about z) it
// shuttles along world x, toward +x first; unturned it slides along y and never turns.
class WallMovingHorizontal final : public engine::Component {
 public:
  float dirSpeed = 9.0f;
  float distance = 8.0f;
  float speed = 0.0f;
  float origX = 0.0f;

 protected:
  void onEnable() override;
  void update() override;

 private:
  bool enabledOnce_ = false;
};

}  // namespace tessalo::arcade::side_scroller
