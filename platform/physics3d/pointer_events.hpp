// The pointer over colliders: enter, exit, press, drag and release, for components on the object hit.
#pragma once

#include "platform/core/math.hpp"
#include "platform/core/event.hpp"

namespace tessalo::engine {
class Engine;
}

namespace tessalo::physics3d {

class World;

// Mix into a component to hear the pointer (mouse or first touch) over its object's colliders, seen
// through the main camera: the nearest collider under the pointer (triggers included, "Ignore
// Raycast" not) is the one it is over.
//   enter / exit   the pointer comes over the collider, or leaves it
//   down           the first button goes down over it
//   drag           each frame the button stays held after a down on it, wherever the pointer is
//   up             the button is released after a down on it, wherever the pointer is
//   upAsButton     the same release, over the same collider
class PointerHandler {
 public:
  virtual void onPointerEnter() {}
  virtual void onPointerExit() {}
  virtual void onPointerDown() {}
  virtual void onPointerDrag() {}
  virtual void onPointerUp() {}
  virtual void onPointerUpAsButton() {}

 protected:
  PointerHandler() = default;
  virtual ~PointerHandler() = default;
};

// Runs once per frame after the updates (the tween stage), so that a frame's press is seen in the
// frame it happens.
class PointerEvents final {
 public:
  PointerEvents(engine::Engine& engine, World& world);
  ~PointerEvents();
  PointerEvents(const PointerEvents&) = delete;
  PointerEvents& operator=(const PointerEvents&) = delete;
  void update();

 private:
  engine::Engine& engine_;
  World& world_;
  core::EventToken hook_ = 0;
  int over_ = 0;     // instance id of the collider under the pointer, 0 for none
  int pressed_ = 0;  // the one the button went down on
};

}  // namespace tessalo::physics3d
