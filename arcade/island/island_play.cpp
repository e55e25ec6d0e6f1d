// The island's play.
#include "arcade/island/island_play.hpp"

#include <algorithm>

#include "platform/audio/audio_source.hpp"
#include "platform/core/ray.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/messages.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics3d/collider.hpp"
#include "platform/physics3d/layers.hpp"
#include "platform/physics3d/world.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/ui/legacy_animation.hpp"
#include "platform/ui/particle_system.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::island {

using engine::GameObject;

// Runs the island's play as small components that pass messages by method name, with a static cell
// count as their one shared value. Pickups tell the player's Inventory what was taken, and
// TriggerZone reads the count directly to choose between opening the door and giving a hint. The
// zone and the player's view ray both send "DoorCheck", which DoorManager turns into a timed open
// and shut. Touching the campfire with matches lights it and sends "GameOver", which starts the
// win routine.
int Inventory::charge = 0;

// The sound gets its own object, removed after 3 s, so it doesn't depend on the caller's object
// staying alive; a clip has to fit in that time.
void playClipAtPoint(const std::string& clip, core::Vector3 at) {
  GameObject* o = GameObject::create("One shot audio");
  o->transform()->setPosition(at);
  o->addComponent<audio::AudioSource>()->playOneShot(clip);
  GameObject::destroy(o, 3.0f);
}

// ---- Inventory ----

Inventory::Inventory() {
  // These strings must match the ones senders pass to sendMessage, since the names are the only
  // link between them.
  engine::answerMessage(*this, "CellPickup", &Inventory::CellPickup);
  engine::answerMessage(*this, "MatchPickup", &Inventory::MatchPickup);
  engine::answerMessage(*this, "HUDon", &Inventory::HUDon);
}

void Inventory::awake() {
  // The count is static and outlives any one Inventory, so a new visit has to clear it.
  charge = 0;
  showMeter();
}

void Inventory::showMeter() {
  if (!meter || meterCharge.empty()) return;
  // More cells than the meter has pictures for show the full meter.
  const int last = static_cast<int>(meterCharge.size()) - 1;
  // With five pictures the last index is 4, so a charge of 2 shows picture 2 and a charge of 6
  // shows picture 4.
  meter->material->texture = meterCharge[static_cast<std::size_t>(std::clamp(charge, 0, last))];
}

void Inventory::CellPickup() {
  playClipAtPoint(collectSound, transform()->position());
  ++charge;
  showMeter();
}

void Inventory::MatchPickup() {
  haveMatches = true;
  playClipAtPoint(collectSound, transform()->position());
  if (matchGUI) matchGUI->setActive(true);
}

void Inventory::onControllerColliderHit(const physics3d::ControllerColliderHit& hit) {
  GameObject* other = hit.collider->gameObject();
  // Once the fire is lit, further contact neither relights it nor brings the hint back.
  if (other->name() != "campfire" || fireIsLit) return;
  if (haveMatches) Lightfire(other);
  else if (textHints) textHints->sendMessage("ShowHint", std::string(kCampfireHint));
}

void Inventory::Lightfire(GameObject* campfire) {
  if (auto* flames = campfire->getComponentInChildren<ui::ParticleSystem>()) flames->play();
  if (auto* crackle = campfire->getComponent<audio::AudioSource>()) crackle->play();
  GameObject::destroy(matchGUI);
  // Cleared because the object is being destroyed, and MatchPickup tests this pointer before using
  // it.
  matchGUI = nullptr;
  haveMatches = false;
  fireIsLit = true;
  if (winObj) winObj->sendMessage("GameOver");
}

// ---- pickups ----

void PowerCell::update() {
  // Scaling by frame time keeps the spin independent of frame rate: at speed 100, a 0.02 s frame
  // turns it by 2.
  transform()->rotate({0.0f, rotationSpeed * engine::Time::deltaTime(), 0.0f});
}

void PowerCell::onTriggerEnter(physics3d::Collider& other) {
  if (!other.gameObject()->compareTag("Player")) return;
  other.gameObject()->sendMessage("CellPickup");
  GameObject::destroy(gameObject());
}

void Matches::onTriggerEnter(physics3d::Collider& other) {
  if (!other.gameObject()->compareTag("Player")) return;
  other.gameObject()->sendMessage("MatchPickup");
  GameObject::destroy(gameObject());
}

