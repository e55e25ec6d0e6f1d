// Conversions between our vectors and Box2D's, for the physics wrapper's sources only.
#pragma once

#include <box2d/box2d.h>

#include "platform/core/math.hpp"

namespace tessalo::physics2d::detail {

inline b2Vec2 toB2(core::Vector2 v) {
  return {v.x, v.y};
}
inline core::Vector2 fromB2(b2Vec2 v) {
  return {v.x, v.y};
}

}  // namespace tessalo::physics2d::detail
