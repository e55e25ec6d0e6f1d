// The knight, the skeletons and their swords.
#include "arcade/knight/knight_play.hpp"

#include <cmath>

#include "arcade/knight/joystick.hpp"
#include "arcade/knight/mouse_look.hpp"
#include "arcade/knight/sound_table.hpp"
#include "arcade/knight/views.hpp"
#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/collider.hpp"
#include "platform/render/particles3d.hpp"
#include "platform/ui/animator.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"

namespace tessalo::arcade::knight {

using core::Quaternion;
using core::Vector3;
using engine::GameObject;

// Runs the sword fight: input moves the knight, skeletons chase and strike him, and blade contacts
// become damage. Swing and the skeletons' update only change animator state; a hit lands when a
// blade's trigger enters a body while its owner is in the attack state. Every hit on a skeleton
// goes through takeHit, which raises isDamage, and either the blade leaving or a short timer
// lowers it again. spawnEffect gives back null when the template cannot be made, and otherwise an
// object already set to be destroyed, so callers should not keep the pointer.
GameObject* spawnEffect(const std::string& name, Vector3 at, const Quaternion& turn, float life) {
  GameObject* o = engine::Templates::instantiate(name);
  if (o == nullptr) return nullptr;
  o->transform()->setPosition(at);
  o->transform()->setRotation(turn);
  for (render::Particles3D* p : o->getComponentsInChildren<render::Particles3D>()) p->play();
  GameObject::destroy(o, life);
  return o;
}

// ---- the knight ----

void KnightController::start() {
  // The field starts at 0, so without this line the knight could not walk until the run button had
  // been pressed and released.
  currentSpeed = originSpeed;
  // The screen's parts are found by tag and may be absent; each use checks its pointer, so a scene
  // without a slider or red screen still runs. Without the camera, though, update does nothing.
  if (GameObject* o = GameObject::findWithTag("HealthBar")) healthbar = o->getComponent<ui::Slider>();
  if (GameObject* o = GameObject::findWithTag("BloodyScreen")) bloodyScreen = o->getComponent<ui::Image>();
  knightCamera = GameObject::findWithTag("KnightCamera");
  if (GameObject* o = GameObject::findWithTag("Joystick")) joystick = o->getComponent<VirtualJoystick>();
  animator = getComponent<ui::Animator>();
  if (attackButton != nullptr) attackButton->onClick.subscribe([this] { ProcessAttack(); });
}

void KnightController::update() {
  if (health <= 0.0f) return;
  // While another view is in use the knight does not move, so the same axes can steer the
  // aircraft.
  if (knightCamera == nullptr || !cameraInUse(*knightCamera->transform())) return;
  const input::Input& in = input::Input::instance();
  const float h = joystick != nullptr ? joystick->Horizontal() : in.getAxis("Horizontal");
  const float v = joystick != nullptr ? joystick->Vertical() : in.getAxis("Vertical");
  // Scaling by the frame time keeps the pace independent of frame rate: at speed 5 and 0.02 s a
  // full push moves 0.1, and at the running speed of 15 it moves 0.3.
  const float step = currentSpeed * engine::Time::deltaTime();
  transform()->translate({h * step, 0.0f, v * step});
  // The walk shows while the knight moves.
  if (animator != nullptr) {
    const bool walking = h != 0.0f || v != 0.0f;
    animator->setBool("isWalking", walking);
    animator->setBool("isIdle", !walking);
  }
}

void KnightController::BeAttack(float damAttack) {
  health -= damAttack;
  // The slider takes a fraction of the initial 100, so one blow of 10 sets it to 0.9. Raising the
  // starting health means changing this divisor as well.
  if (healthbar != nullptr) healthbar->setValue(health / 100.0f);
  if (bloodyScreen != nullptr) {
    bloodyScreen->setEnabled(true);
    startRoutine(HideBloodyScreen());
  }
  // The flag makes the fall happen once, even if further blows take health below zero.
  if (health <= 0.0f && isAllive) {
    isAllive = false;
    core::Log::info("knight", "the knight fell");
  }
}

engine::Routine KnightController::HideBloodyScreen() {
  co_await engine::waitSeconds(2.0f);
  if (bloodyScreen != nullptr) bloodyScreen->setEnabled(false);
}

void KnightController::OnBtnFastHold() { currentSpeed = maxSpeed; }

void KnightController::OnBtnFastRelease() { currentSpeed = originSpeed; }

engine::Routine KnightController::SetFalseAnimation(std::string name, float time) {
  (void)name;
  co_await engine::waitSeconds(time);
}

void KnightController::Swing() {
  // Pressing again during a swing is ignored; restarting the state would hold the arm at the start
  // of its movement.
  if (!isAllive || animator == nullptr || animator->isInState(kAttackState)) return;
  animator->play(kAttackState);
}

// ---- the skeletons ----

void SkeletonController::start() {
  knight = GameObject::findWithTag("Knight");
  knightController_ = knight != nullptr ? knight->getComponent<KnightController>() : nullptr;
  animator = getComponent<ui::Animator>();
  colSkeleton = getComponent<physics3d::Collider>();
}

void SkeletonController::update() {
  if (currenthealth <= 0.0f || knight == nullptr || animator == nullptr) return;
  const Vector3 here = transform()->position();
  const Vector3 there = knight->transform()->position();
  const bool knightAlive = knightController_ != nullptr && knightController_->isAllive;
  // The range of 10 is measured in space, height included, while the striking distance of 2 below
  // uses the flattened vector. A knight at (3, 0, 4) from the skeleton is 5 away: near enough to
  // chase, too far to strike.
  if (Vector3::distance(here, there) < 10.0f && knightAlive) {
    Vector3 toward = there - here;
    toward.y = 0.0f;
    // A knight straight above or below gives no direction on the ground: keep the facing.
    if (toward.sqrLength() > 1e-8f) {
      // Each update closes a tenth of the remaining angle, so a skeleton 90 degrees off turns 9,
      // then 8.1, and eases into facing him.
      transform()->setRotation(
          Quaternion::slerp(transform()->rotation(), Quaternion::lookRotation(toward.normalized()), 0.1f));
    }
    // Cleared first for both branches, because Walk and Attack return to Idle whenever isIdle is
    // set.
    animator->setBool("isIdle", false);
    if (toward.length() <= 2.0f) {
      animator->setBool("isAttacking", true);
      animator->setBool("isWalking", false);
      sounds::playDelayed("SlashEnemy", 1.2f);
      return;
    }
    // The hit reaction halts the advance, yet isWalking is still written below, so the animator
    // can go on to Walk once the reaction ends.
    if (!animator->isInState(kDamageState)) transform()->translate({0.0f, 0.0f, speed / 30.0f});
    animator->setBool("isWalking", true);
    animator->setBool("isAttacking", false);
    return;
  }
  animator->setBool("isIdle", true);
  animator->setBool("isWalking", false);
  animator->setBool("isAttacking", false);
}

// With 50 health and a sword worth 20, the values run 30, 10, -10, so the third blow kills. The
// result tells callers whether the hit counted, so a body waiting to be removed gives no more
// blood and starts no timers.
bool SkeletonController::takeHit(float damage, const char* by) {
  if (!isAllive) return false;
  currenthealth -= damage;
  if (healthBar != nullptr) healthBar->setFillAmount(currenthealth / maxhealth);
  if (animator != nullptr) animator->setBool("isDamage", true);
  if (currenthealth <= 0.0f) {
    if (animator != nullptr) animator->setBool("isDead", true);
    if (skeletonCanvas != nullptr) skeletonCanvas->setActive(false);
    // Cleared at once although the object stays 4 s longer: in that time it takes no hits, and its
    // own sword, which checks this flag, does no harm.
    isAllive = false;
    GameObject::destroy(gameObject(), 4.0f);
    core::Log::info("knight", std::string("a skeleton fell to ") + by);
  }
  return true;
}

void SkeletonController::BeAttack(float damAttack) {
  // No timer is started here, because the sword's trigger exit calls ExitAttack to end the
  // reaction.
  if (!takeHit(damAttack, "the sword")) return;
  const Vector3 at = colSkeleton != nullptr ? colSkeleton->bounds().center() : transform()->position();
  spawnEffect(bloodParticles, at, transform()->rotation(), 1.0f);
}

// A shot has no matching exit event, so the reaction has to be ended by the timer; otherwise
// isDamage would stay set and hold the skeleton in Damage.
void SkeletonController::BeGunAttack(float damAttack) {
  if (takeHit(damAttack, "the gun")) startRoutine(ClearDamage());
}

void SkeletonController::BeMissileAttack(float damAttack) {
  if (takeHit(damAttack, "a missile")) startRoutine(ClearDamage());
}

void SkeletonController::ExitAttack() {
  if (animator != nullptr) animator->setBool("isDamage", false);
}

engine::Routine SkeletonController::ClearDamage() {
  co_await engine::waitSeconds(0.25f);
  if (animator != nullptr) animator->setBool("isDamage", false);
}

// ---- the swords ----

void SwordKnightAttack::start() {
  if (GameObject* o = GameObject::findWithTag("Knight")) knight = o->getComponent<KnightController>();
}

void SwordKnightAttack::onTriggerEnter(physics3d::Collider& other) {
  if (!other.gameObject()->compareTag("Skeleton") || knight == nullptr || !knight->isAllive) return;
  // Damage is dealt per entry during a swing, not for as long as the blade overlaps, and brushing
  // a skeleton while merely walking does nothing.
  if (knight->animator == nullptr || !knight->animator->isInState(kAttackState)) return;
  // Something tagged as a skeleton that is none takes no hit.
  if (auto* skeleton = other.gameObject()->getComponent<SkeletonController>()) skeleton->BeAttack(damAttack);
}

// Unlike the entry, this does not ask for the attack state: the swing may be over before the blade
// comes out, and the reaction must still end.
void SwordKnightAttack::onTriggerExit(physics3d::Collider& other) {
  if (!other.gameObject()->compareTag("Skeleton")) return;
  if (auto* skeleton = other.gameObject()->getComponent<SkeletonController>()) skeleton->ExitAttack();
}

void SwordSkeletonAttack::onTriggerEnter(physics3d::Collider& other) {
  // The owner is checked as well as the target, since a fallen skeleton's blade stays in the scene
  // until the body is removed.
  if (!other.gameObject()->compareTag("Knight") || skeleton == nullptr || !skeleton->isAllive) return;
  if (skeleton->animator == nullptr || !skeleton->animator->isInState(kAttackState)) return;
  if (auto* knight = other.gameObject()->getComponent<KnightController>()) knight->BeAttack(damAttack);
}

void SwordSkeletonAttack::onTriggerExit(physics3d::Collider& other) {
  if (!other.gameObject()->compareTag("Knight")) return;
  if (auto* knight = other.gameObject()->getComponent<KnightController>()) knight->ExitAttack();
}

}  // namespace tessalo::arcade::knight
