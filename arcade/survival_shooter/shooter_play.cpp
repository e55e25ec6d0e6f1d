// The survival shooter's behaviours.
#include "arcade/survival_shooter/shooter_play.hpp"

#include <algorithm>
#include <memory>

#include "platform/audio/audio_source.hpp"
#include "platform/core/log.hpp"
#include "platform/core/quaternion.hpp"
#include "platform/core/random.hpp"
#include "platform/animation/state_look.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/navigation/nav_agent.hpp"
#include "platform/physics3d/colliders.hpp"
#include "platform/physics3d/layers.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/particles3d.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::survival_shooter {

using core::Vector3;

// Runs the shooter's rules as small components that meet through a few shared values.
// PlayerShooting casts a ray and calls EnemyHealth::TakeDamage, EnemyAttack calls
// PlayerHealth::TakeDamage, and both kinds of death follow from currentHealth reaching 0.
// EnemyManager and GameOverManager poll the player's health, while the static score is raised by
// dying enemies and shown by ScoreManager. The draw that picks a spawn point is returned by
// reference, so a caller can replace it, for instance with a fixed order.
std::function<int(int count)>& spawnDraw() {
  static std::function<int(int)> draw = [](int count) { return core::Random::shared().range(0, count); };
  return draw;
}

// ---- the player ----

void PlayerMovement::awake() {
  floorMask = physics3d::Layers::mask({"Floor"});
  anim = getComponent<ui::Animator>();
  playerRigidbody = getComponent<physics3d::Rigidbody>();
}

void PlayerMovement::fixedUpdate() {
  const input::Input& in = input::Input::instance();
  const float h = in.getAxisRaw("Horizontal");
  const float v = in.getAxisRaw("Vertical");
  Move(h, v);
  Turning();
  Animating(h, v);
}

void PlayerMovement::Move(float h, float v) {
  const float step = engine::Time::fixedDeltaTime();
  // Normalizing keeps diagonals from being faster: (1, 1) becomes about 0.71 on each axis. At
  // speed 6 and a 0.02 s step the displacement is 0.12 units.
  movement = Vector3{h, 0.0f, v}.normalized() * (speed * step);
  if (playerRigidbody == nullptr || step <= 0.0f) return;
  // The step's displacement as a velocity over the step: the body ends where it would by moving it
  // there, but walls and crates stop it instead of being walked into.
  const Vector3 now = playerRigidbody->velocity();
  // Falling speed is kept but upward speed is cut to 0, so a push from a slope or crate cannot
  // lift the player: -3 stays -3, 1.5 becomes 0.
  playerRigidbody->setVelocity({movement.x / step, std::min(now.y, 0.0f), movement.z / step});
}

void PlayerMovement::Turning() {
  const render::Camera* camera = render::Camera::main();
  physics3d::World* world = physics3d::World::current();
  if (camera == nullptr || world == nullptr || playerRigidbody == nullptr) return;
  const core::Ray ray = camera->screenPointToRay(input::Input::instance().mousePosition());
  physics3d::RaycastHit hit;
  // Only the floor layer is tested, so an enemy or a crate under the pointer does not shift the
  // aim. If the ray misses the floor, the player keeps the last heading.
  if (!world->raycast(ray, hit, camRayLength, floorMask, false)) return;
  Vector3 toMouse = hit.point - transform()->position();
  // Flattened so the player turns about the vertical only and does not tilt toward the floor.
  toMouse.y = 0.0f;
  // The limit is on the squared length, so it means 0.001 units: with the pointer right on the
  // player there is no direction to turn to.
  if (toMouse.sqrLength() < 1e-6f) return;
  playerRigidbody->moveRotation(core::Quaternion::lookRotation(toMouse.normalized()));
}

void PlayerMovement::Animating(float h, float v) {
  if (anim != nullptr) anim->setBool("IsWalking", h != 0.0f || v != 0.0f);
}

