// The desktop's keys beside the on-screen buttons, and what a fallen knight sees: the knight falls,
// "You fell" shows, and R (or the button under it) starts the scene again.
#pragma once

#include "platform/engine/component.hpp"

namespace tessalo::engine {
class GameObject;
}

namespace tessalo::arcade::knight {

class CamSwitch;
class KnightController;

// F or the left mouse (a press the on-screen controls did not take) swings in the knight's view,
// Shift held runs, Tab switches the view.
class PlayerKeys final : public engine::Component {
 public:
  KnightController* knight = nullptr;
  CamSwitch* camSwitch = nullptr;

 protected:
  void update() override;
};

class FallenScreen final : public engine::Component {
 public:
  KnightController* knight = nullptr;
  engine::GameObject* panel = nullptr;  // "You fell", hidden while the knight stands
  bool shown() const { return shown_; }
  // Starts the running scene again.
  void Rise();

 protected:
  void update() override;

 private:
  bool shown_ = false;
};

}  // namespace tessalo::arcade::knight
