// The walls that keep the bubbles on the board: a closed chain along the board's rectangle that
// follows it when the rectangle changes (the banner resizes the bottom image).
#pragma once

#include "platform/engine/component.hpp"

namespace tessalo::physics2d {
class ChainCollider2D;
}

namespace tessalo::puzzle {

class BoardWalls final : public engine::Component {
 public:
  // Canvas units from the board's edges in to the walls' line (0: on the edges).
  float inset = 0.0f;
  // Rebuilds the chain now if the rectangle or the inset changed since the last build.
  void Refresh();

 protected:
  void awake() override;
  void fixedUpdate() override;

 private:
  physics2d::ChainCollider2D* chain_ = nullptr;
  unsigned revision_ = 0;
  float builtInset_ = 0.0f;
  bool built_ = false;
};

}  // namespace tessalo::puzzle
