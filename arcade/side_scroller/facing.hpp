// The side-scroller's facing rule: an object faces right or left by the sign of its x scale, and a move
// in its own frame is mirrored with that scale, so +d in the own frame of a flipped object goes toward
// world -x.
#pragma once

#include <string>

#include "platform/core/math.hpp"

namespace tessalo::engine {
class GameObject;
class Transform;
}  // namespace tessalo::engine

namespace tessalo::physics2d {
class Collider2D;
}

namespace tessalo::arcade::side_scroller {

bool facesRight(const engine::Transform& transform);
// Negates the x scale.
void flip(engine::Transform& transform);
// Moves by `delta` in the object's own frame: its rotation, and the signs of its world scale.
void moveInOwnFrame(engine::Transform& transform, core::Vector3 delta);
// The world direction of the object's own +x (mirrored by a flip).
core::Vector3 ownRight(const engine::Transform& transform);
// The tag a contact is judged by: the collider's object's.
const std::string& tagOf(const physics2d::Collider2D& collider);

}  // namespace tessalo::arcade::side_scroller
