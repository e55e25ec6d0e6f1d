// The survival shooter's behaviours: the player who walks, turns to the pointer and shoots; the
// enemies who chase, bite, die and sink; the spawners, the camera, the score and the game over.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/ray.hpp"
#include "platform/engine/component.hpp"
#include "platform/physics3d/collider.hpp"
#include "platform/physics3d/contact_handler.hpp"

namespace tessalo::audio {
// Members here are plain pointers to these classes, so forward declarations are enough; a source
// that uses one has to include its real header.
class AudioSource;
}
namespace tessalo::navigation {
class NavAgent;
}
namespace tessalo::physics3d {
class CapsuleCollider;
class Rigidbody;
}  // namespace tessalo::physics3d
namespace tessalo::render {
class LineRenderer;
class Particles3D;
class PointLight;
}  // namespace tessalo::render
namespace tessalo::animation {
class StateLook;
}
namespace tessalo::ui {
class Animator;
class Image;
class Slider;
class Text;
}  // namespace tessalo::ui

namespace tessalo::arcade::survival_shooter {

// The draw of spawn points: uniform in [0, count); the scenes seed it from the setting "shooter_seed".
std::function<int(int count)>& spawnDraw();

class PlayerMovement final : public engine::Component {
 public:
  float speed = 6.0f;
  core::Vector3 movement{};
  float camRayLength = 100.0f;
  ui::Animator* anim = nullptr;
  physics3d::Rigidbody* playerRigidbody = nullptr;
  std::uint32_t floorMask = 0;

 protected:
  void awake() override;
  void fixedUpdate() override;
  void onDisable() override;

 private:
  void Move(float h, float v);
  void Turning();
  void Animating(float h, float v);
};

// makePlayer puts this on the player's child GunBarrelEnd, last of all, so the particles, line,
// sound and light are already on that object when it is added.
class PlayerShooting final : public engine::Component {
 public:
  // Against the default enemy health of 100, five full hits of 20 add up to a kill.
  int damagePerShot = 20;
  float timeBetweenBullets = 0.15f;
  float range = 100.0f;
  float effectsDisplayTime = 0.2f;
  float timer = 0.0f;
  core::Ray shootRay;
  physics3d::RaycastHit shootHit;
  std::uint32_t shootableMask = 0;
  render::Particles3D* gunParticles = nullptr;
  render::LineRenderer* gunLine = nullptr;
  audio::AudioSource* gunAudio = nullptr;
  render::PointLight* gunLight = nullptr;
  int shotsFired = 0;  // for tests and the log

  void Shoot();
  void DisableEffects();

 protected:
  void awake() override;
  void update() override;
};

class PlayerHealth final : public engine::Component {
 public:
  int startingHealth = 100;
  int currentHealth = 100;
  // makeScreen fills in this and damageImage after the player is built, so both are still null
  // while the component is being added. The bar's range is fixed at 0 to 100, which matches the
  // default startingHealth; another starting value needs the bar's maximum changed too.
  ui::Slider* healthSlider = nullptr;
  ui::Image* damageImage = nullptr;
  std::string deathClip = "player_death";
  float flashSpeed = 5.0f;
  core::Color flashColour{1.0f, 0.0f, 0.0f, 0.1f};
  ui::Animator* anim = nullptr;
  audio::AudioSource* playerAudio = nullptr;
  PlayerMovement* playerMovement = nullptr;
  // This component sits on the child GunBarrelEnd, not on the player's own object.
  PlayerShooting* playerShooting = nullptr;
  bool isDead = false;
  bool damaged = false;

  void TakeDamage(int amount);
  // Loads the running scene again from its start: the end of the death sequence calls it.
  void RestartLevel();

 protected:
  void awake() override;
  void update() override;

 private:
  void Death();
};

class CameraFollow final : public engine::Component {
 public:
  // makeCamera assigns it once addComponent has returned, so code that runs during the adding
  // still sees null.
  engine::Transform* target = nullptr;
  float smoothing = 5.0f;
  core::Vector3 offset{};

 protected:
  void onEnable() override;
  void fixedUpdate() override;

 private:
  bool offsetTaken_ = false;
};

class EnemyHealth final : public engine::Component {
 public:
  int startingHealth = 100;
  int currentHealth = 100;
  float sinkSpeed = 2.5f;
  int scoreValue = 10;
  std::string deathClip = "enemy_death";
  ui::Animator* anim = nullptr;
  audio::AudioSource* enemyAudio = nullptr;
  physics3d::CapsuleCollider* capsuleCollider = nullptr;
  render::Particles3D* hitParticles = nullptr;
  // makeEnemy adds the StateLook after this component, so it cannot be found yet while this one is
  // being added.
  animation::StateLook* look = nullptr;
  bool isDead = false;
  bool isSinking = false;

  void TakeDamage(int amount, core::Vector3 hitPoint);
  // The death animation calls it near its end.
  void StartSinking();

 protected:
  void awake() override;
  void update() override;

 private:
  void Death();
};

// An enemy carries two colliders: a solid capsule and a wider trigger sphere. The sphere's radius
// decides how near the player must come to count as within reach.
class EnemyAttack final : public engine::Component, public physics3d::ContactHandler {
 public:
  float timeBetweenAttacks = 0.5f;
  // Ten bites of 10 equal the player's default health of 100; at half a second apart they span 4.5
  // seconds.
  int attackDamage = 10;
  float timer = 0.0f;
  engine::GameObject* player = nullptr;
  PlayerHealth* playerHealth = nullptr;
  EnemyHealth* enemyHealth = nullptr;
  ui::Animator* anim = nullptr;
  bool playerInRange = false;

  void onTriggerEnter(physics3d::Collider& other) override;
  void onTriggerExit(physics3d::Collider& other) override;

 protected:
  void awake() override;
  void update() override;

 private:
  void Attack();
};

class EnemyMovement final : public engine::Component {
 public:
  engine::Transform* player = nullptr;
  navigation::NavAgent* nav = nullptr;

 protected:
  void awake() override;
  void update() override;
};

class EnemyManager final : public engine::Component {
 public:
  PlayerHealth* playerHealth = nullptr;
  // It has to match a name given to the registry, which here means "Crawler" or "Brute".
  std::string enemy;  // the template's name
  float spawnTime = 3.0f;
  // Borrowed pointers: the transforms belong to the marker objects in the scene, and two spawners
  // may share one marker.
  std::vector<engine::Transform*> spawnPoints;

  void Spawn();

 protected:
  void onEnable() override;

 private:
  bool scheduled_ = false;
  bool warned_ = false;
};

class GameOverManager final : public engine::Component {
 public:
  PlayerHealth* playerHealth = nullptr;
  // The Animator is on the canvas root, the same object as this component, and is added before it.
  ui::Animator* anim = nullptr;

 protected:
  void awake() override;
  void update() override;
};

class ScoreManager final : public engine::Component {
 public:
  // Being static, it outlives the scene and its components, so a rebuilt yard keeps the old value
  // until code sets it again.
  static int score;
  ui::Text* text = nullptr;

 protected:
  void awake() override;
  void update() override;
};

}  // namespace tessalo::arcade::survival_shooter
