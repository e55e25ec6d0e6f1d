// The aircraft, its guns and its missiles.
#include "arcade/knight/aircraft.hpp"

#include "arcade/knight/joystick.hpp"
#include "arcade/knight/knight_play.hpp"
#include "arcade/knight/mouse_look.hpp"
#include "arcade/knight/sound_table.hpp"
#include "platform/core/log.hpp"
#include "platform/core/quaternion.hpp"
#include "platform/core/ray.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/collider.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/event_system.hpp"

namespace tessalo::arcade::knight {

using core::Quaternion;
using core::Vector3;
using engine::GameObject;

// ---- the rig ----

void AircraftController::start() {
  // Without a child the camera keeps its earlier value; while it is null, update() does nothing.
  if (transform()->childCount() > 0) camera = transform()->child(0)->getComponent<render::Camera>();
  // If no stick is found, update() reads the keyboard axes instead.
  if (GameObject* o = GameObject::findWithTag("Joystick")) joystick = o->getComponent<VirtualJoystick>();
}

void AircraftController::update() {
  if (camera == nullptr || !camera->isActiveAndEnabled()) return;
  const input::Input& in = input::Input::instance();
  const float h = joystick != nullptr ? joystick->Horizontal() : in.getAxis("Horizontal");
  const float v = joystick != nullptr ? joystick->Vertical() : in.getAxis("Vertical");
  // Scaled by the frame's length, so the pace does not depend on the frame rate: at speed 10 a
  // 0.02 s frame moves 0.2 units.
  const float step = speed * engine::Time::deltaTime();
  transform()->translate({h * step, 0.0f, v * step});
}

// ---- the guns ----

void Gun::ShootGun() {
  // Counted before anything can return early, so a shot that hits nothing counts too.
  ++shotsFired;
  physics3d::World* world = physics3d::World::current();
  if (world == nullptr) return;
  const core::Ray ray(transform()->position(), transform()->forward());
  physics3d::RaycastHit hit;
  // Reaches (the swords' triggers, a missile's) are no targets: shots pass through them.
  if (!world->raycast(ray, hit, range, physics3d::Layers::kDefaultQuery, false)) return;
  // The normal points out of the surface, so its negative pushes the body away from the shooter's
  // side.
  if (hit.rigidbody != nullptr) hit.rigidbody->addForce(-hit.normal * impactForce);
  // Looked up on the object that owns the collider itself. A dead skeleton, or anything that is
  // none, gets the impact effect and takes no damage.
  auto* skeleton = hit.collider->gameObject()->getComponent<SkeletonController>();
  const Quaternion facing = Quaternion::lookRotation(hit.normal);
  if (skeleton != nullptr && skeleton->isAllive) {
    skeleton->BeGunAttack(damage);
    spawnEffect(bloodParticles, hit.point, facing, 1.0f);
  } else {
    spawnEffect(impactEffect, hit.point, facing, 0.5f);
  }
}

void Gun::fire() {
  sounds::restart("ShotHandGun");
  ShootGun();
}

// Starts the clock that tells a tap from a hold. Nothing is fired yet: that is left to holdStep()
// or release().
void Gun::press() {
  timeTempGun = engine::Time::time();
  click = true;
}

// Once the press is older than 0.2 s this fires on every call, so a held gun shoots once per
// frame.
void Gun::holdStep() {
  if (click && engine::Time::time() - timeTempGun > kTapLimit) fire();
}

void Gun::release() {
  click = false;
  if (engine::Time::time() - timeTempGun < kTapLimit) fire();
}

void Gun::missileRule(engine::Transform* launch, const std::string& missileTemplate) {
  const double now = engine::Time::time();
  // timeTempMissile starts at 0, so the first missile also has to wait until the clock is past 0.5
  // s.
  if (now - timeTempMissile <= kMissileCooldown) return;
  sounds::restart("MissileFire");
  // Set before the template is tried, so a template that yields nothing still uses up the
  // cooldown, though missilesFired does not rise.
  timeTempMissile = now;
  GameObject* m = engine::Templates::instantiate(missileTemplate);
  if (m == nullptr) return;
  ++missilesFired;
  m->transform()->setRotation(transform()->rotation());
  // The launch point gives just the position; heading and push come from the gun's own transform,
  // so the missile flies where the camera looks.
  m->transform()->setPosition(launch != nullptr ? launch->position() : transform()->position());
  if (auto* body = m->getComponent<physics3d::Rigidbody>()) body->addForce(transform()->forward() * speedMissile);
}

void GunAircraft::start() {
  // The handler keeps a pointer to this component, so the component has to live as long as the
  // button can be clicked.
  if (missileButton != nullptr) missileButton->onClick.subscribe([this] { OnMissileButtonClick(); });
}

void GunAircraft::OnGunButtonHold() { press(); }

void GunAircraft::OnGunButtonRelease() { release(); }

void GunAircraft::OnMissileButtonClick() { missileRule(aircraft, missileModel); }

void GunAircraft::update() {
  if (cameraInUse(*this)) holdStep();
}

void GunHelicopter::update() {
  if (!cameraInUse(*this)) return;
  const input::Input& in = input::Input::instance();
  // A press that the on-screen controls took is theirs: the gun button fires through GunAircraft.
  if (in.getButtonDown("Fire1") && ui::EventSystem::pressed() == nullptr) press();
  if (in.getKeyDown(input::KeyCode::Space)) missileRule(helicopter, missile);
  holdStep();
  // The click test drops a release whose press went to an on-screen control; without it, letting
  // go of a button could fire the gun.
  if (in.getButtonUp("Fire1") && click) release();
}

// ---- the missile ----

void MissileController::update() {
  transform()->rotate({0.0f, 0.0f, 20.0f});
  GameObject::destroy(gameObject(), 20.0f);
}

void MissileController::onTriggerEnter(physics3d::Collider& other) {
  (void)other;
  // One blast: other contacts of the same step find the missile gone.
  if (exploded_) return;
  exploded_ = true;
  const Vector3 at = transform()->position();
  spawnEffect(explosionEffect, at, transform()->rotation(), 2.0f);
  if (physics3d::World* world = physics3d::World::current()) {
    for (physics3d::Collider* c : world->overlapSphere(at, radiusExplosion)) {
      // The push reaches any body in the radius, while the hit below needs both the tag and the
      // component. forceExplosion is passed to both.
      if (physics3d::Rigidbody* body = c->attachedRigidbody()) body->addExplosionForce(forceExplosion, at, radiusExplosion);
      if (!c->gameObject()->compareTag("Skeleton")) continue;
      // Something tagged as a skeleton that is none takes no hit.
      if (auto* skeleton = c->gameObject()->getComponent<SkeletonController>()) skeleton->BeMissileAttack(forceExplosion);
    }
  }
  GameObject::destroy(gameObject());
  sounds::restart("Explosion");
}

}  // namespace tessalo::arcade::knight
