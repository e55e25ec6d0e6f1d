// One-way platforms: the colliders of an object with this component carry bodies that land on them
// from above and let through bodies that come from below or the side.
#pragma once

#include "platform/engine/component.hpp"

namespace tessalo::physics2d {

// Each touching pair is judged once, when it begins: it is kept when the other collider lies on the
// platform's upper side (the contact normal strictly within `surfaceArc` of the object's up) and does not move
// upward against the platform; otherwise the pair passes through for as long as it touches, reports no
// collision and pushes nothing. Triggers on the object are not affected. A disabled effector, or one on
// an inactive object, leaves its colliders two-sided for pairs that begin after.
class PlatformEffector2D final : public engine::Component {
 public:
  // Degrees about the object's up within which a contact's normal counts as "from above".
  float surfaceArc = 180.0f;
};

}  // namespace tessalo::physics2d
