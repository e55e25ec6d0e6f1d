// The coconut shy.
#include "arcade/island/coconut_shy.hpp"

#include "platform/audio/audio_source.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/physics3d/collider.hpp"
#include "platform/physics3d/rigidbody.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/ui/legacy_animation.hpp"

namespace tessalo::arcade::island {

using engine::GameObject;

// Runs a throwing game through three static values: canThrow gates the throw, targets counts those
// lying down, and haveWon locks the prize after one win. The trigger zone opens and closes
// throwing, a coconut's collision starts the routine that drops a target and raises it after
// resetTime, and CoconutWin::update polls the count until three are down together. The statics
// outlive a scene, so resetForVisit has to run before play begins.
bool CoconutThrower::canThrow = false;
int CoconutWin::targets = 0;
bool CoconutWin::haveWon = false;

void CoconutWin::resetForVisit() {
  CoconutThrower::canThrow = false;
  targets = 0;
  haveWon = false;
}

void CoconutThrower::update() {
  if (!canThrow || !input::Input::instance().getButtonDown("Fire1") || !coconutPrefab) return;
  if (auto* source = getComponent<audio::AudioSource>()) source->playOneShot(throwSound);
  GameObject* coconut = coconutPrefab();
  coconut->transform()->setPosition(transform()->position());
  coconut->transform()->setRotation(transform()->rotation());
  // TargetCollision recognises a coconut by exactly this name, so the two strings must stay the
  // same.
  coconut->setName("coconut");
  if (auto* body = coconut->getComponent<physics3d::Rigidbody>()) body->setVelocity(transform()->forward() * throwSpeed);
  physics3d::World* world = physics3d::World::current();
  auto* mine = gameObject()->root()->getComponent<physics3d::Collider>();
  auto* its = coconut->getComponentInChildren<physics3d::Collider>();
  // The coconut starts at the thrower's own position; without this pair being ignored it could
  // collide with the player's collider as it leaves.
  if (world && mine && its) world->ignoreCollision(mine, its);
}

void ThrowTrigger::onTriggerEnter(physics3d::Collider& other) {
  if (!other.gameObject()->compareTag("Player")) return;
  CoconutThrower::canThrow = true;
  if (!CoconutWin::haveWon && textHints) textHints->sendMessage("ShowHint", std::string(kShyHint));
}

void ThrowTrigger::onTriggerExit(physics3d::Collider& other) {
  if (other.gameObject()->compareTag("Player")) CoconutThrower::canThrow = false;
}

void TargetCollision::awake() {
  GameObject* parent = gameObject()->parent();
  GameObject* grand = parent ? parent->parent() : nullptr;
  if (grand) targetRoot = grand->getComponent<ui::Animation>();
}

void TargetCollision::onCollisionEnter(const physics3d::Collision& collision) {
  if (beenHit || collision.other->gameObject()->name() != "coconut") return;
  startRoutine("targetHit", targetHit());
}

engine::Routine TargetCollision::targetHit() {
  auto* source = getComponent<audio::AudioSource>();
  if (source) source->playOneShot(hitSound);
  if (targetRoot) targetRoot->play("down");
  // While set, further coconuts are ignored, so one fallen target cannot count twice.
  beenHit = true;
  ++CoconutWin::targets;
  co_await engine::waitSeconds(resetTime);
  if (source) source->playOneShot(resetSound);
  if (targetRoot) targetRoot->play("up");
  beenHit = false;
  --CoconutWin::targets;
}

void CoconutWin::update() {
  if (targets != 3 || haveWon) return;
  // The three waiting routines each still take one off after this reset; haveWon keeps those later
  // values from mattering.
  targets = 0;
  if (auto* source = getComponent<audio::AudioSource>()) source->playOneShot(winSound);
  GameObject* prize = gameObject()->findChild("powerCell");
  if (prize) {
    engine::Transform* t = prize->transform();
    t->setPosition(t->position() - t->right());
    if (cellPrefab) {
      GameObject* cell = cellPrefab();
      // The new cell takes the shifted position from the prize's transform, so this must come
      // before the prize is destroyed.
      cell->transform()->setPosition(t->position());
      cell->transform()->setRotation(transform()->rotation());
    }
    GameObject::destroy(prize);
  }
  haveWon = true;
}

void TidyObject::awake() { GameObject::destroy(gameObject(), removeTime); }

}  // namespace tessalo::arcade::island
