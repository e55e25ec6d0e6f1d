// The four earlier players the game scene may carry instead of the swipe player: a key player on
// the road's grid with its own dead flag, a key player and a swipe player on a flat grid, and a holder
// of the flat grid's points that does nothing.
#pragma once

#include <array>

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

// The flat grid: far row (7-9) at y 0, x -2.42, 0, 2.42; middle (4-6) at y -1.4, x -3.22, 0, 3.22;
// near (1-3) at y -3.22, x -3.8, 0, 3.8; z 0. Cell 0 for a point on none.
core::Vector3 flatCellPoint(int cell);
int flatCellAt(core::Vector3 p);

// The arrow keys on the road's grid, from cell 5, moving by its own MoveToTarget. Its dead flag is
// its own: the dragon and the menus do not see it, but it shows the same game-over handling.
class BoxScriptV2Test final : public engine::Component, public physics3d::ContactHandler {
 public:
  bool player_is_dead = false;
  float speed = 1.0f;  // read by nothing
  engine::Handle<engine::GameObject> GAMEOVER_MENU;
  engine::Handle<engine::GameObject> pauseMenu;
  engine::Handle<engine::GameObject> nopauseMenu;
  engine::Handle<audio::AudioSource> bike;

  engine::Routine MoveToTarget(core::Vector3 dest);
  // From `source` to `target` in a straight line over `overTime` seconds, then onto `target`.
  engine::Routine MoveObject(core::Vector3 source, core::Vector3 target, float overTime);
  engine::Routine DelayTimer();

 protected:
  void onEnable() override;
  void update() override;
  void onTriggerEnter(physics3d::Collider& other) override;

 private:
  bool placed_ = false;
};

// The arrow keys on the flat grid, from its middle: each key that went down this frame jumps at once
// from the cell read at the frame's start (so right and up together end up), and is logged ("Right
// Pressed"...) whether it moved or not; a move off the grid writes a line. Logs its position every
// frame and "Start Object" when first enabled.
class BoxScript final : public engine::Component {
 public:
  float speed = 1.0f;  // read by nothing
  engine::Routine DelayTimer();

 protected:
  void onEnable() override;
  void update() override;

 private:
  bool placed_ = false;
};

// The first touch only, on the flat grid: when it ends, its vertical extent is judged first (up or
// down beyond minSwipeDistY), then its horizontal one (right or left beyond minSwipeDistX), both from
// the cell read at the frame's start, so a swipe that passes both ends on the horizontal neighbour.
class BoxScriptSwipe final : public engine::Component {
 public:
  float minSwipeDistY = 50.0f;  // scene values
  float minSwipeDistX = 50.0f;
  float speed = 9.0f;  // read by nothing

 protected:
  void onEnable() override;
  void update() override;

 private:
  core::Vector2 start_;
  bool placed_ = false;
};

// The flat grid's points and the box it was meant to move; it does nothing.
class boxController final : public engine::Component {
 public:
  std::array<core::Vector2, 9> positions;
  engine::Handle<engine::GameObject> theBox;
  boxController();
};

}  // namespace tessalo::arcade::dragon_dodge
