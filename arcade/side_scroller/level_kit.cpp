// The parts of the side-scroller's scenes.
#include "arcade/side_scroller/level_kit.hpp"

#include <algorithm>
#include <cmath>

#include "arcade/shared/ui_kit.hpp"
#include "arcade/side_scroller/boss.hpp"
#include "arcade/side_scroller/boulders.hpp"
#include "arcade/side_scroller/enemy.hpp"
#include "arcade/side_scroller/moving_platforms.hpp"
#include "arcade/side_scroller/player.hpp"
#include "arcade/side_scroller/rope.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/quaternion.hpp"
#include "platform/engine/templates.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics2d/box_collider2d.hpp"
#include "platform/physics2d/circle_collider2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/sorting_layers.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::side_scroller {

using core::Color;
using core::Vector2;
using core::Vector3;
using engine::GameObject;

namespace {

// Builds the side-scroller's scenes from ready parts: a kit function makes an object, gives it its
// tag, colliders, sprites and behaviour, and hands it back for the scene to adjust. The helpers in
// the unnamed namespace do the repeated work of placing, drawing and tiling. Tags tie the parts to
// the behaviours, whose contact callbacks compare them by name, so a changed tag here changes what
// a contact does. Thrown and rolling objects are registered as templates and made during play by
// path.
int objectsLayer() {
  return render::sortingLayerId("Objects");
}
int backgroundLayer() {
  return render::sortingLayerId("Background");
}

render::SpriteRenderer* sprite(GameObject* object, const std::string& name, Vector2 size, int order,
                               bool background = false) {
  auto* s = object->addComponent<render::SpriteRenderer>();
  s->setSprite(name);
  s->size = size;
  // The order sorts within a layer, so a backdrop's -90 competes only with other sprites of the
  // background layer.
  s->sortingLayer = background ? backgroundLayer() : objectsLayer();
  s->sortingOrder = order;
  return s;
}

GameObject* at(const std::string& name, Vector2 where, GameObject* parent = nullptr) {
  GameObject* object = GameObject::create(name, parent);
  // This is the world position, set after parenting, so `where` does not shift with the parent.
  object->transform()->setPosition({where.x, where.y, 0.0f});
  return object;
}

physics2d::BoxCollider2D* box(GameObject* object, Vector2 size, bool trigger = false, Vector2 offset = {}) {
  auto* c = object->addComponent<physics2d::BoxCollider2D>();
  c->setSize(size);
  c->setOffset(offset);
  c->setTrigger(trigger);
  return c;
}

// Square tiles of `name` over a w x h rectangle centred on the object.
void tiles(GameObject* object, const std::string& name, float w, float h, int order) {
  // The count is rounded and at least one, and the tiles are then stretched to fit: a width of 7.4
  // gives 7 tiles of about 1.057, and 0.8 gives a single tile of 0.8.
  const int across = std::max(1, static_cast<int>(std::lround(w)));
  const int down = std::max(1, static_cast<int>(std::lround(h)));
  const float tw = w / static_cast<float>(across), th = h / static_cast<float>(down);
  for (int j = 0; j < down; ++j) {
    for (int i = 0; i < across; ++i) {
      GameObject* tile = GameObject::create("Tile", object);
      // Tile centres run from the top left: a width of 4 puts them at x -1.5, -0.5, 0.5 and 1.5.
      tile->transform()->setLocalPosition(
          {-w / 2 + tw * (static_cast<float>(i) + 0.5f), h / 2 - th * (static_cast<float>(j) + 0.5f), 0.0f});
      // The extra 0.01 makes neighbours overlap a little, so no gap shows between them.
      sprite(tile, name, {tw + 0.01f, th + 0.01f}, order);
    }
  }
}

physics2d::Rigidbody2D* kinematic(GameObject* object) {
  auto* body = object->addComponent<physics2d::Rigidbody2D>();
  // Gravity and collisions do not push a kinematic body, so a platform holds its height under the
  // player.
  body->setBodyType(physics2d::BodyType::Kinematic);
  return body;
}

GameObject* playerBoulder(GameObject* parent) {
  GameObject* object = GameObject::create("PlayerBoulder", parent);
  // Boss counts a hit by this tag.
  object->setTag("PlayerBoulder");
  auto* body = object->addComponent<physics2d::Rigidbody2D>();
  body->setMass(2.0f);
  object->addComponent<physics2d::CircleCollider2D>()->setRadius(0.3f);
  sprite(object, "ss_player_boulder", {0.62f, 0.62f}, 8);
  object->addComponent<PlayerBoulder>();
  return object;
}

GameObject* bottle(GameObject* parent) {
  GameObject* object = GameObject::create("JalluPullo", parent);
  object->setTag("JalluPullo");
  auto* body = object->addComponent<physics2d::Rigidbody2D>();
  // Weaker gravity lets the bottle fly farther before it drops.
  body->setGravityScale(0.6f);
  box(object, {0.3f, 0.7f});
  sprite(object, "ss_bottle", {0.4f, 0.8f}, 9);
  object->addComponent<JalluPullo>();
  return object;
}

GameObject* rollingBoulder(GameObject* parent) {
  GameObject* object = GameObject::create("Boulder", parent);
  // The boulder needs a solid collider as well as its body: it is removed through a collision
  // callback, not a trigger.
  object->setTag("Boulder");
  auto* body = object->addComponent<physics2d::Rigidbody2D>();
  body->setMass(2.0f);
  object->addComponent<physics2d::CircleCollider2D>()->setRadius(0.6f);
  sprite(object, "ss_boulder", {1.24f, 1.24f}, 7);
  object->addComponent<Boulder>()->speed = -6.0f;
  return object;
}

}  // namespace

