// The flying rig: moved by the stick while its camera is in use; its hit-scan gun with the tap and
// hold rules, its missiles with their cooldown, the missiles' blast.
#pragma once

#include <string>

#include "platform/engine/component.hpp"
#include "platform/physics3d/contact_handler.hpp"

namespace tessalo::engine {
class Transform;
}
namespace tessalo::physics3d {
class Collider;
}
namespace tessalo::render {
class Camera;
}
namespace tessalo::ui {
class Button;
}

namespace tessalo::arcade::knight {

class VirtualJoystick;

class AircraftController final : public engine::Component {
 public:
  float speed = 10.0f;
  render::Camera* camera = nullptr;  // its first child's
  VirtualJoystick* joystick = nullptr;

 protected:
  void start() override;
  void update() override;
};

// What both guns share (they sit on the aircraft's camera; the scenes carry both): the shot along
// the camera's view, the 0.2 s line between a tap and a hold, the missile and its 0.5 s cooldown.
class Gun : public engine::Component {
 public:
  static constexpr double kTapLimit = 0.2;
  static constexpr double kMissileCooldown = 0.5;

  float damage = 10.0f;
  float range = 100.0f;
  float impactForce = 10.0f;
  float speedMissile = 800.0f;
  double timeTempGun = 0.0;
  double timeTempMissile = 0.0;
  bool click = false;
  std::string impactEffect = "Impact";
  std::string bloodParticles = "Blood";
  int shotsFired = 0;     // for tests and the log
  int missilesFired = 0;  // likewise

  // One shot along the camera's view.
  void ShootGun();

 protected:
  void press();
  void holdStep();
  void release();
  void missileRule(engine::Transform* launch, const std::string& missileTemplate);
  void fire();
};

// The touch buttons: the gun button's press and release bindings, the missile button's click.
class GunAircraft final : public Gun {
 public:
  engine::Transform* aircraft = nullptr;  // the launch point
  std::string missileModel = "Missile";
  ui::Button* missileButton = nullptr;

  void OnGunButtonHold();
  void OnGunButtonRelease();
  void OnMissileButtonClick();

 protected:
  void start() override;
  void update() override;
};

// The mouse and keyboard: "Fire1" (the left button, when the on-screen controls did not take the
// press) and Space.
class GunHelicopter final : public Gun {
 public:
  engine::Transform* helicopter = nullptr;  // the launch point
  std::string missile = "Missile";

 protected:
  void update() override;
};

class MissileController final : public engine::Component, public physics3d::ContactHandler {
 public:
  float radiusExplosion = 5.0f;
  float forceExplosion = 1500.0f;
  std::string explosionEffect = "Explosion";

  void onTriggerEnter(physics3d::Collider& other) override;

 protected:
  void update() override;

 private:
  bool exploded_ = false;
};

}  // namespace tessalo::arcade::knight
