// The demo's scene parts: the controller with the character table, the characters and their walk, the
// ground that turns clicks into move requests, the follow camera.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "arcade/net_demo/wire_format.hpp"
#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/physics3d/contact_handler.hpp"
#include "platform/physics3d/pointer_events.hpp"

namespace tessalo::render {
struct Material;
}
namespace tessalo::ui {
class Text;
}

namespace tessalo::arcade::net_demo {

class Character;

// Where the direction turns by `t` of the angle between the two (seen from the origin) and the length
// moves by `t` towards the other's; a straight step where either is near zero or they point apart.
core::Vector3 slerpVector(core::Vector3 from, core::Vector3 to, float t);

// A character's walk: a plain object, one per character.
class Movement final {
 public:
  // A walk ends here, so that the ever slower approach always ends.
  static constexpr float kArrivalDistance = 1e-3f;

  explicit Movement(Character& owner) : character(&owner) {}

  float velocity = 1.0f;
  Character* character;
  std::optional<IntVector3> lastDestinationRequested;

  // Sends the request unless it is the point asked for last; the character waits for the relay.
  void AskServerToMoveTo(IntVector3 destination);
  // Replaces the walk under way.
  void MoveTo(IntVector3 destination);
  engine::Routine Move(IntVector3 destination);
  bool isAt(core::Vector3 position) const;
};

class Character final : public engine::Component, public physics3d::ContactHandler, public physics3d::PointerHandler {
 public:
  Character();
  int id;
  std::unique_ptr<Movement> movement;
  core::Color originalColor;

  void MoveTo(IntVector3 destination) { movement->MoveTo(destination); }
  void AskServerToMoveTo(IntVector3 destination) { movement->AskServerToMoveTo(destination); }
  // The renderer's materials in order: the model's parts; the second is the one that shows contacts.
  std::shared_ptr<render::Material> secondMaterial() const;

 protected:
  void awake() override;
  void onCollisionEnter(const physics3d::Collision& collision) override;
  void onCollisionExit(const physics3d::Collision& collision) override;
  void onPointerUpAsButton() override;
};

// The scene's controller: the app's own character, the table of every character by id, the link to
// the relay and its pump.
class Application1 final : public engine::Component {
 public:
  static engine::Handle<Character> player;
  static std::map<int, engine::Handle<Character>>& characters();

  std::string host = kDefaultHost;
  int port = kDefaultPort;
  // The relay's state for the players: shown on the scene's panel.
  engine::Handle<ui::Text> statusText;
  engine::Handle<ui::Text> playerText;

  // The character of that id, made at (1, 1, 1) if new; null when the table is full.
  static Character* InstantiateCharacter(int id);
  static void setPlayer(Character* character);
  static Character* character(int id);
  static Character* currentPlayer() { return player.get(); }
  // One command from the queue.
  void Bla();

 protected:
  void onEnable() override;
  void update() override;
  void onDestroy() override;

 private:
  bool started_ = false;
  bool pumping_ = false;
  float pumpTime_ = 0.0f;
};

// On the ground: a drag over it or a click released on it asks for the whole-number point hit.
class MovePlayer final : public engine::Component, public physics3d::PointerHandler {
 public:
  // The point under the pointer on this object's own collider within 1000 units; none on a miss.
  std::optional<core::Vector3> MouseHitPoint() const;

 protected:
  void onPointerDrag() override { request(); }
  void onPointerUpAsButton() override { request(); }

 private:
  void request();
};

// Keeps the camera behind and above its target, turning and rising with damping.
class SmoothFollow final : public engine::Component {
 public:
  engine::Handle<engine::GameObject> target;
  float distance = 8.0f;
  float height = 12.0f;
  float heightDamping = 2.0f;
  float rotationDamping = 3.0f;

 protected:
  void lateUpdate() override;
};

// A character's id shown over its head (and which one is the app's).
class NameTag final : public engine::Component {
 public:
  engine::Handle<Character> character;

 protected:
  void lateUpdate() override;
};

}  // namespace tessalo::arcade::net_demo