// PlayerHealth::Death gets here by disabling the component. With fixedUpdate no longer running,
// nothing else here would clear the last velocity or the walking flag.
void PlayerMovement::onDisable() {
  // A player who stops moving stops at once, not after a slide.
  if (playerRigidbody != nullptr) playerRigidbody->setVelocity({});
  if (anim != nullptr) anim->setBool("IsWalking", false);
}

void PlayerShooting::awake() {
  shootableMask = physics3d::Layers::mask({"Shootable"});
  gunParticles = getComponent<render::Particles3D>();
  gunLine = getComponent<render::LineRenderer>();
  gunAudio = getComponent<audio::AudioSource>();
  gunLight = getComponent<render::PointLight>();
}

void PlayerShooting::update() {
  timer += engine::Time::deltaTime();
  // The timer counts from the last shot, so a held button keeps firing: with 0.15 s between
  // bullets and 0.02 s frames, every eighth frame. The time scale check stops a click from firing
  // while the game is paused.
  if (input::Input::instance().getButton("Fire1") && timer >= timeBetweenBullets && engine::Time::timeScale() != 0.0f) {
    Shoot();
  }
  // The flash lasts a fraction of the firing interval: 0.15 s times 0.2 gives 0.03 s.
  if (timer >= timeBetweenBullets * effectsDisplayTime) DisableEffects();
}

void PlayerShooting::DisableEffects() {
  if (gunLine != nullptr) gunLine->setEnabled(false);
  if (gunLight != nullptr) gunLight->setEnabled(false);
}

void PlayerShooting::Shoot() {
  timer = 0.0f;
  ++shotsFired;
  if (gunAudio != nullptr) gunAudio->play();
  if (gunLight != nullptr) gunLight->setEnabled(true);
  if (gunParticles != nullptr) {
    // Stopped first so that the burst starts over even if the previous one is still playing.
    gunParticles->stop();
    gunParticles->play();
  }
  const Vector3 origin = transform()->position();
  if (gunLine != nullptr) {
    gunLine->setEnabled(true);
    gunLine->setPositionCount(2);
    gunLine->setPosition(0, origin);
  }
  shootRay = core::Ray(origin, transform()->forward());
  physics3d::World* world = physics3d::World::current();
  // Triggers are not hit: a dead enemy's body and every reach stop no shot.
  if (world != nullptr && world->raycast(shootRay, shootHit, range, shootableMask, false)) {
    // Something shootable without EnemyHealth still ends the shot and the line; it just takes no
    // damage.
    if (auto* enemy = shootHit.collider->gameObject()->getComponent<EnemyHealth>()) {
      enemy->TakeDamage(damagePerShot, shootHit.point);
    }
    if (gunLine != nullptr) gunLine->setPosition(1, shootHit.point);
  } else {
    // Drops the previous shot's hit, so a miss does not leave an old collider behind in shootHit.
    shootHit = {};
    if (gunLine != nullptr) gunLine->setPosition(1, shootRay.getPoint(range));
  }
}

void PlayerHealth::awake() {
  currentHealth = startingHealth;
  anim = getComponent<ui::Animator>();
  playerAudio = getComponent<audio::AudioSource>();
  playerMovement = getComponent<PlayerMovement>();
  playerShooting = gameObject()->getComponentInChildren<PlayerShooting>();
}

