// Conversions between our vectors and Bullet's, for the physics wrapper's sources only.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/core/math.hpp"
#include "platform/core/quaternion.hpp"

namespace tessalo::physics3d::detail {

inline btVector3 toBt(core::Vector3 v) { return {v.x, v.y, v.z}; }
inline core::Vector3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Both sides keep x, y, z, w; the handedness of the axes does not change what a unit quaternion does
// to the coordinates, so rotations pass through unchanged.
inline btQuaternion toBt(core::Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline core::Quaternion fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform pose(core::Vector3 p, core::Quaternion q) { return btTransform(toBt(q), toBt(p)); }

}  // namespace tessalo::physics3d::detail
