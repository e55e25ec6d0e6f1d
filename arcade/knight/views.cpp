// The camera switch, the minimap, the health bars.
#include "arcade/knight/views.hpp"

#include <algorithm>
#include <string>

#include "arcade/knight/sound_table.hpp"
#include "platform/core/quaternion.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/scene_manager.hpp"
#include "platform/engine/transform.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"

namespace tessalo::arcade::knight {

using core::Vector3;
using engine::GameObject;

namespace {

// Gives null both for a missing object and for one without a camera, so the result of findWithTag
// can be passed straight in.
render::Camera* cameraOf(GameObject* o) { return o != nullptr ? o->getComponent<render::Camera>() : nullptr; }

// A camera that was never found counts as not in use, so callers need no null check of their own.
bool inUse(const render::Camera* c) { return c != nullptr && c->isActiveAndEnabled(); }

void show(GameObject* o, bool shown) {
  if (o != nullptr) o->setActive(shown);
}

}  // namespace

// Takes the bar's full width and left edge from the scale and position it was built with;
// setFillAmount works from these two, not from the current scale, so repeated calls do not add up.
void BarFill::awake() {
  fullWidth_ = transform()->localScale().x;
  left_ = transform()->localPosition().x - fullWidth_ * 0.5f;
}

void BarFill::setFillAmount(float amount) {
  fill_ = std::clamp(amount, 0.0f, 1.0f);
  const Vector3 s = transform()->localScale();
  const Vector3 p = transform()->localPosition();
  // A bar at 0 keeps a sliver of width so that its box stays a box.
  const float width = std::max(fullWidth_ * fill_, 1e-4f);
  transform()->setLocalScale({width, s.y, s.z});
  // The box scales about its centre, so the centre has to move to hold the left end still. With
  // full width 2 and left end -1, a fill of 0.25 gives width 0.5 and centre -0.75.
  transform()->setLocalPosition({left_ + width * 0.5f, p.y, p.z});
}

void CameraFacingBillboard::start() {
  knight = GameObject::findWithTag("Knight");
  wrapAircraftCamera = GameObject::findWithTag("WrapAircraftCamera");
  // The aircraft's camera is looked for on the first child of the tagged object, so the order of
  // the children matters.
  if (wrapAircraftCamera != nullptr && wrapAircraftCamera->childCount() > 0) {
    airCraftCamera = cameraOf(wrapAircraftCamera->child(0));
  }
}

void CameraFacingBillboard::update() {
  // Chosen anew each frame, so the bar turns as soon as CamSwitch changes cameras. With the
  // aircraft's camera in use it faces the object that carries the camera.
  GameObject* toward = inUse(airCraftCamera) ? wrapAircraftCamera : knight;
  if (toward == nullptr) return;
  const Vector3 at = toward->transform()->position();
  // Two points in the same place give no direction to look in, so the rotation stays as it was.
  if (Vector3::distance(at, transform()->position()) < 1e-4f) return;
  transform()->lookAt(at);
}

void MinimapScript::start() {
  if (knight == nullptr) knight = GameObject::findWithTag("Knight");
}

void MinimapScript::lateUpdate() {
  if (knight == nullptr) return;
  const Vector3 k = knight->transform()->position();
  // Follows the knight in x and z but keeps its own height, which sets how far above the ground
  // the map camera hangs.
  transform()->setPosition({k.x, transform()->position().y, k.z});
  // A pitch of 90 degrees looks straight down; the yaw is the knight's, so the map turns with the
  // knight.
  transform()->setRotation(core::Quaternion::euler({90.0f, knight->transform()->eulerAngles().y, 0.0f}));
}

void CamSwitch::start() {
  camKnight = cameraOf(GameObject::findWithTag("KnightCamera"));
  camAirCraft = cameraOf(GameObject::findWithTag("AircraftCamera"));
  if (GameObject* gui = GameObject::findWithTag("GUI"); gui != nullptr && gui->childCount() > 0) crosshair = gui->child(0);
  if (GameObject* o = GameObject::findWithTag("SwitchPlayerButton")) switchPlayerButton = o->getComponent<ui::Button>();
  if (switchPlayerButton != nullptr) switchPlayerButton->onClick.subscribe([this] { SwitchPlayerButtonClick(); });
}

void CamSwitch::SwitchPlayerButtonClick() {
  // Anything but a knight camera in use leads back to the knight, also when neither camera is on.
  if (inUse(camKnight)) CamAirCraftActive();
  else CamKnightActive();
}

void CamSwitch::CamAirCraftActive() {
  if (camKnight != nullptr) camKnight->setEnabled(false);
  if (camAirCraft != nullptr) camAirCraft->setEnabled(true);
  const std::string scene = engine::SceneManager::activeScene().name;
  // Only these two scenes have a background sound to swap; elsewhere the cameras and buttons still
  // switch.
  if (scene == "Level1" || scene == "Level2") {
    sounds::pause(scene == "Level1" ? "DesertWind" : "Cemetery");
    sounds::play("Helicopter");
  }
  show(attackButton, false);
  show(runfastButton, false);
  show(gunButton, true);
  show(missileButton, true);
  show(crosshair, true);
}

// The mirror of CamAirCraftActive: a button or sound added to one has to be added to the other, or
// it stays on after the switch back.
void CamSwitch::CamKnightActive() {
  if (camKnight != nullptr) camKnight->setEnabled(true);
  if (camAirCraft != nullptr) camAirCraft->setEnabled(false);
  const std::string scene = engine::SceneManager::activeScene().name;
  if (scene == "Level1" || scene == "Level2") {
    sounds::play(scene == "Level1" ? "DesertWind" : "Cemetery");
    sounds::pause("Helicopter");
  }
  show(attackButton, true);
  show(runfastButton, true);
  show(gunButton, false);
  show(missileButton, false);
  show(crosshair, false);
}

}  // namespace tessalo::arcade::knight
