// Movers, removal and the shooter.
#include "arcade/loose_scripts/movers.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/physics3d/collider.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/ui/animator.hpp"

namespace tessalo::arcade::loose_scripts {

using core::Vector3;
using engine::GameObject;
using engine::Time;

// These independent components move, remove or steady an object, and none calls another. One-off
// work sits in start, such as launching the timed removal or fetching a body or animator into a
// handle. Motion sits in update and is scaled by frame time, so its pace does not hang on the
// frame rate.
void DestroyingObjs::start() { startRoutine("destroyLater", destroyLater()); }

engine::Routine DestroyingObjs::destroyLater() {
  co_await engine::waitSeconds(secTime);
  GameObject::destroy(gameObject());
}

void CollisionDetector::onTriggerEnter(physics3d::Collider& other) {
  GameObject* o = other.gameObject();
  GameObject::destroy(o);
  core::Log::debug(o->name());
}

void CollisionObjDestroyer::onTriggerEnter(physics3d::Collider&) { GameObject::destroy(gameObject()); }

void NewBehaviourScript::update() {
  transform()->translate(Vector3::forward() * (speed * Time::deltaTime()));
}

void Shooter::update() {
  const input::Input& in = input::Input::instance();
  const float dt = Time::deltaTime();
  transform()->translate({in.getAxis("Horizontal") * dt * movespeed, in.getAxis("Vertical") * dt * movespeed, 0.0f});
  if (!in.getButtonUp("Fire1")) return;
  GameObject* shot = engine::Templates::instantiate(bullet);
  if (!shot) return;
  // The pose is set before the push. The push follows the shooter's forward axis, and a template
  // without a rigidbody still gives a placed copy, just an unpushed one.
  shot->transform()->setPosition(transform()->position());
  shot->transform()->setRotation(transform()->rotation());
  if (auto* body = shot->getComponent<physics3d::Rigidbody>()) body->addForce(transform()->forward() * power);
}

void SmoothT::start() {
  anim = getComponent<ui::Animator>();
  if (ui::Animator* a = anim.get()) a->play("bankright", 0.0f);
}

void SmoothT::update() {
  const Vector3 at = transform()->position();
  // Each step is a share of the distance left, so the object slows as it nears. Speed 0.1 and a
  // 0.02 s frame cover 0.002 of the gap; the clamp stops a long frame from overshooting.
  transform()->setPosition(at + (destination - at) * std::clamp(speed * Time::deltaTime(), 0.0f, 1.0f));
}

void FreezeRotation::start() {
  rb2d = getComponent<physics2d::Rigidbody2D>();
  if (physics2d::Rigidbody2D* body = rb2d.get()) body->setFreezeRotation(true);
}

}  // namespace tessalo::arcade::loose_scripts
