// The four levels and the boss room. x grows to the right from the start; floor tops are at y 0 unless
// said. Each level adds to the one before: gaps, an enemy, a key and its gate; then water and a plank;
// then a lift, a sliding wall and quicker enemies; then rolling boulders; then the boss.
#include <string>

#include "arcade/shared/ui_kit.hpp"
#include "arcade/side_scroller/boss.hpp"
#include "arcade/side_scroller/boulders.hpp"
#include "arcade/side_scroller/level_kit.hpp"
#include "arcade/side_scroller/player.hpp"
#include "arcade/side_scroller/scenes.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/engine/transform.hpp"
#include "platform/physics2d/box_collider2d.hpp"
#include "platform/physics2d/edge_collider2d.hpp"
#include "platform/physics2d/rigidbody2d.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/sorting_layers.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/text.hpp"

namespace tessalo::arcade::side_scroller {

using core::Color;
using engine::GameObject;

namespace {

const char* const kKeys =
    "arrows / A D run    Space jump, again in the air    Left Shift dash    Left Ctrl rope to the pointer";

// The walls at both ends and the catcher under every pit.
void bounds(float left, float right) {
  kit::stone(left - 1.0f, -9.0f, left, 14.0f);
  kit::stone(right, -9.0f, right + 1.0f, 14.0f);
  kit::fallCollider(left - 1.0f, right + 1.0f, -10.0f);
}

// Shows the boss's hits left over the room.
class BossLifeLabel final : public engine::Component {
 public:
  engine::Handle<Boss> boss;
  engine::Handle<ui::Text> text;

