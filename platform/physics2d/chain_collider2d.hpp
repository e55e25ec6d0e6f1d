// A chain collider: a closed loop through points, solid from both sides.
#pragma once

#include "platform/physics2d/edge_collider2d.hpp"

namespace tessalo::physics2d {

// The edge collider's line, closed from the last point back to the first.
class ChainCollider2D final : public EdgeCollider2D {
 protected:
  bool closed() const override { return true; }
};

}  // namespace tessalo::physics2d
