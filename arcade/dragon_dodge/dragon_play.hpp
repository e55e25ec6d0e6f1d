// The player on the grid, the dragon's attack loop, fireballs and the two easing movers.
#pragma once

#include <functional>
#include <string>

#include "arcade/dragon_dodge/grid.hpp"
#include "platform/core/math.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/routine.hpp"
#include "platform/physics3d/contact_handler.hpp"

namespace tessalo::audio {
class AudioSource;
}

namespace tessalo::arcade::dragon_dodge {

// The draws of the game: uniform whole numbers from lo to hi, both included. Tests replace it.
using Draw = std::function<int(int lo, int hi)>;
Draw& gameDraw();

// What the players share: the game-over handling (the menu shown, the others hidden, game time
// stopped), the arrow keys' move from a cell (right, left, up, down read against the same cell; the
// first that moves wins; 0 for none), and the ease onto a point that MoveToTarget runs.
void showGameOver(const engine::Handle<engine::GameObject>& gameOver, const engine::Handle<engine::GameObject>& pause,
                  const engine::Handle<engine::GameObject>& playing);
int arrowMove(int cell);
engine::Routine easeTo(engine::Transform& t, core::Vector3 dest);

// The swipe player. Desktop: a mouse drag is a swipe, and the arrow keys move one cell as the key
// players do.
class BoxSwingScriptV2 final : public engine::Component, public physics3d::ContactHandler {
 public:
  // Set by any contact and by the dragon's slam; cleared only by the menus' start and restart.
  static bool player_is_dead;

  float fingerStartTime = 0.0f;
  core::Vector2 fingerStartPos;
  bool isSwipe = false;
  float minSwipeDist = kMinSwipeDistance;
  float maxSwipeTime = kMaxSwipeTime;
  engine::Handle<engine::GameObject> GAMEOVER_MENU;
  engine::Handle<engine::GameObject> pauseMenu;
  engine::Handle<engine::GameObject> nopauseMenu;
  engine::Handle<audio::AudioSource> bike;

  // Eases the player to `dest`: min(1, 20 x frame time) of the way each frame, exactly onto it
  // within 0.01. Started by name; its first step runs at once.
  engine::Routine MoveToTarget(core::Vector3 dest);

 protected:
  void onEnable() override;
  void update() override;
  void onTriggerEnter(physics3d::Collider& other) override;

 private:
  // One move per frame, and a new move ends the one under way, so the player never hangs between
  // two targets.
  void startMove(int cell);
  bool placed_ = false;
};

class DragonBehaviorScript final : public engine::Component {
 public:
  engine::Handle<engine::GameObject> player;
  engine::Handle<audio::AudioSource> dragon;
  bool looper = true;
  int n = 0;

  engine::Routine chooseAttacks();
  void fireShot();
  void tailSlap() {}

 protected:
  void onEnable() override;
  void update() override;

 private:
  engine::Routine tailSlam();
  engine::Routine volley();
  bool started_ = false;
  float bob_ = 0.0f;
  core::Vector3 home_;
};

class FireballScript final : public engine::Component {
 public:
  engine::Handle<engine::GameObject> theFireBall;

 protected:
  void onEnable() override { theFireBall = gameObject(); }
  void update() override;
};

// Eases its object towards a fixed point by min(1, 9 x frame time) of the way each frame, never
// snapping: Lerping to cell 6 at y 2.1, Lerping2 to cell 5.
class Lerping : public engine::Component {
 public:
  float speed = 9.0f;
  core::Vector3 destination;

 protected:
  void onEnable() override;
  void update() override;
  virtual core::Vector3 target() const { return {5.0f, 2.1f, 12.0f}; }
};

class Lerping2 final : public Lerping {
 protected:
  core::Vector3 target() const override { return {-0.4f, 2.1f, 12.0f}; }
};

}  // namespace tessalo::arcade::dragon_dodge
