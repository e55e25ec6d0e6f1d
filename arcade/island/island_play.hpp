// The island's play: the player's inventory, the pickups, the generator door and its zone, the door
// ray, the hint line and the win. They talk through messages by method name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/routine.hpp"
#include "platform/physics3d/character_controller.hpp"
#include "platform/physics3d/contact_handler.hpp"

namespace tessalo::render {
struct Bitmap;
class MeshRenderer;
struct Material;
}  // namespace tessalo::render
namespace tessalo::ui {
class Text;
}

namespace tessalo::arcade::island {

// Object templates: each call makes one new object in the scene.
using Template = std::function<engine::GameObject*()>;

inline constexpr const char* kCampfireHint =
    "I could use this campfire to signal for help..if only I could light it up";
inline constexpr const char* kMoreCellsHint =
    "This door won't budge..guess it needs fully charging - maybe more power cells will help";
inline constexpr const char* kNoPowerHint = "This door seems locked..maybe that generator needs power...";
// The cells that charge the generator fully.
inline constexpr int kFullCharge = 4;

// A one-shot sound placed in the world: a short-lived object at `at` plays the clip once.
void playClipAtPoint(const std::string& clip, core::Vector3 at);

// On the player. Power cells counted for this visit of the island, the matches, the campfire.
class Inventory final : public engine::Component, public physics3d::ControllerHitHandler {
 public:
  Inventory();
  static int charge;

  // The generator meter's picture per charge, from 0; `meter` shows it.
  std::vector<std::shared_ptr<const render::Bitmap>> meterCharge;
  render::MeshRenderer* meter = nullptr;
  std::string collectSound = "collect";
  engine::GameObject* textHints = nullptr;
  engine::GameObject* winObj = nullptr;
  engine::GameObject* matchGUI = nullptr;
  bool haveMatches = false;
  bool fireIsLit = false;

  void CellPickup();
  void MatchPickup();
  void HUDon() {}
  void onControllerColliderHit(const physics3d::ControllerColliderHit& hit) override;

 protected:
  void awake() override;

 private:
  void showMeter();
  void Lightfire(engine::GameObject* campfire);
};

// A power cell: spins, and is taken by the player walking into it.
class PowerCell final : public engine::Component, public physics3d::ContactHandler {
 public:
  float rotationSpeed = 100.0f;
  void onTriggerEnter(physics3d::Collider& other) override;

 protected:
  void update() override;
};

class Matches final : public engine::Component, public physics3d::ContactHandler {
 public:
  void onTriggerEnter(physics3d::Collider& other) override;
};

// The zone before the outpost's door; its child "door" is the door.
class TriggerZone final : public engine::Component, public physics3d::ContactHandler {
 public:
  std::string lockedSound = "locked";
  engine::GameObject* textHints = nullptr;
  // The lamp over the door: its light's colour is the lamp's (unlit) colour.
  std::shared_ptr<render::Material> doorLight;
  void onTriggerEnter(physics3d::Collider& other) override;
};

// On the player's view: opens the "playerDoor" door it faces from 3 units or closer.
class PlayerCollisions final : public engine::Component {
 public:
  engine::GameObject* currentDoor = nullptr;
  static constexpr float kReach = 3.0f;

 protected:
  void update() override;
};

// A door; the animations "dooropen" and "doorshut" are on its parent.
class DoorManager final : public engine::Component {
 public:
  DoorManager();
  bool doorIsOpen = false;
  float doorOpenTime = 3.0f;
  std::string doorOpenSound = "dooropen";
  std::string doorShutSound = "doorshut";
  float doorTimer = 0.0f;

  void DoorCheck();

 protected:
  void awake() override { doorTimer = 0.0f; }

 private:
  engine::Routine autoClose();
  void Door(const std::string& clip, bool openCheck, const std::string& animName);
};

// The hint line: a text shown for 4 s.
class TextHints final : public engine::Component {
 public:
  TextHints();
  static constexpr float kShownFor = 4.0f;
  float timer = 0.0f;
  void ShowHint(const std::string& message);

 protected:
  void awake() override;
  void update() override;

 private:
  ui::Text* text_ = nullptr;
};

// The win: the sound, the rescue sequence, and after 8 s the fade.
class WinGame final : public engine::Component {
 public:
  WinGame();
  Template winSequence;
  Template fader;
  std::string winClip = "win";
  engine::Routine GameOver();
};

}  // namespace tessalo::arcade::island