void PlayerHealth::update() {
  if (damageImage != nullptr) {
    if (damaged) {
      damageImage->setColor(flashColour);
    } else {
      const core::Color c = damageImage->color();
      // With flashSpeed 5 and a 0.02 s frame t is 0.1, so the tint keeps 90% of itself each frame.
      // The clamp keeps a long frame from pushing the colour below 0.
      const float t = std::clamp(flashSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
      damageImage->setColor({c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a * (1 - t)});
    }
  }
  // Cleared only after the colour was chosen, so each hit shows the full flash for one frame
  // before the fade.
  damaged = false;
}

void PlayerHealth::TakeDamage(int amount) {
  damaged = true;
  currentHealth -= amount;
  if (healthSlider != nullptr) healthSlider->setValue(static_cast<float>(currentHealth));
  if (playerAudio != nullptr) playerAudio->play();
  // Health may drop below 0; isDead is what limits Death to a single run.
  if (currentHealth <= 0 && !isDead) Death();
}

void PlayerHealth::Death() {
  isDead = true;
  if (anim != nullptr) anim->setTrigger("Die");
  if (playerAudio != nullptr) {
    // The hurt sound was started just before on this same source; the death clip takes its place.
    playerAudio->setClip(deathClip);
    playerAudio->play();
  }
  if (playerMovement != nullptr) playerMovement->setEnabled(false);
  core::Log::info("survival-shooter", "the player died after " +
                                            std::to_string(static_cast<int>(engine::Time::time())) +
                                            " s with the score " + std::to_string(ScoreManager::score));
}

void PlayerHealth::RestartLevel() {
  core::Log::info("survival-shooter", "restart");
  // The score is static and outlives the scene; ScoreManager::awake sets it back to 0 on the
  // reload.
  engine::SceneManager::loadScene(engine::SceneManager::activeScene().name);
}

// The offset is measured once, from the placed scene. Measuring again on a later enable would fix
// whatever lag the camera had at that moment.
void CameraFollow::onEnable() {
  if (offsetTaken_ || target == nullptr) return;
  offset = transform()->position() - target->position();
  offsetTaken_ = true;
}

void CameraFollow::fixedUpdate() {
  if (target == nullptr) return;
  // At smoothing 5 and a 0.02 s step the camera closes a tenth of the remaining gap; the clamp to
  // 1 keeps it from overshooting.
  const float t = std::clamp(smoothing * engine::Time::fixedDeltaTime(), 0.0f, 1.0f);
  transform()->setPosition(Vector3::lerp(transform()->position(), target->position() + offset, t));
}

// ---- the enemies ----

void EnemyHealth::awake() {
  currentHealth = startingHealth;
  anim = getComponent<ui::Animator>();
  enemyAudio = getComponent<audio::AudioSource>();
  capsuleCollider = getComponent<physics3d::CapsuleCollider>();
  hitParticles = gameObject()->getComponentInChildren<render::Particles3D>();
  look = getComponent<animation::StateLook>();
}

void EnemyHealth::update() {
  if (isSinking) transform()->translate(Vector3{0.0f, -1.0f, 0.0f} * (sinkSpeed * engine::Time::deltaTime()));
}

void EnemyHealth::TakeDamage(int amount, Vector3 hitPoint) {
  // Hits after death are ignored, so the score value is added once per enemy.
  if (isDead) return;
  if (enemyAudio != nullptr) enemyAudio->play();
  currentHealth -= amount;
  if (hitParticles != nullptr) {
    hitParticles->transform()->setPosition(hitPoint);
    hitParticles->play();
  }
  if (look != nullptr) look->flash({1.0f, 1.0f, 1.0f, 1.0f}, 0.12f);
  if (currentHealth <= 0) Death();
}

void EnemyHealth::Death() {
  isDead = true;
  // As a trigger the body no longer blocks movement, and PlayerShooting's ray passes through it.
  if (capsuleCollider != nullptr) capsuleCollider->setTrigger(true);
  if (anim != nullptr) anim->setTrigger("Dead");
  if (enemyAudio != nullptr) {
    enemyAudio->setClip(deathClip);
    enemyAudio->play();
  }
  ScoreManager::score += scoreValue;
  core::Log::info("survival-shooter", gameObject()->name() + " died; the score is " + std::to_string(ScoreManager::score));
}

void EnemyHealth::StartSinking() {
  // The agent and the physics body both steer the transform, so both are put out of action before
  // update starts moving it down.
  if (auto* nav = getComponent<navigation::NavAgent>()) nav->setEnabled(false);
  if (auto* body = getComponent<physics3d::Rigidbody>()) body->setKinematic(true);
  isSinking = true;
  // The delay bounds the sinking: at a sinkSpeed of 2.5 the body goes down about 5 units before it
  // is removed.
  engine::GameObject::destroy(gameObject(), 2.0f);
}

// Without a tagged player the component stays harmlessly idle: no collider's object equals null,
// so playerInRange is not set.
void EnemyAttack::awake() {
  player = engine::GameObject::findWithTag("Player");
  playerHealth = player != nullptr ? player->getComponent<PlayerHealth>() : nullptr;
  enemyHealth = getComponent<EnemyHealth>();
  anim = getComponent<ui::Animator>();
}

void EnemyAttack::onTriggerEnter(physics3d::Collider& other) {
  if (other.gameObject() == player) playerInRange = true;
}

void EnemyAttack::onTriggerExit(physics3d::Collider& other) {
  if (other.gameObject() == player) playerInRange = false;
}

void EnemyAttack::update() {
  // The timer also runs while the player is out of reach, so the first bite after a long gap lands
  // at once.
  timer += engine::Time::deltaTime();
  // A dead enemy lying in reach bites no more.
  const bool alive = enemyHealth == nullptr || enemyHealth->currentHealth > 0;
  if (timer >= timeBetweenAttacks && playerInRange && alive) Attack();
}

void EnemyAttack::Attack() {
  timer = 0.0f;
  if (playerHealth != nullptr && playerHealth->currentHealth > 0) playerHealth->TakeDamage(attackDamage);
}

void EnemyMovement::awake() {
  engine::GameObject* p = engine::GameObject::findWithTag("Player");
  player = p != nullptr ? p->transform() : nullptr;
  nav = getComponent<navigation::NavAgent>();
}

void EnemyMovement::update() {
  // A sinking enemy's agent is off: asking it for a way would only complain each frame.
  if (player == nullptr || nav == nullptr || !nav->isActiveAndEnabled()) return;
  // Set again each frame because the player keeps moving.
  nav->setDestination(player->position());
}

void EnemyManager::onEnable() {
  // A second enable must not schedule a second repeating spawn. The first enemy comes after
  // spawnTime, not at the start.
  if (scheduled_) return;
  scheduled_ = true;
  invokeRepeating("Spawn", spawnTime, spawnTime, &EnemyManager::Spawn);
}

void EnemyManager::Spawn() {
  // The repeating call goes on after the player's death; this check is what ends the spawning.
  if (playerHealth == nullptr || playerHealth->currentHealth <= 0) return;
  if (spawnPoints.empty()) {
    if (!warned_) core::Log::warning("survival-shooter", name() + " has no spawn points: it spawns nothing");
    warned_ = true;
    return;
  }
  const int count = static_cast<int>(spawnPoints.size());
  // The draw can be replaced, so its result is held to valid indices: with 3 points, 3 becomes 2
  // and -1 becomes 0.
  const int index = std::clamp(spawnDraw()(count), 0, count - 1);
  engine::Transform* at = spawnPoints[static_cast<std::size_t>(index)];
  engine::GameObject* o = engine::Templates::instantiate(enemy);
  if (o == nullptr) return;
  o->transform()->setPosition(at->position());
  o->transform()->setRotation(at->rotation());
}

// ---- the screen ----

void GameOverManager::awake() {
  anim = getComponent<ui::Animator>();
}

void GameOverManager::update() {
  if (anim != nullptr && playerHealth != nullptr && playerHealth->currentHealth <= 0) anim->setBool("GameOver", true);
}

// Static so that EnemyHealth::Death can add to it without a reference to a ScoreManager.
int ScoreManager::score = 0;

void ScoreManager::awake() {
  score = 0;
  text = getComponent<ui::Text>();
}

void ScoreManager::update() {
  // Written every frame from the shared value, so whoever changes the score need not tell the
  // text.
  if (text != nullptr) text->setText("Score: " + std::to_string(score));
}

}  // namespace tessalo::arcade::survival_shooter
