// The knight and the skeletons: walking by the stick, the sword swing and its damage, the red screen
// and health slider; the skeletons' chase, strike, hits and death, and the swords between them.
#pragma once

#include <string>

#include "platform/core/math.hpp"
#include "platform/core/quaternion.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/routine.hpp"
#include "platform/physics3d/contact_handler.hpp"

namespace tessalo::physics3d {
class Collider;
}
namespace tessalo::ui {
class Animator;
class Button;
class Image;
class Slider;
}  // namespace tessalo::ui

namespace tessalo::arcade::knight {

class VirtualJoystick;
class BarFill;

// The animator vocabulary the scenes' animators provide.
inline constexpr const char* kAttackState = "Attack";
inline constexpr const char* kDamageState = "Damage";

class KnightController final : public engine::Component {
 public:
  float health = 100.0f;
  bool isAllive = true;
  float originSpeed = 5.0f;
  float maxSpeed = 15.0f;
  float currentSpeed = 0.0f;
  ui::Slider* healthbar = nullptr;
  ui::Image* bloodyScreen = nullptr;
  engine::GameObject* knightCamera = nullptr;
  VirtualJoystick* joystick = nullptr;
  ui::Animator* animator = nullptr;
  ui::Button* attackButton = nullptr;  // scene reference

  // A skeleton's sword struck.
  void BeAttack(float damAttack);
  // A skeleton's sword left the knight.
  void ExitAttack() {}
  bool GetIsAllive() const { return isAllive; }
  // The run button's press and release.
  void OnBtnFastHold();
  void OnBtnFastRelease();
  // The attack button's click handler; the swing itself is the button's press binding (Swing).
  void ProcessAttack() {}
  // Waits `time` seconds, no more.
  engine::Routine SetFalseAnimation(std::string name, float time);

  // The swing: the animator plays "Attack" for its length (not again while a swing lasts, nor by a
  // fallen knight). The attack button, F and the left mouse in the knight's view start it.
  void Swing();

 protected:
  void start() override;
  void update() override;

 private:
  engine::Routine HideBloodyScreen();
};

class SkeletonController final : public engine::Component {
 public:
  float maxhealth = 50.0f;
  float currenthealth = 50.0f;
  bool isAllive = true;
  float speed = 1.0f;
  engine::GameObject* knight = nullptr;
  ui::Animator* animator = nullptr;
  physics3d::Collider* colSkeleton = nullptr;
  std::string bloodParticles = "Blood";  // the effect's template
  BarFill* healthBar = nullptr;
  engine::GameObject* skeletonCanvas = nullptr;

  void BeAttack(float damAttack);
  void BeGunAttack(float damAttack);
  void BeMissileAttack(float damAttack);
  // The knight's sword left: the hit reaction ends.
  void ExitAttack();
  bool GetIsAllive() const { return isAllive; }

 protected:
  void start() override;
  void update() override;

 private:
  // The common step of every hit; false on a dead skeleton.
  bool takeHit(float damage, const char* by);
  engine::Routine ClearDamage();
  KnightController* knightController_ = nullptr;
};

class SwordKnightAttack final : public engine::Component, public physics3d::ContactHandler {
 public:
  float damAttack = 20.0f;
  KnightController* knight = nullptr;

  void onTriggerEnter(physics3d::Collider& other) override;
  void onTriggerExit(physics3d::Collider& other) override;

 protected:
  void start() override;
};

class SwordSkeletonAttack final : public engine::Component, public physics3d::ContactHandler {
 public:
  float damAttack = 10.0f;
  SkeletonController* skeleton = nullptr;  // the one who swings it

  void onTriggerEnter(physics3d::Collider& other) override;
  void onTriggerExit(physics3d::Collider& other) override;
};

// Makes a template's copy at a point and turn that plays its particles and goes after `life` seconds.
engine::GameObject* spawnEffect(const std::string& name, core::Vector3 at, const core::Quaternion& turn, float life);

}  // namespace tessalo::arcade::knight
