// The parts the side-scroller's scenes are built from, placed in world units (floor tops at y 0 mostly).
#pragma once

#include <string>

#include "platform/core/math.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/registry.hpp"

namespace tessalo::ui {
class Text;
}

namespace tessalo::arcade::side_scroller {

class GPlayer;

inline constexpr int kReferenceWidth = 1920;
inline constexpr int kReferenceHeight = 1080;
// Half the view's height in world units: the view is 21.3 x 12 units.
inline constexpr float kOrthographicSize = 6.0f;

namespace kit {

// The sky colours of the scenes.
inline const core::Color kDaySky{0.55f, 0.76f, 0.98f, 1.0f};
inline const core::Color kDuskSky{0.74f, 0.48f, 0.52f, 1.0f};
inline const core::Color kCaveSky{0.16f, 0.13f, 0.2f, 1.0f};
// The main camera clearing to `sky`, with far hills and clouds that stay with it.
engine::GameObject* camera(core::Color sky, bool hills = true);
// Solid ground from x0 to x1 with its top at `top`, grass on top, soil down to `bottom`; tagged "Floor".
engine::GameObject* ground(float x0, float x1, float top, float bottom = -9.0f);
// A floating grass block one unit thick; tagged "Floor".
engine::GameObject* block(float x0, float x1, float top);
// Stone from (x0, y0) to (x1, y1); untagged: it resets no jumps.
engine::GameObject* stone(float x0, float y0, float x1, float y1);
// A solid, unseen catcher from x0 to x1 at height y: touching it ends the game.
engine::GameObject* fallCollider(float x0, float x1, float y);
engine::GameObject* coin(float x, float y);
// A row of `count` coins one unit apart from (x, y).
void coins(float x, float y, int count);
engine::GameObject* key(float x, float y);
// An iron gate standing on `floor`, too tall to jump.
engine::GameObject* gate(float x, float floor);
// Water from x0 to x1, its surface at `top` and `depth` deep, with a fall collider at its bottom.
engine::GameObject* water(float x0, float x1, float top, float depth);
// A portal trigger standing on `floor`, tagged with the scene it leads to ("Level2Port", "BossScene", ...).
engine::GameObject* portal(float x, float floor, const std::string& tag);
// A patrolling enemy standing on `floor` at x, turning at triggers at `left` and `right`.
engine::GameObject* enemy(float x, float floor, float left, float right, float speed);
// Shuttling planks (tagged "Floor") and a shuttling wall.
engine::GameObject* movingHorizontal(float x, float y, float width, float dirSpeed, float distance);
engine::GameObject* movingVertical(float x, float y, float width, float dirSpeed, float distance);
// A wall `height` tall standing on `floor`, turned a quarter turn so that it shuttles along x.
engine::GameObject* movingWall(float x, float floor, float height, float dirSpeed, float distance);
// The player at (x, y), with its rope and, when `throws`, its boulder.
GPlayer* player(float x, float y, bool throws);
// The heads-up canvas: "Score: 0" (tagged "ScoreText"), the scene's title and a line of keys.
ui::Text* hud(const std::string& title, const std::string& keys);
// A sprite at a place, on the background or object layer.
engine::GameObject* decoration(const std::string& sprite, core::Vector2 at, core::Vector2 size, int order);

}  // namespace kit

// The templates the scenes instantiate: "Prefabs/PlayerBoulder", "Prefabs/JalluPullo", "Prefabs/Boulder".
void registerSideScrollerTemplates(engine::Registry& registry);

}  // namespace tessalo::arcade::side_scroller
