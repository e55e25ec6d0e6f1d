// The coconut shy: throwing in the zone, targets that fall for 3 s, the stall's prize cell, and the
// clearing away of thrown coconuts.
#pragma once

#include <string>

#include "arcade/island/island_play.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/routine.hpp"
#include "platform/physics3d/contact_handler.hpp"

namespace tessalo::ui {
class Animation;
}

namespace tessalo::arcade::island {

inline constexpr const char* kShyHint =
    "\n\n\n\n\n There is a power cell attached to this game, \n maybe i'll win if I knock down all of the targets";

// On the player's view.
class CoconutThrower final : public engine::Component {
 public:
  static bool canThrow;
  std::string throwSound = "throw";
  Template coconutPrefab;
  float throwSpeed = 30.0f;

 protected:
  void update() override;
};

class ThrowTrigger final : public engine::Component, public physics3d::ContactHandler {
 public:
  engine::GameObject* textHints = nullptr;
  void onTriggerEnter(physics3d::Collider& other) override;
  void onTriggerExit(physics3d::Collider& other) override;
};

// On a target; its animations "down" and "up" are on its grandparent.
class TargetCollision final : public engine::Component, public physics3d::ContactHandler {
 public:
  bool beenHit = false;
  ui::Animation* targetRoot = nullptr;
  std::string hitSound = "targethit";
  std::string resetSound = "targetreset";
  float resetTime = 3.0f;
  void onCollisionEnter(const physics3d::Collision& collision) override;

 protected:
  void awake() override;

 private:
  engine::Routine targetHit();
};

// On the stall; its child "powerCell" shows the prize.
class CoconutWin final : public engine::Component {
 public:
  static int targets;
  static bool haveWon;
  std::string winSound = "shywin";
  Template cellPrefab;
  // Each visit of the island starts with a fresh shy: the scene calls this as it is built.
  static void resetForVisit();

 protected:
  void update() override;
};

class TidyObject final : public engine::Component {
 public:
  float removeTime = 3.0f;

 protected:
  void awake() override;
};

}  // namespace tessalo::arcade::island
