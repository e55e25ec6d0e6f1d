// The surface of a 2D collider: how it rubs and how it bounces.
#pragma once

namespace tessalo::physics2d {

struct PhysicsMaterial2D final {
  float friction = 0.4f;    // 0 slides freely; combined with the other surface's as sqrt(a x b)
  float bounciness = 0.0f;  // 0 no bounce, 1 keeps the whole speed; the larger of the two applies
};

}  // namespace tessalo::physics2d