// ---- the generator door ----

void TriggerZone::onTriggerEnter(physics3d::Collider& other) {
  if (!other.gameObject()->compareTag("Player")) return;
  GameObject* door = gameObject()->findChild("door");
  auto locked = [&] {
    if (!door) return;
    if (auto* source = door->getComponent<audio::AudioSource>()) source->playOneShot(lockedSound);
  };
  // A full charge opens it, however many cells more the player carries.
  if (Inventory::charge >= kFullCharge) {
    // Reached with 4 or more cells; the lamp changes only on an entry that still finds "PowerGUI".
    if (door) door->sendMessage("DoorCheck");
    if (GameObject* gui = GameObject::find("PowerGUI")) {
      GameObject::destroy(gui);
      if (doorLight) doorLight->color = core::Color(0, 1, 1, 1);
    }
  } else if (Inventory::charge >= 1) {
    // One to three cells: the hint asks for more and the door stays shut.
    if (textHints) textHints->sendMessage("ShowHint", std::string(kMoreCellsHint));
    locked();
  } else {
    locked();
    other.gameObject()->sendMessage("HUDon");
    if (textHints) textHints->sendMessage("ShowHint", std::string(kNoPowerHint));
  }
}

void PlayerCollisions::update() {
  physics3d::World* world = physics3d::World::current();
  if (!world) return;
  const core::Ray ray{transform()->position(), transform()->forward()};
  // The nearest solid thing ahead that is not the player; zones are seen through.
  GameObject* door = nullptr;
  for (const physics3d::RaycastHit& hit : world->raycastAll(ray, kReach, physics3d::Layers::kAll, false)) {
    // The ray starts within the player, so hits on the player's root object are passed over.
    if (hit.collider->gameObject() == gameObject()->root()) continue;
    door = hit.collider->gameObject();
    // Stopping at the first other hit, whatever its tag, lets a wall hide a door behind it; this
    // relies on hits arriving nearest first.
    break;
  }
  if (!door || !door->compareTag("playerDoor")) return;
  currentDoor = door;
  door->sendMessage("DoorCheck");
}

DoorManager::DoorManager() { engine::answerMessage(*this, "DoorCheck", &DoorManager::DoorCheck); }

void DoorManager::DoorCheck() {
  // The view ray sends this on every frame it meets the door, so requests are ignored while it is
  // open.
  if (!doorIsOpen) startRoutine("autoClose", autoClose());
}

void DoorManager::Door(const std::string& clip, bool openCheck, const std::string& animName) {
  if (auto* source = getComponent<audio::AudioSource>()) source->playOneShot(clip);
  doorIsOpen = openCheck;
  if (GameObject* parent = gameObject()->parent()) {
    if (auto* anim = parent->getComponent<ui::Animation>()) anim->play(animName);
  }
}

// Holds the door open for doorOpenTime, then clears doorIsOpen through Door, after which the next
// DoorCheck can open it again.
engine::Routine DoorManager::autoClose() {
  Door(doorOpenSound, true, "dooropen");
  co_await engine::waitSeconds(doorOpenTime);
  Door(doorShutSound, false, "doorshut");
}

// ---- hints ----

TextHints::TextHints() { engine::answerMessage(*this, "ShowHint", &TextHints::ShowHint); }

void TextHints::awake() { text_ = getComponent<ui::Text>(); }

void TextHints::ShowHint(const std::string& message) {
  // Looks again in case no text had been found by the time awake ran.
  if (!text_) text_ = getComponent<ui::Text>();
  if (!text_) return;
  text_->setText(message);
  text_->setEnabled(true);
}

void TextHints::update() {
  if (!text_ || !text_->enabled()) return;
  // Time counts only while the text is enabled, as the check above returns early otherwise.
  timer += engine::Time::deltaTime();
  if (timer >= kShownFor) {
    text_->setEnabled(false);
    timer = 0.0f;
  }
}

// ---- the win ----

WinGame::WinGame() { engine::answerMessage(*this, "GameOver", &WinGame::GameOver); }

engine::Routine WinGame::GameOver() {
  playClipAtPoint(winClip, transform()->position());
  // Both templates are optional, and calling an empty std::function would throw.
  if (winSequence) winSequence();
  co_await engine::waitSeconds(8.0f);
  if (fader) fader();
}

}  // namespace tessalo::arcade::island
