// Where things stand on the island (x, z in world units; y from the ground), shared by the scene
// builder and the tests that walk it.
#pragma once

#include "platform/core/math.hpp"

namespace tessalo::arcade::island {

inline constexpr int kReferenceWidth = 960;
inline constexpr int kReferenceHeight = 540;

// The plateau's height: the middle of the island is level, so that the paths between the places
// below are flat.
inline constexpr float kPlateau = 1.0f;
// The ground's height at (x, z): level in the middle, hills to the north, beaches down to the sea
// (sea level 0) all round.
float groundHeight(float x, float z);

inline constexpr core::Vector2 kSpawn{0.0f, -30.0f};  // facing north (+z)
inline constexpr core::Vector2 kCells[3] = {{0.0f, -22.0f}, {12.0f, -22.0f}, {12.0f, -8.0f}};
// The coconut shy: the throwing zone's centre, the stall's front, the targets' line.
inline constexpr core::Vector2 kThrowZone{12.0f, -2.0f};
inline constexpr float kStallFront = 5.5f;
inline constexpr float kTargetLine = 8.0f;
// Tan of 12 degrees times the 10 units from the zone's centre to the targets' line: the side
// targets stand 12 degrees either side of straight ahead.
inline constexpr float kTargetSpread = 2.1256f;
inline constexpr float kTargetSize = 0.9f;
// The outpost: its door faces south at (x, z); the generator zone is before it; the matches lie on
// the back wall's shelf.
inline constexpr core::Vector2 kOutpostDoor{-14.0f, 11.0f};
inline constexpr float kOutpostDepth = 8.0f;
inline constexpr core::Vector2 kMatches{-14.0f, 18.4f};
inline constexpr core::Vector2 kCampfire{-14.0f, -28.0f};

}  // namespace tessalo::arcade::island