namespace kit {

GameObject* camera(Color sky, bool hills) {
  GameObject* object = GameObject::create("Main Camera");
  object->setTag("MainCamera");
  object->transform()->setPosition({0.0f, 0.0f, -10.0f});
  auto* cam = object->addComponent<render::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = kOrthographicSize;
  // The sky is the camera's clear: a picture over the whole view would cost the software renderer
  // a third of a frame.
  cam->backgroundColor = sky;
  if (!hills) return object;
  auto backdrop = [&](const std::string& name, Vector2 where, Vector2 size, int order) {
    GameObject* part = GameObject::create(name, object);
    // The local z of 10 cancels the camera's -10, so the picture lies at world z 0; as a child it
    // stays fixed in the view.
    part->transform()->setLocalPosition({where.x, where.y, 10.0f});
    sprite(part, name, size, order, true);
  };
  backdrop("ss_hill_far", {-5.0f, -4.6f}, {11.0f, 3.6f}, -90);
  backdrop("ss_hill_near", {5.5f, -5.0f}, {9.0f, 2.8f}, -80);
  backdrop("ss_cloud", {-6.0f, 3.8f}, {3.0f, 1.5f}, -85);
  backdrop("ss_cloud", {6.5f, 4.4f}, {2.4f, 1.2f}, -85);
  return object;
}

// One collider spans the whole piece, whatever the number of tiles. `bottom` has to be more than 1
// below `top`, as the soil gets the height that the grass row leaves.
GameObject* ground(float x0, float x1, float top, float bottom) {
  const float w = x1 - x0, h = top - bottom;
  GameObject* object = at("Ground", {(x0 + x1) / 2, (top + bottom) / 2});
  object->setTag("Floor");
  box(object, {w, h});
  // Grass along the top, plain soil under it.
  GameObject* grass = GameObject::create("Grass", object);
  // With top 0 and bottom -6 the grass centre is at local 2.5, covering world -1 to 0, and the
  // soil fills -6 to -1.
  grass->transform()->setLocalPosition({0.0f, h / 2 - 0.5f, 0.0f});
  tiles(grass, "ss_grass", w, 1.0f, 1);
  GameObject* soil = GameObject::create("Soil", object);
  soil->transform()->setLocalPosition({0.0f, -0.5f, 0.0f});
  sprite(soil, "ss_soil", {w, h - 1.0f}, 0);
  return object;
}

GameObject* block(float x0, float x1, float top) {
  // The block is 1 thick, so a centre half a unit down puts its upper face at `top`.
  GameObject* object = at("Block", {(x0 + x1) / 2, top - 0.5f});
  object->setTag("Floor");
  box(object, {x1 - x0, 1.0f});
  tiles(object, "ss_grass", x1 - x0, 1.0f, 1);
  return object;
}

GameObject* stone(float x0, float y0, float x1, float y1) {
  // Stone gets no Floor tag, so bottles and the player's boulders do not break on it.
  GameObject* object = at("Stone", {(x0 + x1) / 2, (y0 + y1) / 2});
  box(object, {x1 - x0, y1 - y0});
  tiles(object, "ss_stone", x1 - x0, y1 - y0, 2);
  return object;
}

GameObject* fallCollider(float x0, float x1, float y) {
  // The upper face lies at `y`. The collider is solid because Boulder looks for this tag in its
  // collision callback.
  GameObject* object = at("FallCollider", {(x0 + x1) / 2, y - 0.5f});
  object->setTag("FallCollider");
  box(object, {x1 - x0, 1.0f});
  return object;
}

GameObject* coin(float x, float y) {
  GameObject* object = at("Coin", {x, y});
  object->setTag("ScoreObject");
  object->addComponent<physics2d::CircleCollider2D>()->setRadius(0.3f);
  // As a trigger the coin reports the touch without stopping the player.
  object->getComponent<physics2d::CircleCollider2D>()->setTrigger(true);
  sprite(object, "ss_coin", {0.6f, 0.6f}, 4);
  return object;
}

void coins(float x, float y, int count) {
  // Coins stand 1 unit apart toward the right: x 3 and count 4 give 3, 4, 5 and 6. A count of 0
  // makes none.
  for (int i = 0; i < count; ++i) coin(x + static_cast<float>(i), y);
}

GameObject* key(float x, float y) {
  GameObject* object = at("Key", {x, y});
  object->setTag("Key");
  box(object, {0.9f, 0.5f}, true);
  sprite(object, "ss_key", {0.9f, 0.5f}, 4);
  return object;
}

GameObject* gate(float x, float floor) {
  constexpr float kHeight = 9.0f;
  GameObject* object = at("Gate", {x, floor + kHeight / 2});
  object->setTag("Gate");
  // Solid, so the gate bars the way for as long as it exists. Its picture is one column of nine
  // tiles, as 0.8 rounds to 1.
  box(object, {0.8f, kHeight});
  tiles(object, "ss_gate", 0.8f, kHeight, 3);
  return object;
}

GameObject* water(float x0, float x1, float top, float depth) {
  GameObject* object = at("Water", {(x0 + x1) / 2, top - depth / 2});
  object->setTag("Water");
  // A trigger lets bodies sink in instead of standing on the surface.
  box(object, {x1 - x0, depth}, true);
  // The waves along the surface, plain water under them, and the lake's bed of soil.
  GameObject* surface = GameObject::create("Surface", object);
  surface->transform()->setLocalPosition({0.0f, depth / 2 - 0.5f, 0.0f});
  // Order 6 is above the player's 5, so the water is drawn over a player inside it.
  tiles(surface, "ss_water", x1 - x0, 1.0f, 6);
  GameObject* deep = GameObject::create("Deep", object);
  deep->transform()->setLocalPosition({0.0f, -0.5f, 0.0f});
  sprite(deep, "ss_water_deep", {x1 - x0, depth - 1.0f}, 6);
  // The bed reaches from the water's bottom down to y -9: with top -2 and depth 3 it is centred at
  // -7 and 4 high. The water's bottom therefore has to lie above -9.
  GameObject* bed = at("Lake bed", {(x0 + x1) / 2, (top - depth - 9.0f) / 2});
  sprite(bed, "ss_soil", {x1 - x0, top - depth + 9.0f}, 0);
  // The fall collider starts right where the water ends, so whatever sinks through lands on it.
  fallCollider(x0, x1, top - depth);
  return object;
}

GameObject* portal(float x, float floor, const std::string& tag) {
  // The centre is half the picture's height above the floor. The collider, 3.5 higher still, spans
  // from the floor to 9 above it.
  GameObject* object = at("Portal", {x, floor + 1.0f});
  object->setTag(tag);
  // Taller than it looks, up to the highest jump: a player cannot sail over it.
  box(object, {0.8f, 9.0f}, true, {0.0f, 3.5f});
  sprite(object, "ss_portal", {1.2f, 2.0f}, 3);
  return object;
}

GameObject* enemy(float x, float floor, float left, float right, float speed) {
  // The enemy reverses on entering either trigger, so `x` has to lie between the two edges. The
  // triggers are objects of their own, not children, or they would walk along with the enemy.
  for (float edge : {left, right}) {
    GameObject* turn = at("TurnAround", {edge, floor + 0.5f});
    turn->setTag("TurnAround");
    box(turn, {0.2f, 1.0f}, true);
  }
  // The enemy's place is its feet, so a player standing on it is more than a unit higher.
  GameObject* object = at("Enemy", {x, floor});
  auto* body = object->addComponent<physics2d::Rigidbody2D>();
  body->setMass(4.0f);
  body->setFreezeRotation(true);
  // The box reaches from 0.01 to 0.71 above the feet. A player 1.1 high standing on it has its
  // centre at about 1.26, past the 1 unit IsKilled asks for; one on the same floor is only at
  // about 0.55.
  box(object, {1.0f, 0.7f}, false, {0.0f, 0.36f});
  // The picture sits on a child so that it can be raised while the enemy's own position stays at
  // its feet. It still mirrors with the enemy, as a child takes on its parent's scale.
  GameObject* look = GameObject::create("Look", object);
  look->transform()->setLocalPosition({0.0f, 0.4f, 0.0f});
  sprite(look, "ss_enemy", {1.1f, 0.8f}, 6);
  object->addComponent<Enemy>()->speed = speed;
  return object;
}

GameObject* movingHorizontal(float x, float y, float width, float dirSpeed, float distance) {
  GameObject* object = at("MovingHorizontal", {x, y});
  // The tag makes the platform count as floor for bottles and thrown boulders, which break on it.
  object->setTag("Floor");
  kinematic(object);
  box(object, {width, 0.4f});
  sprite(object, "ss_plank", {width, 0.4f}, 2);
  auto* mover = object->addComponent<MovingHorizontal>();
  mover->dirSpeed = dirSpeed;
  mover->distance = distance;
  return object;
}

GameObject* movingVertical(float x, float y, float width, float dirSpeed, float distance) {
  GameObject* object = at("MovingVertical", {x, y});
  object->setTag("Floor");
  kinematic(object);
  box(object, {width, 0.4f});
  sprite(object, "ss_plank", {width, 0.4f}, 2);
  auto* mover = object->addComponent<MovingVertical>();
  mover->dirSpeed = dirSpeed;
  mover->distance = distance;
  return object;
}

GameObject* movingWall(float x, float floor, float height, float dirSpeed, float distance) {
  GameObject* object = at("WallMovingHorizontal", {x, floor + height / 2});
  // A quarter turn: its own y points toward world -x, its own x up, so its size is given turned.
  object->transform()->setRotation(core::Quaternion::euler({0.0f, 0.0f, 90.0f}));
  kinematic(object);
  // The height comes first because the object's own x points up: a wall 6 high is 6 by 0.8 here
  // and 0.8 wide in the world. The tiles below use the same frame and so stack upward.
  box(object, {height, 0.8f});
  tiles(object, "ss_stone", height, 0.8f, 2);
  auto* mover = object->addComponent<WallMovingHorizontal>();
  mover->dirSpeed = dirSpeed;
  mover->distance = distance;
  return object;
}

GPlayer* player(float x, float y, bool throws) {
  GameObject* object = at("Player", {x, y});
  object->setTag("Player");
  auto* body = object->addComponent<physics2d::Rigidbody2D>();
  // A jump's force over one step gives 10 units a second up; at twice the gravity that is 2.5 units high.
  body->setMass(0.6f);
  body->setGravityScale(2.0f);
  body->setFreezeRotation(true);
  auto* collider = box(object, {0.8f, 1.1f});
  collider->setMaterial({0.0f, 0.0f});
  sprite(object, "ss_player", {1.0f, 1.2f}, 5);
  object->addComponent<audio::AudioSource>();
  GameObject* spawn = GameObject::create("BoulderSpawnPoint", object);
  // As a child the point is mirrored when the player flips, so it stays in front. At 1.3 out, a
  // boulder of radius 0.3 starts clear of the player's box, which ends at 0.4.
  spawn->transform()->setLocalPosition({1.3f, 0.6f, 0.0f});
  auto* gplayer = object->addComponent<GPlayer>();
  gplayer->pos = {36.0f, 130.0f};
  gplayer->size = {320.0f, 34.0f};
  gplayer->boulderSpawnPoint = spawn;
  // The path has to match the one in registerSideScrollerTemplates, or no template is found under
  // it.
  if (throws) gplayer->boulder = "Prefabs/PlayerBoulder";
  auto* line = object->addComponent<render::LineRenderer>();
  line->setWidth(0.08f);
  line->setColor(Color(0.45f, 0.3f, 0.15f, 1.0f));
  // The line starts hidden, so no rope is seen when the scene opens.
  line->setEnabled(false);
  auto* rope = object->addComponent<Rope>();
  rope->ropeShooter = object;
  rope->lineRenderer = line;
  return gplayer;
}

ui::Text* hud(const std::string& title, const std::string& keys) {
  namespace ui_kit = arcade::ui_kit;
  // An orthographic size is half the view's height, hence the doubling that makes the canvas fill
  // the view.
  ui::Canvas* canvas = ui_kit::makeCanvas("HUD", 10, 2.0f * kOrthographicSize);
  GameObject* root = canvas->gameObject();
  const Color ink{0.12f, 0.1f, 0.16f, 1.0f};
  // Offsets count from the centre of a 1920 x 1080 screen: the plate's centre is at (-750, 480),
  // so its left edge at -940 is 20 from the screen's edge and its top at 525 is 15 below the upper
  // one.
  GameObject* plate = ui_kit::makeRect("Score plate", root, {-960 + 210, 540 - 60}, {380, 90});
  ui_kit::addImage(plate, "panel_white", Color(1, 1, 1, 0.85f), true)->type = ui::Image::Type::Sliced;
  GameObject* score = ui_kit::makeRect("Score", plate, {0, 0}, {360, 80});
  // The tag lets the label be found without a pointer; the caller also gets the text back
  // directly.
  score->setTag("ScoreText");
  ui::Text* text = ui_kit::addText(score, "Score: 0", 52, ink);
  GameObject* name = ui_kit::makeRect("Title", root, {0, 540 - 60}, {900, 80});
  ui_kit::addText(name, title, 54, Color::white());
  // Centred at -506 and 60 high, the strip ends 4 pixels above the bottom of the screen.
  GameObject* shade = ui_kit::makeRect("Keys plate", root, {0, -540 + 34}, {1920, 60});
  ui_kit::addImage(shade, "panel_white", Color(0.1f, 0.08f, 0.14f, 0.55f), false);
  ui_kit::addText(ui_kit::makeRect("Keys", shade, {0, 0}, {1900, 56}), keys, 32, Color(1, 1, 1, 0.95f));
  return text;
}

GameObject* decoration(const std::string& name, Vector2 where, Vector2 size, int order) {
  // `name` serves both as the object's name and as its sprite. There is no collider, so nothing
  // bumps into it.
  GameObject* object = at(name, where);
  sprite(object, name, size, order);
  return object;
}

}  // namespace kit

// Registers the building functions themselves, not finished objects. This has to happen before a
// boss, spawner or player instantiates one of these paths.
void registerSideScrollerTemplates(engine::Registry& registry) {
  registry.addTemplate("Prefabs/PlayerBoulder", playerBoulder);
  registry.addTemplate("Prefabs/JalluPullo", bottle);
  registry.addTemplate("Prefabs/Boulder", rollingBoulder);
}

}  // namespace tessalo::arcade::side_scroller
