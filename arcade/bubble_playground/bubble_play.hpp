// The shooter of the bubble playground: the persistent controller, the score, the bubbles, the cannon
// and the bonus object.
#pragma once

#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/physics3d/contact_handler.hpp"

namespace tessalo::ui {
class Text;
}

namespace tessalo::arcade::bubble_playground {

// The gravity of the playground's run: bubbles fall upwards.
inline constexpr core::Vector3 kUpwardGravity{0.0f, 10.0f, 0.0f};

// Kept across scene loads; the first one made is the Instance, and a later one (a scene loaded again)
// goes at once, so one controller and one list live for the whole run.
class TestControl final : public engine::Component {
 public:
  static TestControl* Instance;
  std::vector<engine::Handle<engine::GameObject>> bubbleList;
  int level = 1;

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;
};

// The score of the scene's shooter; the first one made is the Instance.
class Points final : public engine::Component {
 public:
  static Points* Instance;
  // The last score shown, for the end scene.
  static int lastScore;
  int score = 0;
  engine::Handle<ui::Text> scoreText;

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;
};

enum class BubbleState { Waiting = 0, Movement = 1, Stopped = 2 };

// Where the pointer points on the playfield's plane (z 0), through the main camera.
core::Vector3 pointerWorldPoint();

// One bubble: waits at the cannon, flies on "Fire1", sticks to the ceiling or a stopped bubble and
// snaps to the grid, bursts with same-coloured neighbours. Its state also shows in its name, which
// the other bubbles read.
class BubbleAnother final : public engine::Component, public physics3d::ContactHandler {
 public:
  // The text of the next points popup: set before each copy of "Points" is made.
  static std::string textPoints;

  float moveSpeed = 30.0f;
  int level = 3;
  core::Color bubbleColor;
  BubbleState currentState = BubbleState::Waiting;
  bool hadACollision = false;
  std::vector<engine::Handle<engine::GameObject>> sameColorConnectedBubbles;
  int pointsToScore = 0;
  std::string bubbleEffect = "BubbleEffect";
  std::string points = "Points";

  void GenerateBubbleColor();
  // The grid spot for a bubble that stopped at `objectPosition` (local), after the free-spot search.
  core::Vector3 returnCorretPosition(core::Vector3 objectPosition);
  // One contact begun with `other`; `normal` is the first contact's.
  void contact(engine::GameObject& other, core::Vector3 normal);

 protected:
  void onEnable() override;
  void update() override;
  void onCollisionEnter(const physics3d::Collision& collision) override;

 private:
  void stick();
  void burstAt(engine::GameObject& bubble, int popupPoints, int scored);
  bool named_ = false;
};

// Turns towards the pointer and keeps a waiting bubble at its spawn point.
class Cannon final : public engine::Component {
 public:
  int rotationOffset = 0;
  core::Vector3 bubbleSpawnPosition;
  std::string bubble = "Bubble";

  void InstantiateAfterDelay();
  engine::Routine DoDelay(float seconds, std::function<void()> callback);

 protected:
  void onEnable() override;
  void update() override;

 private:
  bool first_ = true;
};

// The bonus object: a bubble that hits it bursts every bubble of its colour; it goes too.
class Collectable final : public engine::Component, public physics3d::ContactHandler {
 protected:
  void onCollisionEnter(const physics3d::Collision& collision) override;
};

// The floating points of a burst: shown over the world point it was made at, rising as it fades.
class PointsPopup final : public engine::Component {
 public:
  core::Vector3 worldPoint;
  float age = 0.0f;

 protected:
  void lateUpdate() override;
};

// The burst effect: a ring of droplets flying apart and shrinking.
class BurstEffect final : public engine::Component {
 public:
  float age = 0.0f;

 protected:
  void update() override;
};

}  // namespace tessalo::arcade::bubble_playground