 protected:
  void update() override {
    ui::Text* label = text.get();
    if (label == nullptr) return;
    const Boss* b = boss.get();
    const int left = b ? static_cast<int>(b->life) : 0;
    label->setText("Boss: " + std::to_string(left < 0 ? 0 : left) + " hits left");
  }
};

}  // namespace

void buildPalloScene1() {
  kit::camera(kit::kDaySky);
  kit::hud("Level 1 - Green Meadow", kKeys);
  kit::player(-6.0f, 1.0f, false)->maxJumps = 2;
  bounds(-14.0f, 90.0f);
  kit::ground(-14.0f, 20.0f, 0.0f);
  kit::coins(0.0f, 1.2f, 3);
  kit::coins(15.0f, 2.6f, 3);
  // A first gap, four units wide.
  kit::ground(24.0f, 46.0f, 0.0f);
  kit::enemy(34.0f, 0.0f, 28.0f, 42.0f, 2.0f);
  kit::coins(31.0f, 1.2f, 2);
  // A wide gap with a stepping block in it.
  kit::block(49.0f, 53.0f, 1.5f);
  kit::coins(50.0f, 2.4f, 3);
  kit::ground(56.0f, 90.0f, 0.0f);
  kit::key(65.0f, 1.0f);
  kit::coins(67.0f, 1.2f, 4);
  kit::gate(75.0f, 0.0f);
  kit::portal(82.0f, 0.0f, "Level2Port");
}

void buildPalloScene2() {
  kit::camera(kit::kDaySky);
  kit::hud("Level 2 - Lakeside", kKeys);
  kit::player(-6.0f, 1.0f, false)->maxJumps = 2;
  bounds(-14.0f, 88.0f);
  kit::ground(-14.0f, 14.0f, 0.0f);
  kit::enemy(6.0f, 0.0f, 1.0f, 12.0f, 2.5f);
  kit::coins(-2.0f, 1.2f, 3);
  // The lake, with an island in it.
  kit::water(14.0f, 26.0f, -0.5f, 3.5f);
  kit::block(17.0f, 22.0f, 0.8f);
  kit::coins(18.5f, 1.8f, 2);
  kit::ground(26.0f, 50.0f, 0.0f);
  // The key on a raised block.
  kit::block(29.0f, 33.0f, 2.0f);
  kit::key(31.0f, 2.8f);
  kit::coins(36.0f, 1.2f, 4);
  kit::gate(47.0f, 0.0f);
  // A seven-unit gap with a plank shuttling in it.
  kit::movingHorizontal(53.5f, -0.3f, 2.5f, 2.0f, 2.5f);
  kit::coins(52.5f, 2.2f, 3);
  kit::ground(57.0f, 88.0f, 0.0f);
  kit::enemy(64.0f, 0.0f, 59.0f, 70.0f, 3.0f);
  kit::enemy(76.0f, 0.0f, 72.0f, 80.0f, 3.0f);
  kit::coins(60.0f, 1.2f, 3);
  kit::portal(84.0f, 0.0f, "Level3Port");
}

void buildPalloScene3() {
  kit::camera(kit::kDuskSky);
  kit::hud("Level 3 - Rocky Hills", kKeys);
  kit::player(-6.0f, 1.0f, false)->maxJumps = 2;
  bounds(-14.0f, 82.0f);
  kit::ground(-14.0f, 16.0f, 0.0f);
  kit::enemy(4.0f, 0.0f, 0.0f, 8.0f, 3.0f);
  kit::coins(-3.0f, 1.2f, 3);
  // A wall too tall to jump, and a lift beside it.
  kit::movingVertical(12.5f, 4.3f, 2.5f, 2.5f, 3.8f);
  kit::stone(14.0f, 0.0f, 16.0f, 7.5f);
  kit::coins(14.5f, 8.5f, 2);
  kit::ground(16.0f, 44.0f, 0.0f);
  kit::coins(19.0f, 1.2f, 3);
  // A wall that slides along the floor.
  kit::movingWall(27.0f, 0.0f, 3.0f, 3.0f, 3.0f);
  kit::block(34.0f, 40.0f, 3.0f);
  kit::key(39.0f, 3.8f);
  kit::coins(38.0f, 1.2f, 3);
  kit::water(44.0f, 50.0f, -0.5f, 3.5f);
  kit::ground(50.0f, 82.0f, 0.0f);
  kit::enemy(56.0f, 0.0f, 52.0f, 62.0f, 3.5f);
  kit::gate(66.0f, 0.0f);
  kit::coins(68.0f, 1.2f, 3);
  kit::portal(77.0f, 0.0f, "Level4Port");
}

void buildPalloScene4() {
  kit::camera(kit::kDuskSky);
  kit::hud("Level 4 - Boulder Pass", kKeys);
  kit::player(-30.0f, 1.0f, false)->maxJumps = 2;
  bounds(-36.0f, 92.0f);
  kit::ground(-36.0f, -12.0f, 0.0f);
  kit::coins(-24.0f, 1.2f, 4);
  // A pit that swallows the boulders rolling down from the chute.
  kit::ground(-7.0f, 30.0f, 0.0f);
  // The chute at the spawner's point and its ramp, high over the path.
  kit::stone(20.4f, 15.8f, 24.0f, 16.8f);
  kit::decoration("ss_chute", {22.5f, 17.8f}, {2.2f, 2.2f}, -1);
  GameObject* ramp = GameObject::create("Ramp");
  ramp->setTag("Floor");
  ramp->addComponent<physics2d::EdgeCollider2D>()->setPoints({{20.4f, 15.8f}, {9.0f, 4.5f}});
  // The ramp is drawn as a thick line along its edge: a timber chute.
  auto* chute = ramp->addComponent<render::LineRenderer>();
  chute->setPositions({{20.6f, 15.55f, 0.0f}, {8.8f, 4.25f, 0.0f}});
  chute->setWidth(0.5f);
  chute->startColor = Color(0.62f, 0.42f, 0.22f, 1.0f);
  chute->endColor = Color(0.5f, 0.32f, 0.16f, 1.0f);
  chute->sortingLayer = render::sortingLayerId("Objects");
  chute->sortingOrder = 2;
  GameObject* spawner = GameObject::create("BoulderSpawner");
  spawner->transform()->setPosition({30.0f, 5.0f, 0.0f});  // the boulders come from the chute, whatever its place
  auto* spawn = spawner->addComponent<BoulderSpawner>();
  spawn->Boulder = "Prefabs/Boulder";
  spawn->spawnTimer = 2.0f;
  kit::coins(2.0f, 2.8f, 3);
  kit::water(30.0f, 37.0f, -0.5f, 3.5f);
  kit::ground(37.0f, 60.0f, 0.0f);
  kit::enemy(44.0f, 0.0f, 40.0f, 50.0f, 4.0f);
  kit::block(53.0f, 59.0f, 2.8f);
  kit::key(58.0f, 3.6f);
  kit::movingHorizontal(63.5f, -0.3f, 2.5f, 2.5f, 2.5f);
  kit::coins(62.5f, 2.2f, 3);
  kit::ground(67.0f, 92.0f, 0.0f);
  kit::enemy(74.0f, 0.0f, 70.0f, 78.0f, 4.0f);
  kit::gate(81.0f, 0.0f);
  kit::coins(83.0f, 1.2f, 3);
  kit::portal(88.0f, 0.0f, "BossScene");
}

void buildBossScene() {
  kit::camera(kit::kCaveSky, false);
  ui::Text* score = kit::hud("The Boss", "arrows / A D run    Space jump    Left Alt throw a boulder from high ground");
  GPlayer* player = kit::player(-12.0f, 1.0f, true);
  player->maxJumps = 2;
  kit::stone(-16.0f, -9.0f, -15.0f, 16.0f);
  kit::stone(15.0f, -9.0f, 16.0f, 16.0f);
  kit::stone(-16.0f, 15.0f, 16.0f, 16.0f);
  kit::ground(-15.0f, 15.0f, 0.0f);
  // Steps up to the ledge over the boss's corner; a lip at its end keeps the thrower from falling.
  kit::block(-4.0f, 0.0f, 1.8f);
  kit::block(1.0f, 5.0f, 3.4f);
  kit::block(6.0f, 12.8f, 5.0f);
  kit::stone(12.5f, 5.0f, 12.8f, 5.5f);
  kit::coins(-3.0f, 2.8f, 3);
  kit::coins(2.0f, 4.4f, 3);

  GameObject* boss = GameObject::create("Boss");
  boss->setTag("Boss");
  boss->transform()->setPosition({6.0f, 1.5f, 0.0f});
  auto* body = boss->addComponent<physics2d::Rigidbody2D>();
  body->setMass(30.0f);
  body->setFreezeRotation(true);
  boss->addComponent<physics2d::BoxCollider2D>()->setSize({2.0f, 3.0f});
  auto* look = boss->addComponent<render::SpriteRenderer>();
  look->setSprite("ss_boss");
  look->size = {2.4f, 3.0f};
  look->sortingLayer = render::sortingLayerId("Objects");
  look->sortingOrder = 5;
  GameObject* hand = GameObject::create("JalluSpawnPoint", boss);
  hand->transform()->setLocalPosition({-1.6f, 0.6f, 0.0f});
  auto* brain = boss->addComponent<Boss>();
  brain->JalluPullo = "Prefabs/JalluPullo";
  brain->JalluSpawnPoint = hand;

  GameObject* label = arcade::ui_kit::makeRect("Boss life", score->gameObject()->transform()->parent()->parent()->gameObject(),
                                               {960 - 260, 540 - 60}, {480, 80});
  auto* lifeText = arcade::ui_kit::addText(label, "Boss: 10 hits left", 46, Color(1.0f, 0.85f, 0.3f, 1));
  auto* lifeLabel = label->addComponent<BossLifeLabel>();
  lifeLabel->boss = brain;
  lifeLabel->text = lifeText;
}

}  // namespace tessalo::arcade::side_scroller
